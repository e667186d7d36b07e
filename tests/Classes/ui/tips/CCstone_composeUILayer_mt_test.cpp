// The stone compose dialog as a player meets it: opened from a stone's tip by
// a real touch, over the window the tip reports to, with the client logged in
// at the Python game server; the requests are the bytes the server receives.
#include "Classes/ui/tips/CCstone_composeUILayer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/tips/CCItemTipsDelegate.h"
#include "Classes/ui/tips/CCsimple_itemUILayer.h"
#include "Classes/ui/tips/tip_fill.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/director.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/scene.h"
#include "tests/Classes/ui/tips/client_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using doc_test::h32;
using model_test::Fields;
using model_test::item;
using ui_test::plain;
using Sent = std::vector<std::pair<unsigned, std::string>>;

// A chip (quality 1, socket kind 32) composes into the clear ruby from three
// chips at 50 each; the player holds two, in two bag entries.
enum : unsigned { kChip = 11151, kClear = 11152, kFirst = 611, kSecond = 612 };

class StoneComposeTest : public ui_test::ClientUiTest {
 protected:
  void log_in_as(const Player& player, unsigned chips = 2) {
    std::vector<Fields> items{item(kFirst, kChip, 1), item(kSecond, kChip, chips - 1)};
    log_in_with(items, player);
    screen = new ui_test::RecordingScreen(0);
    screen->init();
    scene()->addChild(screen);
    screen->release();
    catch_log();
  }
  static engine::Scene* scene() { return engine::Director::instance()->getRunningScene(); }
  // The chip's tip, asked by `notify`, and its compose button pressed.
  CCstone_composeUILayer* open_from_tip(engine::Node* notify) {
    CCTipsLayer* tip = CCItemTipsDelegate::showTips(int(kFirst), notify, engine::Point(500, 300), engine::Size(60, 60), 0);
    EXPECT_NE(nullptr, tip);
    if (!tip) return nullptr;
    frame();
    press(tip->getChildByTag(100));  // 13232
    EXPECT_EQ(nullptr, tip->getParent()) << "the tip closes";
    return dynamic_cast<CCstone_composeUILayer*>(scene()->getChildByTag(engine::Layer::kDialogTag));
  }
  static bool enabled(CCstone_composeUILayer* dialog) {
    return dialog->getButtonByCmd(CCstone_composeUILayer::kCmdCompose)->isEnabled() &&
           dialog->getButtonByCmd(CCstone_composeUILayer::kCmdQuick)->isEnabled();
  }
  ui_test::RecordingScreen* screen = nullptr;
};

TEST_F(StoneComposeTest, OpensFromTheStoneTipWithTheNextStoneAndRefusesShortages) {
  log_in_as({});
  CCstone_composeUILayer* dialog = open_from_tip(screen);
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(int(kClear), dialog->target());
  EXPECT_EQ("Chip Ruby", label_text(dialog, CCstone_composeUILayer::kTagSourceName));
  EXPECT_EQ("Clear Ruby", label_text(dialog, CCstone_composeUILayer::kTagTargetName));
  EXPECT_EQ("50", label_text(dialog, CCstone_composeUILayer::kTagPrice));
  CCsimple_itemUILayer* source = dialog->cell(CCstone_composeUILayer::kSourceCell);
  CCsimple_itemUILayer* result = dialog->cell(CCstone_composeUILayer::kResultCell);
  EXPECT_EQ(int(kChip), source->dict());
  EXPECT_EQ("3/2", label_text(source, CCsimple_itemUILayer::kTagLabel)) << "needed, then held over every bag entry";
  EXPECT_EQ(int(kClear), result->dict());
  EXPECT_EQ("0", label_text(result, CCsimple_itemUILayer::kTagLabel));
  EXPECT_EQ(1, dialog->check_material_enough());

  press(dialog->getButtonByCmd(CCstone_composeUILayer::kCmdCompose));
  press(dialog->getButtonByCmd(CCstone_composeUILayer::kCmdQuick));  // no money for the missing chip
  EXPECT_EQ((std::vector<std::string>{"float text " + tip_fill::text_with(21881, "Chip Ruby"),
                                      std::string("float text ") + tip_fill::text(32794)}),
            log_lines("float text"));
  frames(10);
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(enabled(dialog));
}

// Quick compose asks first; its answer 0 composes and disables the buttons
// until the server's answer.
TEST_F(StoneComposeTest, QuickComposeAsksAndTheAnswerEnablesTheButtonsAgain) {
  Player player;
  player.money = 100;
  player.answers[0x2032] = {{0x2033, Fields().u32(0).u32(0).add(item(700, kClear, 1)).u16(0)}};
  log_in_as(player);
  CCstone_composeUILayer* dialog = open_from_tip(screen);
  ASSERT_NE(nullptr, dialog);
  press(dialog->getButtonByCmd(CCstone_composeUILayer::kCmdQuick));
  auto* box = dynamic_cast<CMessagebox*>(CCNotificationLayer::instance()->getChildByTag(engine::Layer::kDialogTag));
  ASSERT_NE(nullptr, box);
  EXPECT_EQ("Pay 50 to compose Clear Ruby?", label_text(box, CCmessagebox_base::kTagText));
  CCSendMessage(dialog->GetHandle(), CCUILayer::kMsgMessageBox, 0, 0);  // its first button, as the box would
  box->EndDialog(0);
  EXPECT_FALSE(dialog->getButtonByCmd(CCstone_composeUILayer::kCmdCompose)->isEnabled());
  ASSERT_TRUE(until_received(0x2033));
  EXPECT_TRUE(enabled(dialog));
  EXPECT_EQ((Sent{{0x2032, plain(h32(kClear) + h32(1))}}), sent());
}

// With enough stones both buttons compose at once.
TEST_F(StoneComposeTest, EnoughStonesComposeAtOnce) {
  log_in_as({}, 3);
  CCstone_composeUILayer* dialog = open_from_tip(screen);
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(0, dialog->check_material_enough());
  press(dialog->getButtonByCmd(CCstone_composeUILayer::kCmdQuick));
  EXPECT_FALSE(enabled(dialog));
  until_sent(1);
  EXPECT_EQ((Sent{{0x2032, plain(h32(kClear) + h32(0))}}), sent());
}

// A tip whose notify window has no parent any more opens nothing.
TEST_F(StoneComposeTest, NothingOpensWhenTheNotifyWindowIsGone) {
  log_in_as({});
  auto* gone = new ui_test::RecordingScreen(0);
  gone->init();
  EXPECT_EQ(nullptr, open_from_tip(gone));
  std::vector<std::string> logged = log_lines("stone compose");
  ASSERT_EQ(1u, logged.size());
  EXPECT_EQ("stone compose: notify window " + std::to_string(gone->GetHandle()) + " is gone, nothing opens", logged[0]);
  gone->release();
}

}  // namespace
