// Lists: their layout table, and touches routed through the real dispatcher
// between the list, the focus list and the scroll view inside them.
#include "Classes/ui/widgets/CCListLayer.h"

#include <gtest/gtest.h>

#include "Classes/ui/widgets/CCListLayerWithFocus.h"
#include "Classes/ui/widgets/widget_messages.h"
#include "tests/Classes/ui/widgets/widget_fixture.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Size;
using namespace widget_test;

// Lists of plain boxes are checked first for where they put their items and then for what a finger
// does to them. Items added to a list end up in its container, so positions are read there, while
// touches are given in screen points. The list stands at (100, 100), hence a screen point less 100
// is a point in the view, and taking off the scroll offset as well gives a point in the content.
// The touch tests depend on that sum to hit an item, its sub-item or neither.
constexpr int kSub = 7;

Node* box(float w, float h) {
  Node* n = Node::create();
  n->setContentSize(Size(w, h));
  return n;
}

class ListTest : public WidgetTest {
 protected:
  template <class List>
  List* place(List* list) {
    list->setPosition(100, 100);
    screen->addChild(list);
    return list;
  }
  // Items of the given sizes with tags 1, 2, ...
  static void fill(CCListLayer* list, const std::vector<Size>& sizes) {
    int tag = 1;
    // No layout call follows, because an unlocked list lays itself out as items are added.
    for (const Size& s : sizes) list->addChild(box(s.width, s.height), 0, tag++);
  }
  static Point at(CCListLayer* list, int tag) { return list->getContainer()->getChildByTag(tag)->getPosition(); }
};

TEST_F(ListTest, LayoutTable) {
  // Positions are lower left corners. In the first case the top row is 80 high and the second 30,
  // each followed by a spacing of 10, so the content is 130 high; the top row stands at 130 - 80 =
  // 50 and the next at 50 - 10 - 30 = 10. With margins the height is 4 + 3 * (40 + 5) = 139.
  // Content shorter than the view hangs from its top, so a 30 high item stands at 100 - 30 = 70.
  struct Case {
    const char* name;
    int columns;
    Point spacing, margin;
    std::vector<Size> items;
    float content_height;
    std::vector<Point> positions;  // of tags 1, 2, ...
  } cases[] = {
      {"two columns: the row is its tallest item, so the rows do not overlap", 2, {10, 10}, {0, 0},
       {{50, 50}, {50, 80}, {50, 30}}, 130, {{0, 50}, {60, 50}, {0, 10}}},
      {"one column with margins", 1, {0, 5}, {8, 4}, {{40, 40}, {40, 40}, {40, 40}}, 139, {{8, 95}, {8, 50}, {8, 5}}},
      {"short content keeps the view height", 1, {0, 0}, {0, 0}, {{40, 30}}, 30, {{0, 70}}},
  };
  for (const Case& c : cases) {
    CCListLayer* list = place(CCListLayer::create(Size(200, 100), c.spacing, c.margin));
    list->set_column(c.columns);
    fill(list, c.items);
    EXPECT_EQ(c.content_height, list->getContentHeight()) << c.name;
    EXPECT_EQ(std::max(100.0f, c.content_height), list->getContainer()->getContentSize().height) << c.name;
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
      EXPECT_EQ(c.positions[i], at(list, int(i) + 1)) << c.name << " item " << i + 1;
    }
    screen->removeChild(list);
  }
}

TEST_F(ListTest, AStackListPlacesTheNewestFirst) {
  CCStackListLayer* list = place(CCStackListLayer::create(Size(100, 100), Point(0, 0), Point(0, 0)));
  fill(list, {{40, 40}, {40, 40}});
  EXPECT_EQ(Point(0, 20), at(list, 1));
  // The newest item takes the top at 100 - 40 = 60 and pushes the older one down to 20.
  EXPECT_EQ(Point(0, 60), at(list, 2));
  EXPECT_EQ(80, list->getContentHeight());
}

TEST_F(ListTest, ColumnsLockAndEmptying) {
  CCListLayer* list = place(CCListLayer::create(Size(200, 100), Point(0, 0), Point(0, 0)));
  list->set_column(0);
  EXPECT_EQ(1, list->get_column()) << "set_column(0) is ignored";
  list->lock_relayout(true);
  fill(list, {{50, 60}, {50, 60}});
  EXPECT_EQ(Point(0, 0), at(list, 2)) << "not laid out while locked";
  list->set_column(2);
  EXPECT_EQ(Point(0, 0), at(list, 2));
  // Unlocking runs the layout that was held back, using the column count set in the meantime: item
  // 2 lands in the second column at x 50, y 100 - 60.
  list->lock_relayout(false);
  EXPECT_EQ(Point(50, 40), at(list, 2));

  list->set_column(1);
  EXPECT_EQ(Size(200, 120), list->getContainer()->getContentSize());
  // With 120 of content in a 100 high view, -20 is the offset that shows the top. Emptying the
  // list must take it back to 0, as the container shrinks to the view size.
  list->getScrollView()->setContentOffset(Point(0, -20));
  list->removeAllChildrenWithCleanup(true);
  EXPECT_EQ(Point(0, 0), list->getScrollView()->getContentOffset());
  EXPECT_EQ(Size(200, 100), list->getContainer()->getContentSize());
  EXPECT_TRUE(list->getItemOrder().empty());
  EXPECT_EQ(nullptr, list->getContainer()->getChildByTag(1));
}

