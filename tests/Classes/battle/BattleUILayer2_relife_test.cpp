// The revive offer as the player meets it in a battle on the sample data: the
// own figure falls, the offer opens with its price and countdown, its buttons
// are tapped through the dispatcher, and the revive answers arrive as the
// player document broadcasts them.
#include <gtest/gtest.h>

#include "Classes/battle/BattlePlayerLayer2.h"
#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/CCRole.h"
#include "Classes/battle/CCrelifeUILayer.h"
#include "Classes/battle/CCrelifeUILayer2UILayer.h"
#include "Classes/flow/loadinglayer.h"
#include "Classes/protocol/messages_group.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/widgets/CCRadio.h"
#include "engine_ext/window_functions.h"
#include "message_queue/package_header.h"
#include "platform/engine/director.h"
#include "platform/engine/protocols.h"
#include "platform/engine/scene_dump.h"
#include "tests/Classes/battle/scene_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using battle_scene_test::SceneTest;

// Plays the own figure's death in a battle scene and follows the revive offer to its end. A test
// starts a battle with fighting(), lets kill_me() put the simulation into its revive wait, then
// gives the HUD frames with until_fallen() until the offer is on screen. From there a tap, the
// countdown or a server answer moves the HUD on, and the test reads the outcome from the HUD's
// relife fields and the battle state. The order matters: until_fallen() returns at once unless the
// simulation is already waiting.
class RelifeTest : public SceneTest {
 protected:
  // A battle of the type past its start countdown, the own figure in it.
  void fighting(int type, int stage = 101) {
    enter(type, stage);
    if (type == 3) {
      // World-boss fights bring the own figure and the boss with the room's roles.
      bm().init_debug_me(14001);
      add_role_param boss;
      boss.id = 10000;
      boss.cfg = 20003;
      boss.side = 1;
      boss.ai_level = 0;
      boss.x = 900;
      boss.y = 150;
      ASSERT_EQ(0, bm().add_role(boss));
      bm().get_role(boss.id)->stats.hp = 1e9;
      // The state is set by hand here, so the loop below has just the HUD's own start phase left
      // to wait for.
      bm().state = BS_FIGHT;
      hud()->battle_player_layer()->refresh();
    }
    // Both the HUD and the simulation have to reach the fight. The limit of 300 frames, about 10
    // s, makes a battle that never starts fail at the assertion instead of hanging the test.
    for (int i = 0; i < 300 && (hud()->hud_phase != BattleUILayer2::kPhaseFight || bm().state != BS_FIGHT); ++i) frame();
    ASSERT_EQ(BS_FIGHT, bm().state);
  }
  // The own figure takes a fatal blow; true once the simulation waits for the revive.
  bool kill_me() {
    CCRole* me = bm().get_role(bm().me);
    if (!me) return false;
    // No blow is dealt: the HP and the alive word are set together by hand, and the next frame
    // lets the simulation notice the death.
    me->stats.hp = 0;
    me->alive = 2;
    frame();
    return bm().state == BS_REVIVE_WAIT;
  }
  // Frames until the own figure's fall reached the HUD (at most 3 s).
  void until_fallen() {
    // Also stops when the simulation leaves the wait by itself, as it does where no revive is
    // offered, so callers must still check screen().
    for (int i = 0; i < 90 && !hud()->relife_layer && bm().state == BS_REVIVE_WAIT; ++i) frame();
  }
  // Null while no offer is open. label() then gives an empty text and shown() gives false, so a
  // test asserts the screen first; otherwise an expected hidden button would pass without any
  // offer.
  CCrelifeUILayer* screen() const { return hud()->relife_layer; }
  std::string label(int tag) const {
    auto* text = dynamic_cast<engine::LabelProtocol*>(screen() ? screen()->getChildByTag(tag) : nullptr);
    return text ? text->getString() : "";
  }
  bool shown(int tag) const {
    engine::Node* node = screen() ? screen()->getChildByTag(tag) : nullptr;
    return node && node->isVisible();
  }
  // The revive answer as the player document broadcasts it.
  static void answer(unsigned result, unsigned used) {
    // The header and body live on this stack frame and travel as plain addresses. The tests read
    // the HUD's new values right after the call, before another frame runs.
    PHDR header;
    header.id = 0x20d9;
    CGameRelifeResponse body;
    body.result = result;
    body.word2 = used;
    CCNotifyAllMessageWnd(BattleUILayer2::kMsgServer, reinterpret_cast<long>(&header), reinterpret_cast<long>(&body));
  }
  static std::string overlay() { return engine::dump_tree(CCNotificationLayer::instance()); }
  // The battle state alone is not enough: the figure must also have HP again.
  bool revived() const {
    const CCRole* me = bm().get_role(bm().me);
    return bm().state == BS_FIGHT && me && me->stats.hp > 0;
  }
};

