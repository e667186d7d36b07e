// The item tips' actions as a player meets them: the client logged in at the
// Python game server, the tip of an owned item opened by the chooser, its
// buttons pressed by real touches; the requests are the bytes the server
// receives, the refusals the floating texts and boxes the player sees.
#include "Classes/ui/tips/CCitemTipsLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/tips/CCItemTipsDelegate.h"
#include "Classes/ui/tips/item_tips.h"
#include "Classes/ui/tips/tip_fill.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/director.h"
#include "platform/engine/label_ttf.h"
#include "tests/Classes/ui/tips/client_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using doc_test::h16;
using doc_test::h32;
using model_test::item;
using ui_test::plain;
using Sent = std::vector<std::pair<unsigned, std::string>>;

enum : unsigned {
  kSword = 501, kRuby = 502, kScroll = 503, kJewel = 504, kMaterial = 505,
  kHighBox = 506, kDearBox = 507, kPlainBox = 508, kGift = 509, kWing = 510,
};

class ItemTipsActionsTest : public ui_test::ClientUiTest {
 protected:
  void SetUp() override {
    ClientUiTest::SetUp();
    log_in_with({item(kSword, 11001, 1), item(kRuby, 11150, 3), item(kScroll, 11750, 1), item(kJewel, 11350, 1),
                 item(kMaterial, 11400, 2), item(kHighBox, 11950, 1), item(kDearBox, 11951, 1),
                 item(kPlainBox, 11952, 1), item(kGift, 12150, 1), item(kWing, 11002, 1)});
    owner = new ui_test::RecordingScreen(0);
    owner->init();
    catch_log();
  }
  void TearDown() override {
    CCTipsLayer::closeAllTips();
    owner->release();
    ClientUiTest::TearDown();
  }
  // The owned item's tip with its corner at (600, 400).
  CCTipsLayer* open(unsigned uid) {
    CCTipsLayer* tip = CCItemTipsDelegate::showTips(int(uid), owner, engine::Point(500, 300), engine::Size(60, 60), 0);
    if (tip) tip->setPosition(600, 400);
    frame();
    return tip;
  }
  using ClientUiTest::press;
  // Presses the tip's button of the tag (at its centre); the answer's wait ends.
  void press(CCTipsLayer* tip, int tag) {
    const engine::Point at = tip->getPosition() + tip->getChildByTag(tag)->getPosition();
    engine_test::tap(at.x, at.y);
    frame();
    CCNotificationLayer::instance()->cancel_wait_response(0);
  }
  // The floating texts shown; the log's capture ends at this read.
  std::vector<std::string> floats() { return log_lines("float text"); }
  static std::string float_of(int text_id, const char* p0 = nullptr) {
    std::string t = singleton_t<global_config_t>::instance()->get_string(unsigned(text_id));
    if (p0) t.replace(t.find("#p0#"), 4, p0);
    return "float text " + t;
  }
  ui_test::RecordingScreen* owner = nullptr;
};

TEST_F(ItemTipsActionsTest, SellingFollowsTheLimitRow) {
  CCTipsLayer* tip = open(kRuby);  // rule 0
  ASSERT_NE(nullptr, tip);
  press(tip, 101);
  EXPECT_EQ(nullptr, tip->getParent());
  tip = open(kScroll);  // no limit row
  ASSERT_NE(nullptr, tip);
  press(tip, 101);
  EXPECT_EQ(nullptr, tip->getParent());
  until_sent(2);
  EXPECT_EQ((Sent{{0x2030, plain(h16(1) + h32(kRuby))}, {0x2030, plain(h16(1) + h32(kScroll))}}), sent())
      << "one id and nothing past it";

  // Rule 2: refused, nothing sent, the tip closes.
  tip = open(kMaterial);
  press(tip, 101);
  EXPECT_EQ(nullptr, tip->getParent());
  EXPECT_EQ(std::vector<std::string>{float_of(21312)}, floats());

  // Rule 1: a question names the item; the tip waits for the answer.
  tip = open(kJewel);
  press(tip, 100);
  auto* box = dynamic_cast<CMessagebox*>(CCNotificationLayer::instance()->getChildByTag(engine::Layer::kDialogTag));
  ASSERT_NE(nullptr, box);
  const std::string asked = static_cast<engine::LabelTTF*>(box->getChildByTag(CCmessagebox_base::kTagText))->getString();
  EXPECT_EQ(tip_fill::text_with(21314, tip_fill::text(11350)), asked);
  EXPECT_EQ(CCNotificationLayer::instance(), tip->getParent());
  frames(10);
  EXPECT_EQ(2u, sent().size());
  // The box's first button answers 0 past its base 0: it sells and closes.
  press(box->getChildByTag(0));
  EXPECT_EQ(nullptr, tip->getParent());
  until_sent(3);
  EXPECT_EQ(std::make_pair(0x2030u, plain(h16(1) + h32(kJewel))), sent().back());
}

