// Cells whose content the player drags: accepted, docked and cleared, filled
// and refused.
#include "Classes/ui/widgets/CCCellDragView.h"

#include <gtest/gtest.h>

#include "Classes/ui/widgets/CCButtonSprite.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/ui/widgets/drag_fixture.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Size;
using engine_test::finger_down;
using engine_test::finger_move;
using engine_test::finger_up;
using ui_test::Heard;

// Three 80x40 cells at (140, 180), (220, 180) and (300, 180) on screen; cells
// 1 and 2 hold contents a and b.
class CellDragTest : public drag_test::DragFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first because the view is added to its root below.
    DragFixture::SetUp();
    view = CCCellDragView::create(Size(300, 100));
    view->setPosition(100, 100);
    // The tags 1 to 3 are the cell numbers that fill_cell, get_cell and clear_cell take.
    for (int tag = 1; tag <= 3; ++tag) view->addChild(CCButtonSimpleSprite::createWithSpriteFrameName("btn_ok.png"), 0, tag);
    // The cells get their places here. The view covers (100, 100) to (400, 200), and the 80x40
    // cells line up from its top left corner, so cell 1 spans x 100 to 180 and y 160 to 200.
    view->reLayout();
    root->addChild(view);
    a = content();
    b = content();
    ASSERT_TRUE(view->fill_cell(a, 1));
    ASSERT_TRUE(view->fill_cell(b, 2));
    frame(0);
  }
  static Node* content() { return engine::Sprite::create(); }
  // Holds cell 1 until its content lifts, moves it to the point and releases it there. The answer
  // is set before the release because the drop is settled within finger_up: 0 refuses, 1 accepts
  // and 2 docks.
  void drag_first_to(float x, float y, long answer) {
    finger_down(1, 140, 180);
    frames_of(5, 50);
    finger_move(1, x, y);
    root->answer = answer;
    finger_up(1, x, y);
  }
  Node* cell(int tag) const { return view->getChildByTag(tag); }
  CCCellDragView* view = nullptr;
  Node* a = nullptr;
  Node* b = nullptr;
};

TEST_F(CellDragTest, FillingRefusesAnOccupiedOrMissingCell) {
  EXPECT_EQ(Point(40, 20), a->getPosition()) << "the cell's centre";
  EXPECT_EQ(CCCellDragView::kContentZ, a->getZOrder());
  // A refused fill returns false and leaves the cell's present content in place.
  EXPECT_FALSE(view->fill_cell(content(), 1));
  EXPECT_FALSE(view->fill_cell(content(), 9));
  EXPECT_EQ(a, view->get_cell(1));
  EXPECT_EQ(nullptr, view->get_cell(3));
}

TEST_F(CellDragTest, TheContentIsLiftedAndAnAcceptedDropReplacesTheTargetsContent) {
  // The accepted drop discards b, so the test holds its own reference to be able to look at it
  // afterwards.
  b->retain();
  finger_down(1, 140, 180);
  // The finger has not moved yet: holding it still for these frames is enough to start the drag.
  frames_of(5, 50);
  EXPECT_EQ((std::vector<Heard>{{WM_DRAG_START, cell(1)->GetHandle(), 0}}), root->heard_of(WM_DRAG_START));
  EXPECT_EQ(root, a->getParent()) << "the content moves, the cell stays";
  EXPECT_EQ(view, cell(1)->getParent());
  finger_move(1, 220, 180);
  root->answer = 1;
  finger_up(1, 220, 180);
  // The drop message carries the source cell's handle first and the target's second; the start
  // message has 0 in the second place.
  EXPECT_EQ((std::vector<Heard>{{WM_DRAG_DROP, cell(1)->GetHandle(), cell(2)->GetHandle()}}),
            root->heard_of(WM_DRAG_DROP));
  EXPECT_EQ(a, view->get_cell(2));
  EXPECT_EQ(Point(40, 20), a->getPosition());
  EXPECT_EQ(nullptr, view->get_cell(1));
  EXPECT_EQ(nullptr, b->getParent()) << "the old content is discarded";
  b->release();
}

TEST_F(CellDragTest, ARefusedDropFliesTheContentBack) {
  // The point lies above the view, whose top edge is at y 200. The content is still a child of the
  // root right after the release and is back in its cell only once the flight's frames have run.
  drag_first_to(300, 400, 0);
  EXPECT_EQ(root, a->getParent());
  frames_of(3, 33);
  EXPECT_EQ(a, view->get_cell(1));
  EXPECT_EQ(Point(40, 20), a->getPosition());
}

TEST_F(CellDragTest, ADockedDropWaitsInTheTargetUntilClearTmp) {
  drag_first_to(310, 185, 2);
  EXPECT_EQ(cell(3), a->getParent());
  EXPECT_EQ(CCCellDragView::kTempTag, a->getTag());
  // A docked content stays where it was dropped instead of being centred: cell 3 begins at (260,
  // 160), so (310, 185) becomes (50, 25) inside it.
  EXPECT_EQ(Point(50, 25), a->getPosition());
  // The drag counts as running until clear_tmp ends it, even though the finger is up.
  EXPECT_TRUE(view->isDragging());
  a->retain();
  view->clear_tmp(false, true);
  EXPECT_EQ(nullptr, a->getParent());
  EXPECT_FALSE(view->isDragging());
  a->release();
}

TEST_F(CellDragTest, AnEmptyCellCannotBePressedAndClearingHandsTheContentBack) {
  finger_down(1, 300, 180);
  frames_of(5, 50);
  finger_up(1, 300, 180);
  EXPECT_TRUE(root->heard_of(WM_DRAG_START).empty());
  EXPECT_TRUE(root->heard_of(WM_DRAG_DROP).empty());
  // With true as the second argument the caller receives a reference of its own and must release
  // it, as done below; with false, as in the last call, there is none to release.
  Node* taken = view->clear_cell(2, true, true);
  EXPECT_EQ(b, taken);
  EXPECT_EQ(nullptr, view->get_cell(2));
  EXPECT_EQ(nullptr, view->clear_cell(2, true, true));
  taken->release();
  EXPECT_EQ(a, view->clear_cell(1, false, true)) << "good until the frame ends";
}

}  // namespace
