// The grid as a player meets it: its size from the cells and gaps, touches
// through the dispatcher that select a cell and tell the frame (78) without
// taking the touch from a button below, cells set before the grid is shown,
// the description file, and the cell records' bounds.
#include "Classes/ui/grid/CCGridCtrl.h"

#include <gtest/gtest.h>

#include "platform/engine/sprite.h"
#include "tests/Classes/ui/templates/ui_fixture.h"

namespace {

using engine::Point;
using engine::Size;
using engine_test::tap;
using ui_test::Heard;

class GridCtrlTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    screen = open_screen(9010);
  }
  // 5 rows of 4 cells of 80 x 80, gap 10, its corner at (100, 100) on the screen.
  CCGridCtrl* grid() {
    CCGridCtrl* g = CCGridCtrl::create(Size(80, 80), Size(10, 10), 5, 4);
    g->setPosition(100, 100);
    screen->addChild(g);
    frames(1);
    return g;
  }
  std::vector<Heard> notices() const { return screen->heard_of(WM_NOTIFY_MSG); }
  ui_test::RecordingScreen* screen = nullptr;
};

TEST_F(GridCtrlTest, CellsAndGapsMakeItsSizeAndCellsMayBeSetBeforeItIsShown) {
  CCGridCtrl* g = CCGridCtrl::create(Size(80, 80), Size(10, 10), 5, 4);
  EXPECT_EQ(Size(350, 440), g->getContentSize());
  ASSERT_NE(nullptr, g->cell_layer());
  EXPECT_EQ(g->cell_layer(), g->getChildByTag(CCGridCtrl::kCellLayerTag));
  g->set_item(3, 7, 900);
  EXPECT_EQ(900, g->get_item_data(3));
  EXPECT_NE(nullptr, g->cell_layer()->getChildByTag(3)) << "the cell's sprite";
  EXPECT_EQ(Point(270, 360), g->get_item_rect(3).origin);
  EXPECT_EQ(Size(80, 80), g->get_item_rect(3).size);
  EXPECT_EQ(Point(0, 0), g->get_item_rect(16).origin);

  EXPECT_EQ(-1, g->get_index(5, 0));
  EXPECT_EQ(-1, g->get_index(0, 4));
  EXPECT_EQ(19, g->get_index(4, 3));
  EXPECT_EQ(-1, g->get_item_data(20));
  EXPECT_EQ(-1, g->get_image_id(-1));
  EXPECT_EQ(-1, g->get_item_flag(0, 9));
  EXPECT_EQ(3, g->get_item_by_userdata(900));
  EXPECT_EQ(-1, g->get_item_by_userdata(901));
  g->set_item_flag(3, 1);
  EXPECT_NE(nullptr, g->cell_layer()->getChildByTag(3 + 65536)) << "bit 0: the overlay";
  g->set_item_flag(3, 0);
  EXPECT_EQ(nullptr, g->cell_layer()->getChildByTag(3 + 65536));
  g->clear();
  EXPECT_EQ(0, g->get_item_data(3));
  EXPECT_EQ(0, g->get_image_id(3));

  // A cell no larger than the gap builds no cell layer.
  CCGridCtrl* thin = CCGridCtrl::create(Size(10, 80), Size(10, 10), 5, 4);
  EXPECT_EQ(nullptr, thin->cell_layer());
  thin->set_item(0, 1, 2);
  EXPECT_EQ(-1, thin->get_item_data(0));
}

TEST_F(GridCtrlTest, TouchesSelectACellAndTellTheFrame) {
  CCGridCtrl* g = grid();
  EXPECT_EQ(CCGridCtrl::kTouchPriority, g->getTouchPriority());
  tap(100 + 85, 100 + 10);  // in the gap beside cell 16
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(-1, g->selected());

  tap(100 + 40, 100 + 400);  // cell 0, top left
  tap(100 + 40, 100 + 400);
  const long h = g->GetHandle();
  EXPECT_EQ((std::vector<Heard>{{WM_NOTIFY_MSG, 1, h}, {WM_NOTIFY_MSG, 2, h}, {WM_NOTIFY_MSG, 2, h}}), notices());
  EXPECT_EQ(0, g->selected());
  EXPECT_EQ(0, g->hit_test(Point(40, 400)));
  EXPECT_EQ(-1, g->hit_test(Point(80, 400))) << "the cell's edge is outside it";

  screen->heard.clear();
  tap(200, 300);  // cell 9 over the screen's button 301
  EXPECT_EQ(9, g->selected());
  EXPECT_EQ((std::vector<Heard>{{WM_NOTIFY_MSG, 1, h}, {WM_NOTIFY_MSG, 2, h}}), notices());
  EXPECT_EQ((std::vector<Heard>{{CCUILayer::kMsgButtonClick, 301, 1}}), screen->heard_of(CCUILayer::kMsgButtonClick));

  g->setVisible(false);
  screen->heard.clear();
  tap(100 + 40, 100 + 400);
  EXPECT_TRUE(notices().empty()) << "an invisible grid takes no touch";
}

TEST_F(GridCtrlTest, TheDescriptionFileGivesRowsColumnsAndCells) {
  CCGridCtrl* g = CCGridCtrl::create("ui/bag.xml");
  EXPECT_EQ(5, g->rows());
  EXPECT_EQ(4, g->columns());
  EXPECT_EQ(Size(320, 400), g->getContentSize()) << "no gap";
  CCGridCtrl* missing = CCGridCtrl::create("ui/no_such_grid.xml");
  ASSERT_NE(nullptr, missing);
  EXPECT_EQ(0, missing->rows());
  EXPECT_EQ(nullptr, missing->cell_layer());
}

}  // namespace
