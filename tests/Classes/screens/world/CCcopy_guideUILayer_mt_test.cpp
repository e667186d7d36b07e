// The stage guide as the player meets it over the HUD (command 10039): each
// play mode open or locked by its feature bit, its open_bit level and the
// developer switch, the day's counts of each mode, the purchase boxes (only
// the confirming answer sends) and the picture that opens the mode through
// the HUD once the guide has closed.
#include "Classes/screens/world/CCcopy_guideUILayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/label_ttf.h"
#include "tests/Classes/screens/screen_fixture.h"

namespace {

using Sent = std::vector<std::pair<unsigned, std::string>>;
using Item = CCcopy_guide_itemUILayer;

// The feature bits of the four modes, and the open_bit levels the test gives them.
constexpr int kBits[] = {19, 20, 9, 24};
// Paired with kBits by position: kind k uses entry k - 1 of both, so kind 1 is bit 19 at level 10
// and kind 2 is bit 20 at level 30. The four levels differ on purpose of the tests below: a player
// at level 12 meets two of them and misses the other two.
constexpr int kLevels[] = {10, 30, 12, 20};

class StageGuideTest : public screen_test::ScreenRig {
 protected:
  void SetUp() override {
    ScreenRig::SetUp();
    start({});
    ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/ui_stage_tip.xml"));
    singleton_t<CCSceneResoureSp>::instance()->add("ui/stage_tip.plist", "ui/stage_tip.png");
    global_config_t* c = config();
    ASSERT_TRUE(c->load_activityplay_table("activityplay_table.xml"));
    // Bit 24 is the highest index in kBits, so 25 entries are the least that keep the writes below
    // in range. A mode with a higher bit needs a larger size here.
    c->open_bits.resize(25);
    for (int i = 0; i < 4; ++i) c->open_bits[std::size_t(kBits[i])].lv = kLevels[i];
  }
  // The configuration is a singleton that outlives the fixture, so a switch left on by one test
  // would open every mode in the next.
  void TearDown() override {
    config()->custom.debug0 = 0;
    ScreenRig::TearDown();
  }
  static global_config_t* config() { return singleton_t<global_config_t>::instance(); }
  // Runs frames until the dialog on screen is the guide, then casts it. The result is null if the
  // guide never came, so callers assert on it first. Player data written before this call is what
  // the guide shows on its first drawing.
  CCcopy_guideUILayer* open_guide() {
    open(10039);
    frames_until([&] { return dynamic_cast<CCcopy_guideUILayer*>(dialog()) != nullptr; });
    return dynamic_cast<CCcopy_guideUILayer*>(dialog());
  }
  // The items carry consecutive tags and kinds count from 1, so kind 3 is found at kFirstItemTag +
  // 2. A child that is missing or of another type gives null.
  static Item* item(CCcopy_guideUILayer* guide, int kind) {
    return dynamic_cast<Item*>(guide->getChildByTag(CCcopy_guideUILayer::kFirstItemTag + kind - 1));
  }
  static std::string text(engine::Node* item, int tag) {
    auto* label = dynamic_cast<engine::LabelTTF*>(item->getChildByTag(tag));
    return label ? label->getString() : "<none>";
  }
  static bool shown(engine::Node* item, int tag) { return item->getChildByTag(tag)->isVisible(); }
  static bool picture_enabled(engine::Node* item) {
    return static_cast<CCButtonBase*>(item->getChildByTag(8))->isEnabled();
  }
  // The player's data changed: every item redraws.
  void changed() {
    // The tests write straight into the player's document, which tells no window about it. This
    // message makes the open guide read the new values, and the frame after it lets the redraw
    // finish before anything is checked.
    CCNotifyAllMessageWnd(WM_PLAYER_DATA_CHANGED, long(kUid), 0x20);
    frame();
  }
  // Purchase boxes hang on the notification layer, not where dialog() finds the guide, so both can
  // be up at once. Null means that no box is open.
  engine::Node* box() const { return CCNotificationLayer::instance()->getChildByTag(engine::Layer::kDialogTag); }
};

TEST_F(StageGuideTest, EachModeOpensByItsFeatureBitAndLevelOrTheDeveloperSwitch) {
  CCcopy_guideUILayer* guide = open_guide();
  ASSERT_NE(nullptr, guide);
  constexpr unsigned kAllBits = 1u << kBits[0] | 1u << kBits[1] | 1u << kBits[2] | 1u << kBits[3];
  struct Row {
    const char* name;
    unsigned word;
    int level;
    int debug0;
    bool open[4];  // kinds 1 to 4
  };
  // Level 12 tries both sides of the comparison: kind 3 needs exactly 12 and opens, kind 1 needs
  // 10 and opens, while kinds 2 and 4 need 30 and 20 and stay locked. The last row has neither a
  // bit nor the level, so only debug0 can open its modes.
  const Row rows[] = {
      {"feature bit and level", kAllBits, 30, 0, {true, true, true, true}},
      {"no feature bit", 0, 30, 0, {false, false, false, false}},
      {"the level below the open_bit entry's", kAllBits, 9, 0, {false, false, false, false}},
      {"each mode's own bit: jinyin's and the arena's", 1u << kBits[0] | 1u << kBits[2], 30, 0, {true, false, true, false}},
      {"each mode's own level: 12 of 10, 30, 12, 20", kAllBits, 12, 0, {true, false, true, false}},
      {"the developer switch opens every mode", 0, 1, 1, {true, true, true, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // One guide serves all the rows, so each row sets all three inputs before the redraw; nothing
    // carries over from the row before.
    doc()->data.settings.word1 = row.word;
    doc()->quick.m_level = short(row.level);
    config()->custom.debug0 = row.debug0;
    changed();
    for (int kind = 1; kind <= 4; ++kind) {
      SCOPED_TRACE(kind);
      const bool open = row.open[kind - 1];
      Item* it = item(guide, kind);
      ASSERT_NE(nullptr, it);
      EXPECT_EQ(kind, it->kind());
      EXPECT_EQ(open, picture_enabled(it));
      EXPECT_EQ(!open, shown(it, 9));
      EXPECT_EQ(open, shown(it, 1));
      EXPECT_EQ(open, shown(it, 2));
      EXPECT_EQ(open && (kind == 1 || kind == 3), shown(it, 3)) << "a buy button for jinyin and the arena";
      if (!open) {
        // The locked line names the open_bit level even when the level is met and only the feature
        // bit is missing: kind 1 in the second row still reads 10 for a player at level 30.
        EXPECT_EQ("Opens at level " + std::to_string(kLevels[kind - 1]), text(it, 9));
      }
    }
  }
}

TEST_F(StageGuideTest, TheCountsOfEachMode) {
  doc()->data.settings.word1 = ~0u;
  player_data& d = doc()->data;
  d.tmp.B[2] = 1;   // jinyin purchases made, of the VIP row's 3
  d.tmp.C[3] = 1;   // jinyin entries used, of 3 at level 30
  d.tmp.B[9] = 1;   // mowang purchases made, of 1
  d.tmp.C[4] = 0;   // mowang entries used, of 2 at level 30
  d.tmp.C[6] = 5;   // arena challenges used, of 15
  const int before = player_doc::now();
  // The field holds the clock second at which the cool-down ends. 65 seconds take the text past a
  // minute, so the minutes and the seconds are both tested, starting from 01:05.
  d.tmp.A[4] = unsigned(before + 65);
  d.endless.word8 = 1;
  doc()->quick.m_level = 30;
  CCcopy_guideUILayer* guide = open_guide();
  ASSERT_NE(nullptr, guide);
  const int after = player_doc::now();
  // Each line shows the limit less what was used: 3 - 1 = 2 jinyin entries, 1 - 1 = 0 mowang
  // purchases, 15 - 5 = 10 arena challenges.
  EXPECT_EQ("Entries left today: 2", text(item(guide, 1), 1));
  EXPECT_EQ("Elite purchases left: 2", text(item(guide, 1), 2));
  EXPECT_EQ("Entries left today: 2", text(item(guide, 2), 1));
  EXPECT_EQ("Demon purchases left: 0", text(item(guide, 2), 2));
  EXPECT_EQ("Challenges left today: 10", text(item(guide, 3), 1));
  // 65 s from when the test began, less the seconds the clock moved on before the guide drew it.
  std::set<std::string> cool_downs;
  // The guide was drawn at some second from before to after, so the text of each of them is
  // accepted: 01:05 for the first, 01:04 if the clock moved on by one.
  for (int t = before; t <= after; ++t) {
    char line[32];
    std::snprintf(line, sizeof line, "Cool-down: %02d:%02d", (65 - (t - before)) / 60, (65 - (t - before)) % 60);
    cool_downs.insert(line);
  }
  EXPECT_EQ(1u, cool_downs.count(text(item(guide, 3), 2))) << text(item(guide, 3), 2);
  EXPECT_EQ("Resets used today: 1", text(item(guide, 4), 1));
  EXPECT_EQ("Resets allowed: 1", text(item(guide, 4), 2));
  d.tmp.A[4] = unsigned(player_doc::now());
  changed();
  EXPECT_EQ("Cool-down: 0", text(item(guide, 3), 2)) << "a cool-down exactly over";

  // The first three copy-guide items give kinds 1 to 3 their rewards: 3, 2 and 1 icons.
  const int icons[] = {3, 2, 1, 0};
  // All four icon sprites, tags 4 to 7, exist in every item; those without a reward are hidden,
  // not left out. Kind 4 has no rewards and so hides all of them.
  for (int kind = 1; kind <= 4; ++kind) {
    for (int i = 0; i < 4; ++i) {
      auto* icon = dynamic_cast<CCMyitemSprite*>(item(guide, kind)->getChildByTag(4 + i));
      ASSERT_NE(nullptr, icon);
      EXPECT_EQ(i < icons[kind - 1], icon->isVisible()) << "kind " << kind << " icon " << i;
    }
  }
  EXPECT_EQ(11004, static_cast<CCMyitemSprite*>(item(guide, 1)->getChildByTag(5))->item());
}

TEST_F(StageGuideTest, OnlyTheConfirmingAnswerOfAPurchaseBoxSends) {
  doc()->data.settings.word1 = ~0u;
  doc()->data.tmp.B[8] = 0;
  CCcopy_guideUILayer* guide = open_guide();
  ASSERT_NE(nullptr, guide);
  ASSERT_TRUE(tap(item(guide, 3), Item::kCmdBuy));
  ASSERT_NE(nullptr, box());
  EXPECT_NE(std::string::npos, dump(box()).find("Buy one more challenge for 20 gold?")) << "price list 2 at 0 bought";
  ASSERT_TRUE(tap(box(), 1));  // declined
  // A few frames pass so that a message wrongly sent on declining would have shown up before the
  // list is checked.
  frames(5);
  EXPECT_TRUE(sent().empty());
  ASSERT_TRUE(tap(item(guide, 3), Item::kCmdBuy));
  ASSERT_TRUE(tap(box(), 0));
  ASSERT_TRUE(until_sent(1));
  EXPECT_EQ((Sent{{0x20B4, "00000000"}}), sent());
  CCNotificationLayer::instance()->cancel_wait_response(0);  // the server leaves it unanswered

  doc()->data.tmp.B[3] = 3;  // the VIP row's 3 stamina purchases made
  catch_log();
  ASSERT_TRUE(tap(item(guide, 1), Item::kCmdBuy));
  EXPECT_EQ(nullptr, box());
  EXPECT_EQ(std::vector<std::string>{float_of(21230)}, floats());
  // No redraw is asked for here: the tap itself works from the current count. The button of kind 1
  // sells stamina, counted in B[3], and not the elite purchases counted in B[2].
  doc()->data.tmp.B[3] = 1;
  ASSERT_TRUE(tap(item(guide, 1), Item::kCmdBuy));
  ASSERT_NE(nullptr, box());
  EXPECT_NE(std::string::npos, dump(box()).find("Buy 60 stamina for 40 gold?")) << "20 x (1 + 1)";
  ASSERT_TRUE(tap(box(), 0));
  // The list of sent messages keeps growing through the test, so 2 counts the arena purchase above
  // as well.
  ASSERT_TRUE(until_sent(2));
  EXPECT_EQ(0x2085u, sent().back().first);
}

TEST_F(StageGuideTest, TheModesPictureClosesTheGuideBeforeTheHudOpensTheMode) {
  doc()->data.settings.word1 = ~0u;
  CCcopy_guideUILayer* guide = open_guide();
  ASSERT_NE(nullptr, guide);
  ASSERT_TRUE(tap(item(guide, 1), Item::kCmdOpen));
  frames(3);
  engine::Node* opened = dialog();
  ASSERT_NE(nullptr, opened) << "the HUD had no dialog left to close, so it opened the mode";
  // Only the addresses are compared, as the guide has closed by now and must not be used through
  // this pointer.
  EXPECT_NE(guide, opened);
  EXPECT_NE(std::string::npos, dump(opened).find("CCLevelCopyUILayer")) << "command 10007, the jinyin stages";
}

}  // namespace
