// The tip base as a player meets it: tips opened by the chooser onto the
// overlay, at most two at a time (new or from the layer cache), closed by any
// touch off their buttons while the touch still reaches what lies below,
// placed beside what they describe, and given back their input after a
// dialog over them; a pressed button's command reaches the tip.
#include "Classes/ui/tips/CCTipsLayer.h"

#include <gtest/gtest.h>

#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/tips/CCItemTipsDelegate.h"
#include "Classes/ui/tips/CCsimple_itemUILayer.h"
#include "Classes/ui/tips/CCstone_composeUILayer.h"
#include "platform/engine/director.h"
#include "tests/Classes/ui/tips/tips_fixture.h"

namespace {

using engine::Point;
using engine::Size;
using engine_test::tap;
using ui_test::Heard;

constexpr unsigned kClosed = CCTipsLayer::kMsgTipClosed;
constexpr int kStone = 11150, kBox = 11950, kTotem = 12810;

class TipsLayerTest : public ui_test::TipsTest {
 protected:
  void SetUp() override {
    TipsTest::SetUp();
    screen = open_screen(9010);
  }
  // A tip of the item asked by the screen, its corner at (600, 400), uncut.
  CCTipsLayer* open(int item) {
    CCTipsLayer* tip = CCItemTipsDelegate::showDictTips(item, screen, Point(540, 500), Size(60, 100), 0, 0);
    if (tip) tip->setPosition(600, 400);
    frames(1);
    return tip;
  }
  ui_test::RecordingScreen* screen = nullptr;
};

TEST_F(TipsLayerTest, AThirdTipClosesTheFirstAndTellsItsWindow) {
  for (int round = 0; round < 2; ++round) {  // the second round's tips come from the layer cache
    CCTipsLayer* first = open(kStone);
    CCTipsLayer* second = open(kBox);
    CCTipsLayer* third = open(kTotem);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(nullptr, first->getParent()) << "round " << round;
    EXPECT_EQ(overlay, second->getParent());
    EXPECT_EQ(overlay, third->getParent());
    EXPECT_EQ(third, CCTipsLayer::current());
    EXPECT_EQ(second, CCTipsLayer::last());
    EXPECT_EQ(1u, screen->heard_of(kClosed).size()) << "round " << round;
    EXPECT_EQ(Heard({kClosed, 0, 0}), screen->heard_of(kClosed).front());
    EXPECT_TRUE(third->HasStyle(CCTipsLayer::kTipStyle));
    EXPECT_EQ(CCTipsLayer::kTouchPriority, third->getTouchPriority());

    CCTipsLayer::closeAllTips();
    EXPECT_EQ(nullptr, second->getParent());
    EXPECT_EQ(nullptr, third->getParent());
    EXPECT_EQ(nullptr, CCTipsLayer::current());
    EXPECT_EQ(nullptr, CCTipsLayer::last());
    EXPECT_EQ(3u, screen->heard_of(kClosed).size()) << "each tip closes once";
    CCTipsLayer::closeAllTips();
    EXPECT_EQ(3u, screen->heard_of(kClosed).size());
    screen->heard.clear();
    frames(1);
  }
}

TEST_F(TipsLayerTest, ATouchOffTheButtonsClosesTheTipAndReachesTheButtonBelow) {
  CCTipsLayer* tip = open(kStone);
  ASSERT_NE(nullptr, tip);
  const std::string dump = engine::Director::instance()->dumpScene();
  EXPECT_NE(std::string::npos, dump.find("  CCstone_tipsUILayer")) << dump;

  tap(200, 300);  // the screen's button 301, outside the tip
  EXPECT_EQ(nullptr, tip->getParent());
  EXPECT_EQ((std::vector<Heard>{{CCUILayer::kMsgButtonClick, 301, 1}}), screen->heard_of(CCUILayer::kMsgButtonClick));
  EXPECT_EQ(1u, screen->heard_of(kClosed).size());

  // Its own body, off the buttons, closes it too.
  tip = open(kStone);
  tap(600 + 120, 400 + 150);
  EXPECT_EQ(nullptr, tip->getParent());

  // A button of the tip: pressed, released, its command handled: 13232
  // opens the stone's compose dialog over the notify window's parent.
  tip = open(kStone);
  tap(600 + 60, 400 + 24);
  EXPECT_EQ(nullptr, tip->getParent());
  auto* dialog = dynamic_cast<CCstone_composeUILayer*>(screen->getParent()->getChildByTag(engine::Layer::kDialogTag));
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(kStone, dialog->cell(CCstone_composeUILayer::kSourceCell)->dict());
  dialog->EndDialog(0);
}

TEST_F(TipsLayerTest, ADialogOverATipTakesItsInputUntilTheTipCloses) {
  CCTipsLayer* tip = open(kStone);
  ASSERT_NE(nullptr, tip);
  CMessagebox* box = CMessagebox::MessageBox(screen->GetHandle(), "", "Sure?", 1, tip, 0);
  ASSERT_NE(nullptr, box);
  frames(1);
  EXPECT_TRUE(tip->HasStyle(WS_INPUT_DISABLED));
  tap(200, 300);  // the box swallows it; the tip takes no touch
  EXPECT_EQ(overlay, tip->getParent());
  EXPECT_TRUE(screen->heard_of(CCUILayer::kMsgButtonClick).empty());
  CCTipsLayer::closeAllTips();
  EXPECT_FALSE(tip->HasStyle(WS_INPUT_DISABLED));
  EXPECT_EQ(nullptr, tip->getParent());
}

TEST_F(TipsLayerTest, PlacementBesideTheReference) {
  // The tip is 240 x 200; the overlay 960 x 640, or a smaller frame.
  const struct {
    const char* name;
    Size frame;
    float x, y, w, h;
    Point corner;
  } rows[] = {
      {"right, top level with the clearance", {960, 640}, 100, 300, 60, 60, {160, 160}},
      {"no room right: left", {960, 640}, 900, 300, 60, 60, {600, 160}},
      {"left of the window: x 0", {960, 640}, 500, 300, 600, 60, {0, 160}},
      {"low: centred on the point", {960, 640}, 100, 130, 60, 60, {160, 30}},
      {"low, the centre not above 0: below the clearance", {960, 640}, 100, 100, 60, 60, {160, 40}},
      {"lower still: 20", {960, 640}, 100, 30, 60, 60, {160, 20}},
      {"centre above 0 without room: under the top", {300, 150}, 0, 120, 10, 10, {10, -70}},
      {"near the top: 20 below it", {960, 640}, 100, 600, 60, 60, {160, 420}},
      {"a frame barely taller: at its top", {300, 210}, 0, 205, 10, 10, {10, 10}},
  };
  for (const auto& row : rows) {
    CCTipsLayer* tip = open(kStone);
    ASSERT_NE(nullptr, tip);
    auto* frame = engine::Layer::create();
    frame->setContentSize(row.frame);
    overlay->addChild(frame);
    tip->retain();
    tip->removeFromParentAndCleanup(false);
    frame->addChild(tip);
    tip->release();
    tip->setReferencePosition(row.x, row.y, row.w, row.h);
    EXPECT_EQ(row.corner, tip->getPosition()) << row.name;
    overlay->removeChild(frame, true);
  }
}

}  // namespace