TEST_F(RelifeTest, ADungeonDeathOffersThePaidRevive) {
  doc()->data.own.kernel.vip_level = 7;  // two revives a battle
  fighting(0);
  ASSERT_TRUE(kill_me());
  until_fallen();
  ASSERT_NE(nullptr, screen());
  EXPECT_NE(std::string::npos, tree().find("CCrelifeUILayer"));
  EXPECT_EQ("Rise again now for 20 gold?", label(CCrelifeUILayer::kTagText));
  EXPECT_TRUE(shown(CCrelifeUILayer::kTagRevive));
  EXPECT_TRUE(shown(CCrelifeUILayer::kTagGiveUp));
  EXPECT_FALSE(shown(CCrelifeUILayer::kTagReviveAlt));
  run_seconds(1.5f);
  // The offer lasts 10 s, so after 1.5 s about 8.5 s are left, and the label drops the fraction.
  EXPECT_EQ("00:08", label(CCrelifeUILayer::kTagCountdown));
  {
    SCOPED_TRACE("the revive button asks the server; its answer brings the figure back");
    engine_test::tap_middle(screen()->getChildByTag(CCrelifeUILayer::kTagRevive));
    // Kind 0 is the paid revive; a free one leaves 1 here and an offer that ran out leaves 4.
    EXPECT_EQ(0, hud()->relife_request_kind);
    EXPECT_EQ(nullptr, screen()) << "the offer closes with the request";
    answer(0, 1);
    EXPECT_EQ(1, hud()->relife_used);
    frame();
    EXPECT_TRUE(revived());
  }
  {
    SCOPED_TRACE("the second revive costs 40, however long the figure fought");
    run_seconds(12);
    ASSERT_TRUE(kill_me());
    until_fallen();
    ASSERT_NE(nullptr, screen());
    EXPECT_EQ("Rise again now for 40 gold?", label(CCrelifeUILayer::kTagText));
  }
  {
    SCOPED_TRACE("giving up ends the battle and blocks any later offer");
    engine_test::tap_middle(screen()->getChildByTag(CCrelifeUILayer::kTagGiveUp));
    EXPECT_EQ(nullptr, screen());
    // Giving up writes 100 as the used count, far above the two revives this VIP level allows.
    EXPECT_EQ(100, hud()->relife_used);
    frame();
    EXPECT_NE(BS_REVIVE_WAIT, bm().state);
  }
}

TEST_F(RelifeTest, TheOfferRunningOutGivesUp) {
  doc()->data.own.kernel.vip_level = 9;
  fighting(0);
  ASSERT_TRUE(kill_me());
  until_fallen();
  ASSERT_NE(nullptr, screen());
  // The two waits lie on either side of the 10 s limit: still open at 9.5 s, gone at 10.5 s.
  run_seconds(9.5f);
  EXPECT_NE(nullptr, screen());
  run_seconds(1.0f);
  EXPECT_EQ(nullptr, screen());
  EXPECT_EQ(4, hud()->relife_request_kind);
  EXPECT_EQ(100, hud()->relife_used);
  EXPECT_NE(BS_REVIVE_WAIT, bm().state);
}

TEST_F(RelifeTest, BattlesWithoutARevive) {
  struct row {
    const char* name;
    int type, vip;
  };
  // The later rows have VIP level 9, which does get an offer in a dungeon, so there it is the
  // battle type that rules the revive out.
  const row rows[] = {
      {"dungeon without VIP revives", 0, 0}, {"arena", 1, 9}, {"group", 2, 9},
      {"endless tower", 4, 9},               {"opening battle", 10, 9},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    doc()->data.own.kernel.vip_level = static_cast<unsigned short>(r.vip);
    doc()->hero_config_id = 14001;
    fighting(r.type);
    ASSERT_TRUE(kill_me());
    // The screen is checked after each frame, so an offer that opened for a moment would be caught
    // too. The limit is the 3 s that until_fallen() allows.
    for (int i = 0; i < 90 && bm().state == BS_REVIVE_WAIT; ++i) {
      frame();
      EXPECT_EQ(nullptr, screen());
    }
    EXPECT_NE(BS_REVIVE_WAIT, bm().state) << "skipped within the figure's fall";
    EXPECT_EQ(std::string::npos, tree().find("CCrelifeUILayer"));
  }
}

TEST_F(RelifeTest, NoTimeLeftActsWithoutAScreen) {
  {
    SCOPED_TRACE("a paid offer gives up");
    doc()->data.own.kernel.vip_level = 9;
    fighting(0);
    ASSERT_TRUE(kill_me());
    // The first argument is the kind of offer, 0 for paid and 1 for waiting, and the second is the
    // time left. With 0 s the HUD acts inside the call.
    hud()->show_relife(0, 0);
    EXPECT_EQ(nullptr, screen());
    EXPECT_EQ(100, hud()->relife_used);
    frame();
    EXPECT_NE(BS_REVIVE_WAIT, bm().state);
  }
  {
    SCOPED_TRACE("a waiting offer of a world-boss fight revives for free");
    fighting(3, 501);
    ASSERT_TRUE(kill_me());
    hud()->show_relife(1, 0);
    EXPECT_EQ(nullptr, screen());
    // No answer() and no frame come before this check: the free revive takes effect within
    // show_relife() itself.
    EXPECT_TRUE(revived());
  }
}