// Three 200x50 items, each with a 40x40 sub-item (tag 7) at (150, 5), in a
// 200x100 view at (100, 100) scrolled to the top: item 1 spans y 150..200 on
// screen, item 2 100..150.
class ListTouchTest : public ListTest {
 protected:
  template <class List>
  List* make(List* list) {
    place(list);
    for (int tag = 1; tag <= 3; ++tag) {
      Node* item = box(200, 50);
      Node* sub = box(40, 40);
      sub->setPosition(150, 5);
      item->addChild(sub, 0, kSub);
      list->addChild(item, 0, tag);
    }
    // Sub-items answer presses through their registered tag; the type given here is the one that
    // grows.
    list->addTrackTag(kSub, CCListLayer::kScaledSubItem);
    list->move_to_top();
    return list;
  }
  static Node* item(CCListLayer* list, int tag) { return list->getContainer()->getChildByTag(tag); }
};

TEST_F(ListTouchTest, ASubItemPressIsClaimedAndClicksOnlyWhenReleasedInsideTheView) {
  CCListLayer* list = make(CCListLayer::create(Size(200, 100), Point(0, 0), Point(0, 0)));
  Node* sub = item(list, 1)->getChildByTag(kSub);
  // The point is (170, 75) in the view and, with the offset of -50, y 125 in the content. That is
  // (170, 25) inside item 1, within the sub-item's 150..190 by 5..45.
  finger_down(1, 270, 175);
  EXPECT_EQ(1.1f, sub->getScale()) << "type 101 grows while pressed";
  finger_move(1, 270, 185);
  EXPECT_EQ(Point(0, -50), list->getScrollView()->getContentOffset()) << "a claimed press does not scroll";
  finger_up(1, 270, 185);
  EXPECT_EQ((std::vector<Heard>{{WM_LIST_SUB_CLICK, long(item(list, 1)), long(sub)}}),
            screen->heard_of(WM_LIST_SUB_CLICK));
  EXPECT_EQ(1.0f, sub->getScale());
  EXPECT_EQ(item(list, 1), list->getFocused());

  finger_down(2, 270, 175);
  finger_move(2, 270, 260);  // above the view
  finger_up(2, 270, 260);
  EXPECT_EQ(1u, screen->heard_of(WM_LIST_SUB_CLICK).size()) << "nothing outside the view";
  EXPECT_EQ(1.0f, sub->getScale());

  // With the offset, y 75 is y 25 in the content, where item 3's sub-item lies scrolled out of
  // sight. The bounds of the view are what keep this tap from clicking it.
  tap(270, 75);  // below the view, over nothing of the list
  EXPECT_EQ(1u, screen->heard_of(WM_LIST_SUB_CLICK).size());
}

TEST_F(ListTouchTest, APlainItemPressIsLeftToTheScrollView) {
  CCListLayer* list = make(CCListLayer::create(Size(200, 100), Point(0, 0), Point(0, 0)));
  // The finger lands on item 2 beside its sub-item, so the press focuses the item and the scroll
  // view follows the move: 20 up takes the offset from -50 to -30.
  finger_down(1, 150, 125);
  finger_move(1, 150, 145);
  finger_up(1, 150, 145);
  EXPECT_EQ(Point(0, -30), list->getScrollView()->getContentOffset());
  EXPECT_EQ(item(list, 2), list->getFocused());
  EXPECT_TRUE(screen->heard_of(WM_LIST_SUB_CLICK).empty());
  EXPECT_FALSE(screen->heard_of(WM_SCROLLING).empty()) << "the list passes 1037 on to its frame";
}

TEST_F(ListTouchTest, TheFocusListMarksTheFocusedItemAndTheScrollViewStillScrolls) {
  auto* list = make(CCListLayerWithFocus::create(Size(200, 100), Point(0, 0), Point(0, 0)));
  list->set_focus_sprite_name("focus_bg.png", false);
  list->set_focus_sprite_offset(Size(4, 6));
  finger_down(1, 150, 125);
  EXPECT_EQ((std::vector<Heard>{{WM_LIST_FOCUS, long(item(list, 2)), 0}}), screen->heard_of(WM_LIST_FOCUS));
  Node* focus = list->getFocusSprite();
  ASSERT_NE(nullptr, focus);
  // The focus sprite is the item's 200x50 plus the offset of 4 and 6, centred on item 2, whose
  // middle is (100, 75) in the content.
  EXPECT_EQ(Size(204, 56), focus->getContentSize());
  EXPECT_EQ(Point(100, 75), focus->getPosition());
  EXPECT_EQ(100, focus->getZOrder());
  finger_move(1, 150, 145);
  finger_up(1, 150, 145);
  EXPECT_EQ(Point(0, -30), list->getScrollView()->getContentOffset());

  Node* sub = item(list, 1)->getChildByTag(kSub);
  // After the scroll to -30, item 1's sub-item spans y 175..215 on screen, so 185 hits it inside
  // the view. The press also moves the focus to item 1, which the checks below start from.
  finger_down(2, 270, 185);
  finger_up(2, 270, 185);
  EXPECT_EQ((std::vector<Heard>{{WM_LIST_SUB_CLICK, long(item(list, 1)), long(sub)}}),
            screen->heard_of(WM_LIST_SUB_CLICK));

  item(list, 3)->setVisible(false);
  list->set_focus(3);
  EXPECT_EQ(item(list, 1), list->get_focus()) << "a hidden item is not focused";
  list->set_focus(2);
  EXPECT_EQ(item(list, 2), list->get_focus());
}

TEST_F(ListTouchTest, WithoutAFocusSpriteNameTheFocusListShowsNone) {
  auto* list = make(CCListLayerWithFocus::create(Size(200, 100), Point(0, 0), Point(0, 0)));
  tap(150, 125);
  EXPECT_EQ(nullptr, list->getFocusSprite());
  // The frame still learns of the focus when there is no sprite to show it.
  EXPECT_EQ(1u, screen->heard_of(WM_LIST_FOCUS).size());
}

}  // namespace
