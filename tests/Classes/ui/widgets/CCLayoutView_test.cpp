// Layout views: the layout table and the insert animation over frames.
#include "Classes/ui/widgets/CCLayoutView.h"

#include <gtest/gtest.h>

#include "Classes/ui/widgets/widget_messages.h"
#include "tests/Classes/ui/templates/ui_fixture.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Size;

// Plain nodes are laid out in a 300x200 view and their centres compared with worked-out positions.
// Each test builds its view with make, changes settings or visibility, and calls reLayout before
// reading positions. Children are added out of tag order in every test, so the expected points
// also prove that slots follow the tags and not the order of adding. The animation test then runs
// frames and watches the arriving child, its neighbours and the message the frame receives.
class LayoutTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root = create_ui_screen<ui_test::RecordingScreen>(0, 0);
    root->ModifyStyle(0, WS_TOP);
    scene->addChild(root);
  }
  // A 300x200 view with children of the given heights (100 wide), tags in the given order.
  CCLayoutView* make(const std::vector<int>& tags, const std::vector<float>& heights = {}) {
    CCLayoutView* view = CCLayoutView::create(Size(300, 200), Point(0, 0), Point(0, 0));
    for (std::size_t i = 0; i < tags.size(); ++i) {
      Node* child = Node::create();
      // A child without an entry in heights is 50 high, so an empty list gives equal rows.
      child->setContentSize(Size(100, i < heights.size() ? heights[i] : 50));
      view->addChild(child, 0, tags[i]);
    }
    root->addChild(view);
    return view;
  }
  static std::vector<Point> centres(const CCLayoutView* view, int count) {
    std::vector<Point> out;
    for (int tag = 1; tag <= count; ++tag) out.push_back(view->getChildByTag(tag)->getPosition());
    return out;
  }
  ui_test::RecordingScreen* root = nullptr;
};

TEST_F(LayoutTest, LayoutTable) {
  // In the last row of the table, margin 5 and spacing 10 leave room for two 100-wide children,
  // centred at x 55 and 165. The first row starts at 200 - 6 = 194: tag 1, 60 high, is centred at
  // 164 and tag 2, 50 high, at 169. The second row starts at 194 - 60 - 20 = 114, which puts its
  // children at 89.
  struct Case {
    const char* name;
    bool right_to_left, bottom_up;
    int valign;
    Point spacing, margin;
    std::vector<float> heights;  // of tags 3, 1, 2, 4 as added
    std::vector<Point> centres;  // of tags 1 to 4
  } cases[] = {
      {"tags in order, three slots then a new row", false, false, 1, {0, 0}, {0, 0}, {}, {{50, 175}, {150, 175}, {250, 175}, {50, 125}}},
      {"right to left", true, false, 1, {0, 0}, {0, 0}, {}, {{250, 175}, {150, 175}, {50, 175}, {250, 125}}},
      {"bottom up", false, true, 1, {0, 0}, {0, 0}, {}, {{50, 25}, {150, 25}, {250, 25}, {50, 75}}},
      {"valign 1 hangs a short child from the row top", false, false, 1, {0, 0}, {0, 0}, {50, 50, 30, 50},
       {{50, 175}, {150, 185}, {250, 175}, {50, 125}}},
      {"valign 2 centres it in the row", false, false, 2, {0, 0}, {0, 0}, {50, 50, 30, 50},
       {{50, 175}, {150, 175}, {250, 175}, {50, 125}}},
      {"valign 1 bottom up stands it on the row bottom", false, true, 1, {0, 0}, {0, 0}, {50, 50, 30, 50},
       {{50, 25}, {150, 15}, {250, 25}, {50, 75}}},
      {"spacing and margins; rows are the tallest child apart", false, false, 1, {10, 20}, {5, 6}, {50, 60, 50, 50},
       {{55, 164}, {165, 169}, {55, 89}, {165, 89}}},
  };
  for (const Case& c : cases) {
    CCLayoutView* view = make({3, 1, 2, 4}, c.heights);
    view->set_right_to_left(c.right_to_left);
    view->set_bottom_up(c.bottom_up);
    view->set_valign(c.valign);
    view->set_spacing(c.spacing);
    view->set_margin(c.margin);
    view->reLayout();
    EXPECT_EQ(c.centres, centres(view, 4)) << c.name;
    // The view is removed so that each case starts with a fresh one under the root.
    root->removeChild(view);
  }
}

TEST_F(LayoutTest, AHiddenChildLeavesNoGapButHasASlotOfItsOwn) {
  CCLayoutView* view = make({3, 1, 2, 4});
  view->getChildByTag(2)->setVisible(false);
  view->reLayout();
  EXPECT_EQ(Point(150, 175), view->getChildByTag(3)->getPosition());
  EXPECT_EQ(Point(250, 175), view->getChildByTag(4)->getPosition());
  // The hidden child's slot is the one tag 3 now occupies: calc_position tells where the child
  // would go if it were shown. A tag that no child has gives (0, 0).
  EXPECT_EQ(Point(150, 175), view->calc_position(2));
  EXPECT_EQ(Point(0, 0), view->calc_position(9));
  EXPECT_EQ(CCLayoutView::kTouchPriority, view->getTouchPriority()) << "asked before the screen";
}

TEST_F(LayoutTest, TheInsertAnimationFliesToTheSlotAndMovesTheNeighbours) {
  CCLayoutView* view = make({1, 3, 2});
  Node* arriving = view->getChildByTag(2);
  // Hiding the child before the layout lets tag 3 close up to (150, 175), the very slot the
  // arriving child must later win back.
  arriving->setVisible(false);
  view->reLayout();
  ASSERT_EQ(Point(150, 175), view->getChildByTag(3)->getPosition());
  view->node_animation_from(2, Point(0, 0));
  EXPECT_TRUE(arriving->isVisible());
  EXPECT_EQ(Point(0, 0), arriving->getPosition());
  frames(30);  // 1 s
  EXPECT_TRUE(root->heard_of(WM_INSERT_DONE).empty());
  // After 30 frames neither the message nor the neighbour's move is complete; the 8 frames below
  // finish both.
  EXPECT_NE(Point(250, 175), view->getChildByTag(3)->getPosition());
  frames(8);
  EXPECT_EQ(Point(150, 175), arriving->getPosition());
  // The arriving child makes one full turn on its way.
  EXPECT_EQ(360, arriving->getRotation());
  EXPECT_EQ(Point(250, 175), view->getChildByTag(3)->getPosition()) << "the neighbour moved on";
  EXPECT_EQ(Point(50, 175), view->getChildByTag(1)->getPosition());
  // The message carries the node's handle first and the node's pointer second, and it comes
  // exactly once.
  EXPECT_EQ((std::vector<ui_test::Heard>{{WM_INSERT_DONE, arriving->GetHandle(), long(arriving)}}),
            root->heard_of(WM_INSERT_DONE));
}

}  // namespace