TEST_F(RelifeTest, AWorldBossDeathWaitsForAFreeRevive) {
  doc()->data.own.kernel.vip_level = 0;  // mode 3 offers without VIP revives
  fighting(3, 501);
  ASSERT_TRUE(kill_me());
  until_fallen();
  ASSERT_NE(nullptr, screen());
  EXPECT_EQ(1, hud()->relife_kind);
  // Exact equality holds because until_fallen() stops as soon as the offer exists, before the
  // countdown has lost any time.
  EXPECT_FLOAT_EQ(16.0f, hud()->relife_countdown);
  EXPECT_EQ("Rise now for 20 gold, or wait to rise for free.", label(CCrelifeUILayer::kTagText));
  // The waiting offer replaces the two dungeon buttons with the single alternative one, as there
  // is nothing to give up.
  EXPECT_FALSE(shown(CCrelifeUILayer::kTagRevive));
  EXPECT_FALSE(shown(CCrelifeUILayer::kTagGiveUp));
  EXPECT_TRUE(shown(CCrelifeUILayer::kTagReviveAlt));
  {
    SCOPED_TRACE("a paid revive; the next one costs 20 again");
    engine_test::tap_middle(screen()->getChildByTag(CCrelifeUILayer::kTagReviveAlt));
    answer(0, 1);
    frame();
    ASSERT_TRUE(revived());
    ASSERT_TRUE(kill_me());
    until_fallen();
    ASSERT_NE(nullptr, screen());
    EXPECT_EQ("Rise now for 20 gold, or wait to rise for free.", label(CCrelifeUILayer::kTagText));
  }
  {
    SCOPED_TRACE("the wait running out revives for free");
    // The 16 s wait is bracketed: at 15.5 s the figure is still down, at 16.5 s it is up.
    run_seconds(15.5f);
    EXPECT_FALSE(revived());
    run_seconds(1.0f);
    EXPECT_EQ(nullptr, screen());
    EXPECT_TRUE(revived());
    EXPECT_EQ(1, hud()->relife_request_kind);
  }
}

TEST_F(RelifeTest, ARefusedRevive) {
  {
    SCOPED_TRACE("a dungeon gives up");
    doc()->data.own.kernel.vip_level = 9;
    fighting(0);
    ASSERT_TRUE(kill_me());
    until_fallen();
    engine_test::tap_middle(screen()->getChildByTag(CCrelifeUILayer::kTagRevive));
    // Result 5 is the refusal for lack of gold, and no revive is counted as used.
    answer(5, 0);
    EXPECT_NE(std::string::npos, overlay().find("Not enough gold ingots.")) << overlay();
    frame();
    EXPECT_NE(BS_REVIVE_WAIT, bm().state);
    EXPECT_EQ(nullptr, screen());
  }
  {
    SCOPED_TRACE("a world-boss fight offers again with the time left");
    fighting(3, 501);
    ASSERT_TRUE(kill_me());
    until_fallen();
    run_seconds(4);
    engine_test::tap_middle(screen()->getChildByTag(CCrelifeUILayer::kTagReviveAlt));
    EXPECT_EQ(nullptr, screen());
    // Read after the tap has closed the screen. About 4 of the 16 s are gone, so some 12 s remain;
    // the bounds leave room for single frames.
    const float left = hud()->relife_countdown;
    EXPECT_GT(left, 11.0f);
    EXPECT_LT(left, 12.5f);
    answer(5, 0);
    ASSERT_NE(nullptr, screen());
    // No frame runs between the two readings, so equality shows that the new offer continues the
    // old countdown and does not start again at 16 s.
    EXPECT_FLOAT_EQ(left, hud()->relife_countdown);
    EXPECT_EQ(BS_REVIVE_WAIT, bm().state);
  }
}

TEST_F(RelifeTest, TheSecondReviveScreenLeavesForTheTown) {
  fighting(0);
  auto* second = CCrelifeUILayer2UILayer::create();
  ASSERT_NE(nullptr, second);
  second->doModal(hud(), false, 10);
  frame();
  EXPECT_EQ(0, second->options()->getIndexCheck()) << "the first option is chosen at first";
  engine_test::tap_middle(second->find_item(CCrelifeUILayer2UILayer::kBtnLeave));
  frame();
  engine::Scene* running = engine::Director::instance()->getRunningScene();
  // Leaving puts a scene with the loading layer in place of the battle, so the layer is looked up
  // in the running scene and not under the HUD.
  auto* loading = dynamic_cast<LoadingLayer*>(running->getChildByTag(LoadingLayer::kTag));
  ASSERT_NE(nullptr, loading);
  EXPECT_EQ(1, loading->target()) << "to the town";
}

}  // namespace