TEST_F(ItemTipsActionsTest, EquipmentGoesOnAtTheTargetAndComesOff) {
  CCTipsLayer* tip = open(kSword);
  ASSERT_NE(nullptr, tip);
  EXPECT_STREQ("CCequipment_tipsUILayer", tip->typeName());
  press(tip, 100);  // 13150
  EXPECT_EQ(nullptr, tip->getParent());
  tip = open(kSword);
  press(tip, 102);  // 13152
  until_sent(2);
  EXPECT_EQ((Sent{{0x2008, plain(h32(0) + h16(1) + h32(kSword))}, {0x2008, plain(h32(0xFFFFFFFF) + h16(1) + h32(kSword))}}),
            sent());
}

// The guide points at the equipment tip's first button: the finger at its
// centre, touches elsewhere held back (the tip stays open), the button itself
// still puts the item on.
TEST_F(ItemTipsActionsTest, TheGuidePointsAtTheFirstButtonAndLimitsInputToIt) {
  floats();
  auto* tip = dynamic_cast<CCequipment_tipsUILayer*>(open(kSword));
  ASSERT_NE(nullptr, tip);
  tip->show_indicate_guide();
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  frame();
  engine::Node* button = tip->getChildByTag(100);
  const engine::Size& size = button->getContentSize();
  EXPECT_TRUE(overlay->is_indicate_shown());
  EXPECT_EQ(button->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)), overlay->indicate_point());
  EXPECT_EQ(tip->GetHandle(), overlay->indicate_owner());
  ASSERT_TRUE(overlay->is_input_limited());

  const engine::Point off = tip->getPosition() + tip->getChildByTag(102)->getPosition();
  engine_test::tap(off.x, off.y);
  frame();
  EXPECT_EQ(overlay, tip->getParent()) << "a touch off the guided button reaches nothing";
  press(tip, 100);
  EXPECT_EQ(nullptr, tip->getParent());
  until_sent(1);
  EXPECT_EQ((Sent{{0x2008, plain(h32(0) + h16(1) + h32(kSword))}}), sent());
  overlay->show_indicate(false);
}

// Putting a wing on lifts the input limit and, only while a guide runs,
// counts one step of it.
TEST_F(ItemTipsActionsTest, TheWingGoesOnLiftsTheLimitAndCountsAGuideStep) {
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  for (const int step : {0, 3}) {
    SCOPED_TRACE(step);
    doc()->guide_step = step;
    doc()->guide_counter = 4;
    CCTipsLayer* tip = open(kWing);
    ASSERT_NE(nullptr, tip);
    EXPECT_STREQ("CCwing_tipsUILayer", tip->typeName());
    tip->retain();  // a wing's tip is not kept for reuse: it goes with its closing
    engine::Node* button = tip->getChildByTag(100);
    overlay->wait_input(button->convertToWorldSpace(engine::Point(0, 0)), button->getContentSize(), 77, false);
    const engine::Point at = tip->getPosition() + button->getPosition();
    engine_test::tap(at.x, at.y);
    frame();
    EXPECT_EQ(nullptr, tip->getParent());
    EXPECT_FALSE(overlay->is_input_limited());
    overlay->cancel_wait_response(0);
    tip->release();
    EXPECT_EQ(step ? 5 : 4, doc()->guide_counter);
  }
  doc()->guide_step = 0;
  until_sent(2);
  EXPECT_EQ((Sent{{0x2008, plain(h32(0) + h16(1) + h32(kWing))}, {0x2008, plain(h32(0) + h16(1) + h32(kWing))}}),
            sent());
}

TEST_F(ItemTipsActionsTest, BoxesOpenByLevelRuleAndMoney) {
  CCTipsLayer* tip = open(kHighBox);  // needs level 30
  press(tip, 100);
  tip = open(kDearBox);  // random, costs 1000; the player has no money
  press(tip, 100);
  EXPECT_EQ((std::vector<std::string>{float_of(21315, "30"), float_of(32795)}), floats());
  frames(10);
  EXPECT_TRUE(sent().empty());
  tip = open(kPlainBox);  // no limit row: no level to reach; a normal box
  press(tip, 100);
  tip = open(kGift);  // a gift of kind 0 opens at random
  press(tip, 100);
  until_sent(2);
  EXPECT_EQ((Sent{{0x2098, plain(h32(kPlainBox))}, {0x2094, plain(h32(kGift))}}), sent());
  EXPECT_EQ(nullptr, CCTipsLayer::current()) << "every case closes the tip";
}

}  // namespace
