// Drag and drop over frames: the long press is a window timer that the frame
// pump delivers, so the drag starts in the frame after the delay; the frame's
// answer to the drop decides where the button ends up.
#include "Classes/ui/widgets/CCDragView.h"

#include <gtest/gtest.h>

#include "Classes/ui/widgets/CCButtonSprite.h"
#include "tests/Classes/ui/widgets/drag_fixture.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Size;
using engine_test::finger_down;
using engine_test::finger_move;
using engine_test::finger_up;
using ui_test::Heard;

CCButtonBase* button(int command) {
  CCButtonBase* b = CCButtonSimpleSprite::createWithSpriteFrameName("btn_ok.png");  // 80x40
  b->setCommand(command);
  return b;
}

// A 300x100 drag view at (100, 100) with buttons of tags 1 and 2 centred on
// screen at (140, 180) and (220, 180); a friend view at (100, 300) with a
// button of tag 5 at (140, 380).
class DragTest : public drag_test::DragFixture {
 protected:
  void SetUp() override {
    DragFixture::SetUp();
    view = CCDragView::create(Size(300, 100), Point(0, 0), Point(0, 0));
    view->setPosition(100, 100);
    view->addChild(button(11), 0, 1);
    view->addChild(button(12), 0, 2);
    view->reLayout();
    root->addChild(view);
    friend_view = CCLayoutView::create(Size(300, 100), Point(0, 0), Point(0, 0));
    friend_view->setPosition(100, 300);
    friend_view->addChild(button(15), 0, 5);
    friend_view->reLayout();
    root->addChild(friend_view);
    view->add_friend_view(friend_view);
    first_ = view->getChildByTag(1);
    frame(0);
  }
  // Holds the first button until the drag has started.
  void lift() {
    finger_down(1, 140, 180);
    frames_of(5, 50);
    ASSERT_TRUE(view->isDragging());
  }
  std::vector<unsigned> drag_messages() const {
    std::vector<unsigned> out;
    for (const Heard& h : root->heard) {
      if (h.message >= WM_DRAG_START && h.message <= WM_DRAG_TAP) out.push_back(h.message);
    }
    return out;
  }
  Node* first() const { return first_; }
  CCDragView* view = nullptr;
  CCLayoutView* friend_view = nullptr;
  Node* first_ = nullptr;  // the button of tag 1
};

TEST_F(DragTest, AReleaseBeforeTheDelayIsATap) {
  finger_down(1, 140, 180);
  frames_of(3, 50);  // 150 ms
  finger_up(1, 140, 180);
  EXPECT_EQ((std::vector<unsigned>{WM_DRAG_DROP, WM_DRAG_TAP}), drag_messages());
  EXPECT_EQ((std::vector<Heard>{{WM_DRAG_TAP, first()->GetHandle(), view->GetHandle()}}), root->heard_of(WM_DRAG_TAP));
  frames_of(4, 50);
  EXPECT_EQ((std::vector<unsigned>{WM_DRAG_DROP, WM_DRAG_TAP}), drag_messages()) << "the timer does not start a drag";
  EXPECT_EQ(view, first()->getParent());
}

TEST_F(DragTest, TheDragStartsInTheFrameAfterTheDelay) {
  finger_down(1, 140, 180);
  frames_of(4, 50);  // 200 ms: the timer posts its message
  EXPECT_TRUE(root->heard_of(WM_DRAG_START).empty());
  frame(50);  // the pump delivers it
  EXPECT_EQ((std::vector<Heard>{{WM_DRAG_START, first()->GetHandle(), 0}}), root->heard_of(WM_DRAG_START));
  EXPECT_EQ(root, first()->getParent()) << "lifted into the drag layer";
  EXPECT_EQ(1000, first()->getZOrder());
  EXPECT_EQ(Point(140, 180), first()->getPosition());
  finger_move(1, 300, 500);
  EXPECT_EQ(Point(300, 500), first()->getPosition());
}

TEST_F(DragTest, RefusedTheButtonFliesBackToItsPlaceAndZ) {
  lift();
  finger_move(1, 500, 500);
  root->answer = 0;
  finger_up(1, 500, 500);
  EXPECT_EQ(root, first()->getParent());
  frames_of(8, 33);
  EXPECT_EQ(view, first()->getParent());
  EXPECT_EQ(Point(40, 80), first()->getPosition());
  EXPECT_EQ(0, first()->getZOrder());
  EXPECT_FALSE(view->isDragging());
}

TEST_F(DragTest, AViewWhoseScreenClosesDuringTheFlightBackLivesUntilItLands) {
  lift();
  root->answer = 0;
  finger_up(1, 500, 500);
  first()->retain();
  root->removeChild(view);
  root->removeChild(friend_view);
  view = nullptr;
  frames_of(8, 33);  // under ASan: the landing runs on a live view
  EXPECT_EQ(nullptr, first()->getParent()) << "the button went back into its view, which is gone";
  first()->release();
}

TEST_F(DragTest, DropsTable) {
  struct Case {
    const char* name;
    Point drop;
    long answer;
    int target_tag;  // the button under the drop in the 37385, 0 none
    bool in_friend;
    Point position;  // in the view it ends in
    bool still_dragging;
  } cases[] = {
      {"accepted on a button of its own view", {220, 180}, 1, 2, false, {120, 80}, false},
      {"docked on a button of its own view", {220, 180}, 2, 2, false, {120, 80}, true},
      {"accepted on a friend view's button", {140, 380}, 1, 5, true, {40, 80}, false},
      {"accepted on nothing stays in its own view", {600, 550}, 1, 0, false, {500, 450}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
      lift();
    finger_move(1, c.drop.x, c.drop.y);
    root->answer = c.answer;
    finger_up(1, c.drop.x, c.drop.y);
    CCUILayer* home = c.in_friend ? static_cast<CCUILayer*>(friend_view) : view;
    const long target = c.target_tag ? home->getChildByTag(c.target_tag)->GetHandle() : 0;
    EXPECT_EQ((std::vector<Heard>{{WM_DRAG_DROP, first()->GetHandle(), target}}), root->heard_of(WM_DRAG_DROP));
    EXPECT_EQ(home, first()->getParent());
    EXPECT_EQ(c.position, first()->getPosition());
    EXPECT_EQ(c.still_dragging, view->isDragging());
  }
}

TEST_F(DragTest, ADockedDragRefusesANewPressUntilCommitted) {
  lift();
  root->answer = 2;
  finger_up(1, 220, 180);
  finger_down(2, 220, 180);
  finger_up(2, 220, 180);
  EXPECT_EQ(1u, root->heard_of(WM_DRAG_DROP).size());
  view->commit();
  finger_down(3, 220, 180);
  finger_up(3, 220, 180);
  EXPECT_EQ(2u, root->heard_of(WM_DRAG_DROP).size());
}

}  // namespace
