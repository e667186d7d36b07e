// The item compose dialog as a player meets it: the client logged in at the
// Python game server with some of a recipe's materials, the dialog opened
// over a screen of the running scene, its buttons and its cells' get buttons
// pressed by real touches; the requests are the bytes the server receives,
// the refusals the floating texts and boxes the player sees.
#include "Classes/ui/tips/CCcomposeUILayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/tips/CCsimple_itemUILayer.h"
#include "Classes/ui/tips/stage_map_entry.h"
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

// Recipe 11012: 2 x 11406, 3 x 11402, 1 x 11752 (a stone scroll), 1 x 11404
// (masked). Held: 1, 3, 0, 1: two short, a quick price of 1 x 10 + 1 x 30.
enum : unsigned { kBlade = 11012, kKeenBlade = 11011, kOre = 11406, kScroll = 11752, kStar = 11153, kClear = 11152 };

std::vector<Fields> materials() { return {item(601, kOre, 1), item(602, 11402, 3), item(604, 11404, 1)}; }

class ComposeTest : public ui_test::ClientUiTest {
 protected:
  void log_in_as(const Player& player, const std::vector<Fields>& items = materials()) {
    log_in_with(items, player);
    anchor = new ui_test::RecordingScreen(0);
    anchor->init();
    engine::Director::instance()->getRunningScene()->addChild(anchor);
    anchor->release();
    catch_log();
  }
  CCcomposeUILayer* open(int target) {
    CCcomposeUILayer* dialog = CCcomposeUILayer::open(target, anchor->GetHandle());
    frame();
    return dialog;
  }
  void press_get(CCcomposeUILayer* dialog, int cell) {
    press(dialog->cell(cell)->getChildByTag(2));
  }
  static engine::Color3B colour(engine::Node* parent, int tag) {
    auto* l = dynamic_cast<engine::LabelTTF*>(parent->getChildByTag(tag));
    return l ? l->getColor() : engine::Color3B();
  }
  // The box the overlay shows, or null.
  static CMessagebox* box() {
    return dynamic_cast<CMessagebox*>(CCNotificationLayer::instance()->getChildByTag(engine::Layer::kDialogTag));
  }
  static std::string box_text() {
    CMessagebox* b = box();
    return b ? label_text(b, CCmessagebox_base::kTagText) : "<no box>";
  }
  std::vector<std::string> floats() { return log_lines("float text"); }
  static std::string float_of(int text_id, const std::string& p0 = "") {
    return "float text " + (p0.empty() ? std::string(tip_fill::text(text_id)) : tip_fill::text_with(text_id, p0));
  }
  ui_test::RecordingScreen* anchor = nullptr;
};

TEST_F(ComposeTest, ShortMaterialsAreRedAndComposeNamesTheFirst) {
  log_in_as({});
  CCcomposeUILayer* dialog = open(kBlade);
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(CCNotificationLayer::instance(), dialog->getParent());
  const engine::Color3B red(255, 0, 0), white(255, 255, 255);
  const struct {
    std::string text;
    engine::Color3B colour;
  } lines[] = {{"1/2", red}, {"3/3", white}, {"0/1", red}, {"1/1", white}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].text, label_text(dialog->cell(i), CCsimple_itemUILayer::kTagLabel));
    EXPECT_EQ(lines[i].colour, colour(dialog->cell(i), CCsimple_itemUILayer::kTagLabel));
    EXPECT_EQ(anchor->GetHandle(), dialog->cell(i)->owner());
  }
  EXPECT_EQ("Hero Blade", label_text(dialog, CCcomposeUILayer::kTagName));
  EXPECT_EQ("0", label_text(dialog->cell(CCcomposeUILayer::kTargetCell), CCsimple_itemUILayer::kTagLabel));
  EXPECT_EQ("40", label_text(dialog, CCcomposeUILayer::kTagPrice)) << "masked materials are not bought";
  EXPECT_TRUE(dialog->getChildByTag(CCcomposeUILayer::kTagQuickA)->isVisible());

  press(dialog->getButtonByCmd(CCcomposeUILayer::kCmdCompose));
  // Without the money for the shortages, quick compose is refused.
  press(dialog->getButtonByCmd(CCcomposeUILayer::kCmdQuick));
  EXPECT_EQ((std::vector<std::string>{float_of(21881, "Iron Ore"), float_of(32794)}), floats());
  frames(10);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(CCNotificationLayer::instance(), dialog->getParent()) << "the dialog stays open";
}

// The refusals of quick compose before the money: a stone below the VIP level
// of quick stone compose, and a short material that cannot be bought.
TEST_F(ComposeTest, QuickComposeRefusesStonesBelowTheVipLevelAndMaskedShortages) {
  log_in_as({}, {item(601, kOre, 2), item(611, kClear, 1)});
  CCcomposeUILayer* dialog = open(kStar);
  EXPECT_FALSE(dialog->getChildByTag(CCcomposeUILayer::kTagQuickA)->isVisible()) << "no quick price for stones";
  EXPECT_FALSE(dialog->getChildByTag(CCcomposeUILayer::kTagQuickB)->isVisible());
  press(dialog->getButtonByCmd(CCcomposeUILayer::kCmdQuick));
  EXPECT_EQ("Quick compose opens at VIP 5.", box_text());
  // An information box: its first button answers nothing.
  CMessagebox* info = box();
  ASSERT_NE(nullptr, info);
  press(info->getChildByTag(0));
  EXPECT_EQ(nullptr, box());

  dialog->set_dict(kKeenBlade);
  press(dialog->getButtonByCmd(CCcomposeUILayer::kCmdQuick));
  EXPECT_EQ((std::vector<std::string>{float_of(21881, "Moon Dust")}), floats());
  frames(10);
  EXPECT_TRUE(sent().empty());
}

