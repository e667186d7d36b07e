// The developer selectors called on a running dungeon battle, as a developer
// menu would call them.
#include <gtest/gtest.h>

#include "Classes/battle/BattlePlayerLayer2.h"
#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/battleman2.h"
#include "Classes/protocol/messages_battle.h"
#include "Classes/ui/displays/playerDisplay.h"
#include "engine_ext/window_functions.h"
#include "message_queue/package_header.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/menu_item_font.h"
#include "tests/Classes/battle/scene_fixture.h"
#include "tests/support/stdout_capture.h"

namespace {

using battle_scene_test::SceneTest;

// Calls the HUD's developer selectors directly on a freshly entered stage 101 and checks what they
// change in the battle, on the stage, in the HUD's result flag and in the error output. SetUp()
// runs three frames after entering so that the roles stand before a selector is called. own()
// looks the role up at each call, so no pointer has to outlive a restart or a change of
// configuration.
class DeveloperSelectorsTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    enter(0, 101);
    run_frames(3);
  }
  CCRole* own() const { return bm().get_role(bm().me); }
};

TEST_F(DeveloperSelectorsTest, ResetPlayerStartsTheBattleAgain) {
  // The enemy side must hold someone first, or emptying it would prove nothing. The empty side and
  // the HP of 1 are the marks that the restart has to wipe out.
  ASSERT_FALSE(bm().sides[1].empty());
  while (!bm().sides[1].empty()) bm().erase_role(bm().sides[1].begin()->first);
  own()->stats.hp = 1;
  hud()->resetPlayer();
  run_frames(3);
  ASSERT_NE(nullptr, own());
  EXPECT_EQ(14001, own()->cfg) << "the placeholder role of a restart";
  EXPECT_GT(own()->stats.hp, 1);
  EXPECT_FALSE(bm().sides[1].empty()) << "the first wave stands again";
}

TEST_F(DeveloperSelectorsTest, ShowdebugSwitchesTheOwnRoleBetweenTwoConfigurations) {
  // Three rounds show the switch going there, back and there again.
  for (int expected : {14000, 14001, 14000}) {
    ArmatureDisplay* before = battle->stage()->display_of(bm().me);
    hud()->showdebug();
    EXPECT_EQ(expected, own()->cfg);
    EXPECT_EQ(nullptr, battle->stage()->display_of(bm().me)) << "the stage let go of its figures";
    // showdebug() only drops the figures; the stage builds the new one during this frame.
    frame();
    ArmatureDisplay* after = battle->stage()->display_of(bm().me);
    ASSERT_NE(nullptr, after) << "the own role is shown again, as its new configuration";
    EXPECT_NE(nullptr, dynamic_cast<playerDisplay*>(after));
    if (before) {
      EXPECT_EQ(nullptr, before->getParent()) << "the figure of the old configuration left the stage";
    }
  }
}

TEST_F(DeveloperSelectorsTest, Testcmd0And1MakeThisClientTheAiMasterAndASlave) {
  // The two commands set and clear the same bit of the group word, so their order matters here.
  hud()->testcmd0();
  EXPECT_TRUE(bm().group_word & GROUP_AI_MASTER);
  hud()->testcmd1();
  EXPECT_FALSE(bm().group_word & GROUP_AI_MASTER);
}

TEST_F(DeveloperSelectorsTest, Testcmd2HandsAGameOverNoticeToTheInBattleMessages) {
  // Every word 0: no star, a defeat, ready at once.
  hud()->testcmd2();
  EXPECT_EQ(1, hud()->result_ready);
  // The player document's way: the header and the body as the window message's words.
  hud()->result_ready = 0;
  PHDR header;
  header.id = GI_GAME_OVER_NOTIFY;
  CGIGameOverNotify notice;
  // Both addresses travel as plain numbers and point at locals. The flag is checked with no frame
  // in between, so the message is handled before the call returns.
  CCNotifyAllMessageWnd(BattleUILayer2::kMsgNotice, reinterpret_cast<long>(&header), reinterpret_cast<long>(&notice));
  EXPECT_EQ(1, hud()->result_ready);
  // Cleared again so that a null header wrongly taken for a notice would show up as 1.
  hud()->result_ready = 0;
  CCNotifyAllMessageWnd(BattleUILayer2::kMsgAnswer, 0, 0);
  EXPECT_EQ(0, hud()->result_ready) << "a null header is ignored";
}

TEST_F(DeveloperSelectorsTest, TheEnemyAiToggleFollowsItsSelection) {
  // The toggle has no target, so the handler is called by hand after each selection. Index 0 is
  // "on" and index 1 "off": the switch is the reverse of the index.
  engine::MenuItemToggle* toggle = engine::MenuItemToggle::create(
      nullptr, {engine::MenuItemFont::create("on"), engine::MenuItemFont::create("off")});
  toggle->setSelectedIndex(1);
  hud()->onToggleEnemyAI(toggle);
  EXPECT_EQ(0, bm().enemy_ai_switch);
  toggle->setSelectedIndex(0);
  hud()->onToggleEnemyAI(toggle);
  EXPECT_EQ(1, bm().enemy_ai_switch);
}

TEST_F(DeveloperSelectorsTest, ShowMemoryAndOnToggleTestDumpTheTextureCache) {
  for (void (BattleUILayer2::*selector)() : {&BattleUILayer2::showMemory, &BattleUILayer2::onToggleTest}) {
    // Made anew in each round, so the second selector cannot pass on the first one's output.
    testing_support::StderrCapture log;
    (hud()->*selector)();
    EXPECT_NE(std::string::npos, log.text().find("textures")) << log.text();
  }
}

}  // namespace