// The prompt names the price and the target; its answer 0 composes quickly,
// the dialog is busy until the answer, and refreshes a second after it.
TEST_F(ComposeTest, QuickComposeAsksThenSendsAndTheAnswerRefreshesLater) {
  Player player;
  player.money = 100;
  player.answers[0x2032] = {{0x202b, Fields().u16(1).add(item(700, kBlade, 1))},
                            {0x2033, Fields().u32(0).u32(0).add(item(700, kBlade, 1)).u16(0)}};
  log_in_as(player);
  CCcomposeUILayer* dialog = open(kBlade);
  press(dialog->getButtonByCmd(CCcomposeUILayer::kCmdQuick));
  EXPECT_EQ("Pay 40 to compose Hero Blade?", box_text());
  // The box's first button answers 0 (its id past the base 0), as the box would.
  CCSendMessage(dialog->GetHandle(), CCUILayer::kMsgMessageBox, 0, 0);
  box()->EndDialog(0);
  EXPECT_TRUE(dialog->busy());
  press(dialog->getButtonByCmd(CCcomposeUILayer::kCmdCompose));  // ignored while busy
  ASSERT_TRUE(until_received(0x2033));
  EXPECT_FALSE(dialog->busy());
  EXPECT_EQ((Sent{{0x2032, plain(h32(kBlade) + h32(1))}}), sent());
  engine::Node* held = dialog->cell(CCcomposeUILayer::kTargetCell);
  EXPECT_EQ("0", label_text(held, CCsimple_itemUILayer::kTagLabel)) << "the refresh waits a second";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(frames_until([&] { return label_text(held, CCsimple_itemUILayer::kTagLabel) == "1"; }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
}

// A stone scroll's get button offers it from the store for money; the
// prompt's first button (answer 2, past its base 2) buys it.
TEST_F(ComposeTest, AShortStoneScrollIsOfferedFromTheStore) {
  log_in_as({});
  CCcomposeUILayer* dialog = open(kBlade);
  ASSERT_EQ(int(kScroll), dialog->cell(2)->dict());
  press_get(dialog, 2);
  EXPECT_EQ("Buy it for 25?", box_text());
  CCSendMessage(dialog->GetHandle(), CCUILayer::kMsgMessageBox, CCcomposeUILayer::kBuyBase, CCcomposeUILayer::kBuyBase);
  box()->EndDialog(0);
  until_sent(1);
  EXPECT_EQ((Sent{{0x201A, plain(h32(14901) + h32(7))}}), sent()) << "the store first, then the goods";
}

// A stone's get button walks into its own recipe; the target cell's walks back.
TEST_F(ComposeTest, AStoneWithARecipeIsWalkedIntoAndBack) {
  log_in_as({});
  CCcomposeUILayer* dialog = open(kStar);
  ASSERT_EQ(int(kClear), dialog->cell(0)->dict());
  press_get(dialog, 0);
  EXPECT_EQ(int(kClear), dialog->dict());
  EXPECT_EQ(std::vector<int>{int(kStar)}, dialog->history());
  EXPECT_EQ(11151, dialog->cell(0)->dict());
  press_get(dialog, 0);  // the chip has no recipe
  EXPECT_EQ(int(kClear), dialog->dict());
  press_get(dialog, CCcomposeUILayer::kTargetCell);
  EXPECT_EQ(int(kStar), dialog->dict());
  EXPECT_TRUE(dialog->history().empty());
  EXPECT_EQ(CCNotificationLayer::instance(), dialog->getParent());
}

// The stage map as the feature screens make it: a screen of its own that
// keeps the stage it was made for.
class StageMapStandIn : public CCUILayer {
 public:
  static CCUILayer* make(int stage) {
    auto* screen = new StageMapStandIn();
    screen->init();
    screen->autorelease();
    screen->stage = stage;
    return screen;
  }
  int stage = 0;
};

// Another item's get button: the first stage that drops it, once opened,
// closes the dialog and opens the stage map over the cells' owner.
TEST_F(ComposeTest, AnItemsGetButtonOpensItsStageOnlyWhenOpened) {
  set_stage_map_maker(&StageMapStandIn::make);
  Player player;
  player.stages = {901};
  log_in_as(player);
  CCcomposeUILayer* dialog = open(kBlade);
  press_get(dialog, 1);  // 11402 drops in stage 902, not opened
  EXPECT_EQ(CCNotificationLayer::instance(), dialog->getParent());
  EXPECT_EQ(nullptr, anchor->getChildByTag(engine::Layer::kDialogTag));
  EXPECT_EQ((std::vector<std::string>{float_of(21302)}), floats());

  press_get(dialog, 0);  // 11406 drops in stage 901
  EXPECT_EQ(nullptr, dialog->getParent());
  auto* stage = dynamic_cast<StageMapStandIn*>(anchor->getChildByTag(engine::Layer::kDialogTag));
  ASSERT_NE(nullptr, stage);
  EXPECT_EQ(901, stage->stage);
  set_stage_map_maker(nullptr);
}

// Without the feature screens nothing opens, and the dialog has closed as for any stage.
TEST_F(ComposeTest, WithoutAStageMapTheGetButtonOpensNothing) {
  set_stage_map_maker(nullptr);
  Player player;
  player.stages = {901};
  log_in_as(player);
  CCcomposeUILayer* dialog = open(kBlade);
  press_get(dialog, 0);
  EXPECT_EQ(nullptr, dialog->getParent());
  EXPECT_EQ(nullptr, anchor->getChildByTag(engine::Layer::kDialogTag));
  EXPECT_EQ(1u, log_lines("stage map for stage 901: no screen is set").size());
}

}  // namespace
