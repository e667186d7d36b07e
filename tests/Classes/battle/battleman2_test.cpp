/*
 * Drives whole battles through their states: start, spawning, the wait for the HUD, the countdown,
 * the fight, and then victory, a walk to the next area or a wait for a revive. Enemies and the own
 * role are killed by sending hp 0 through sync_role_hp, so the outcome does not depend on how a
 * fight goes. Some tests step frame by frame to see a single transition, others use run_until to
 * reach a state and start from there. An event lasts for one frame, so loops have to collect it
 * while they run.
 */
#include "Classes/battle/battleman2.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/Classes/battle/battle_fixture.h"

namespace {

using battle_test::battle_fixture;

class Battle : public ::testing::Test, public battle_fixture {};

TEST_F(Battle, AMapWithOneStepCountsDownFightsAndEndsInVictory) {
  ASSERT_EQ(enter(battle_test::kOneStep, 7), 0);
  EXPECT_EQ(bm.state, BS_STARTED);
  // Called step by step rather than through run_until, because each update makes one transition
  // and sets the event that goes with it.
  bm.update(1.0f / 30);
  EXPECT_EQ(bm.event, BE_SPEED);
  EXPECT_EQ(bm.state, BS_FIRST_STEP);
  bm.update(1.0f / 30);
  EXPECT_EQ(bm.state, BS_SPAWNING);
  EXPECT_EQ(bm.step_index, 0);
  bm.update(1.0f / 30);
  ASSERT_EQ(enemies().size(), 1u) << "one group a frame";
  bm.update(1.0f / 30);
  EXPECT_EQ(bm.state, BS_WAIT_HUD) << "the first step waits for the HUD";
  // This call is what ends the wait; the countdown does not start before it.
  bm.key_enter(0);
  EXPECT_EQ(bm.state, BS_COUNTDOWN);
  ASSERT_TRUE(run_until(BS_FIGHT));
  const int monster = enemies().front();
  bm.sync_role_hp(monster, 0);
  ASSERT_TRUE(run_until(BS_VICTORY));
  EXPECT_EQ(bm.win, 1);
  EXPECT_FLOAT_EQ(bm.speed, 0.1f);
  ASSERT_TRUE(run_until(BS_OVER));
  bool result_event = false;
  for (int i = 0; i < 40 && bm.state == BS_OVER; ++i) {
    // The event is replaced on the next frame, so it is remembered as soon as it shows up once.
    frame();
    result_event = result_event || bm.event == BE_SEND_RESULT;
  }
  EXPECT_TRUE(result_event);
  EXPECT_EQ(bm.state, BS_AFTER_RESULT) << "0.8 s after the end";
}

TEST_F(Battle, TheBossesDeathEndsTheBattleWhileOthersLive) {
  ASSERT_EQ(enter(battle_test::kBossStep, 7), 0);
  ASSERT_TRUE(run_until(BS_FIGHT));
  ASSERT_EQ(enemies().size(), 2u);
  int boss = -1;
  // The boss is found by its flag, so the test does not depend on the order in which the enemies
  // were spawned.
  for (int id : enemies()) {
    if (bm.get_role(id)->flags & ROLE_BOSS) boss = id;
  }
  ASSERT_NE(boss, -1);
  bm.sync_role_hp(boss, 0);
  for (int i = 0; i < 60 && bm.state == BS_FIGHT; ++i) frame();
  EXPECT_EQ(bm.state, BS_VICTORY);
  EXPECT_EQ(bm.win, 1);
  EXPECT_EQ(bm.boss_cfg, 20003);
  EXPECT_EQ(enemies().size(), 1u) << "the plain monster still lives";
}

TEST_F(Battle, TheWalkToTheNextAreaFollowsTheOwnRole) {
  ASSERT_EQ(enter(battle_test::kBossStep, 7), 0);
  ASSERT_TRUE(run_until(BS_FIGHT));
  // The boss flag has to go first: a boss's death would end the battle in victory, and the walk to
  // the second step would not come.
  for (int id : enemies()) bm.get_role(id)->flags &= ~ROLE_BOSS;
  for (int id : enemies()) bm.sync_role_hp(id, 0);
  bool go = false;
  for (int i = 0; i < 30 && bm.state != BS_WALK; ++i) {
    frame();
    go = go || bm.event == BE_SHOW_GO;
  }
  ASSERT_EQ(bm.state, BS_WALK);
  EXPECT_TRUE(go);
  EXPECT_EQ(bm.step_index, 1);
  EXPECT_FLOAT_EQ(bm.area_x0, 960);
  bool hidden = false;
  for (int i = 0; i < 600 && bm.state == BS_WALK; ++i) {
    // Only the own role's walk moves the camera on, so the key is held down until the area is
    // reached.
    bm.keys[KEY_RIGHT] = 1;
    bm.update(1.0f / 30);
    hidden = hidden || bm.event == BE_HIDE_GO;
  }
  EXPECT_EQ(bm.state, BS_WAIT_HUD) << "the camera reached the area";
  EXPECT_TRUE(hidden);
  EXPECT_GE(bm.camera_x, bm.area_x0);
}

TEST_F(Battle, AWipedOutSideWaitsForAReviveOrGivesUp) {
  for (bool revive : {false, true}) {
    SCOPED_TRACE(revive ? "relife" : "skip_relife");
    // Both rounds share one bm, so the second needs a reset before it can enter again.
    bm.reset();
    ASSERT_EQ(enter(battle_test::kOneStep, 7), 0);
    ASSERT_TRUE(run_until(BS_FIGHT));
    // Refused with 1 during the fight, and the state must not change.
    EXPECT_EQ(bm.skip_relife(), 1) << "outside the revive wait";
    EXPECT_EQ(bm.state, BS_FIGHT);
    bm.sync_role_hp(bm.me, 0);
    bool wiped = false;
    for (int i = 0; i < 120 && bm.state != BS_REVIVE_WAIT; ++i) {
      frame();
      wiped = wiped || bm.event == BE_WIPED_OUT;
    }
    ASSERT_EQ(bm.state, BS_REVIVE_WAIT);
    EXPECT_TRUE(wiped);
    EXPECT_EQ(bm.win, 0);
    // The wait begins before the fallen role has been set aside. relife needs that role, so the
    // loop runs on until `kept` is filled.
    for (int i = 0; i < 300 && !bm.kept; ++i) frame();
    EXPECT_EQ(bm.get_role(bm.me), nullptr) << "the own role is kept aside, not among the roles";
    ASSERT_NE(bm.kept, nullptr);
    if (revive) {
      // relife puts the kept role back among the roles and on side 0 with full hp. Its reviving
      // state only shows two frames later.
      bm.relife();
      EXPECT_EQ(bm.state, BS_FIGHT);
      CCRole* own = bm.get_role(bm.me);
      ASSERT_NE(own, nullptr);
      EXPECT_DOUBLE_EQ(own->stats.hp, own->combat.max_hp);
      EXPECT_EQ(bm.sides[0].count(bm.me), 1u);
      frame();
      frame();
      EXPECT_EQ(own->state, MS_REVIVE);
    } else {
      EXPECT_EQ(bm.skip_relife(), 0);
      frame();
      EXPECT_EQ(bm.state, BS_OVER);
    }
  }
}

TEST_F(Battle, RestartInTheReviveWaitLeavesNothingBehind) {
  ASSERT_EQ(enter(battle_test::kOneStep, 7), 0);
  ASSERT_TRUE(run_until(BS_FIGHT));
  bm.sync_role_hp(bm.me, 0);
  ASSERT_TRUE(run_until(BS_REVIVE_WAIT, 200));
  for (int i = 0; i < 300 && !bm.kept; ++i) frame();
  ASSERT_NE(bm.kept, nullptr);
  // At this point the own role exists only in `kept`, so restart has to clear that as well as the
  // roles.
  bm.restart();
  EXPECT_EQ(bm.kept, nullptr);
  ASSERT_NE(bm.get_role(0), nullptr) << "the placeholder again";
  EXPECT_EQ(bm.state, BS_STARTED);
}

TEST_F(Battle, WithoutABattleMapTheFirstSpawningFrameIsADefeat) {
  config_log log;
  EXPECT_EQ(enter(battle_test::kNoSuchStage, 7), 1);
  // The first two updates still go through the start states, although enter returned 1; the third
  // is the spawning frame that finds no map.
  for (int i = 0; i < 3; ++i) bm.update(1.0f / 30);
  EXPECT_EQ(bm.state, BS_OVER);
  EXPECT_EQ(bm.win, 0);
  EXPECT_EQ(bm.result_sound, 19);
  EXPECT_NE(log.text().find("battle map 99999 not loaded"), std::string::npos);
}

TEST_F(Battle, AStepWithSSpawnsThatManyGroupsChosenByTheSeed) {
  std::set<int> configurations;
  for (long seed = 1; seed <= 12; ++seed) {
    bm.reset();
    ASSERT_EQ(enter(battle_test::kChosenElite, seed), 0);
    // Six updates are enough to spawn and reach the HUD wait, so a battle that hangs earlier fails
    // on the next line.
    for (int i = 0; i < 6 && bm.state != BS_WAIT_HUD; ++i) bm.update(1.0f / 30);
    ASSERT_EQ(bm.state, BS_WAIT_HUD);
    ASSERT_EQ(enemies().size(), 1u) << seed;
    const CCRole* elite = bm.get_role(enemies().front());
    configurations.insert(elite->cfg);
    // Both bits of the mask must be set, while other flags are left open.
    EXPECT_EQ(elite->flags & 0x402, 0x402);
    EXPECT_FLOAT_EQ(elite->scale, 1.5f);
    EXPECT_EQ(elite->level, 3) << "no l: the step's level";
    EXPECT_EQ(elite->ai_level, elite->cfg == 20002 ? 5 : 4) << "no a: the map's 4; ig 60 raises it to 5";
    // h is in thousandths of the full hp, so 500 means half.
    EXPECT_DOUBLE_EQ(elite->stats.hp, elite->combat.max_hp / 2) << "h 500";
  }
  EXPECT_EQ(configurations.size(), 2u) << "both groups come up over the seeds";
}

TEST_F(Battle, AWorldBossBattleWithoutWavesStaysSpawning) {
  // Set before enter, so that it already holds when the battle starts.
  bm.no_waves = true;
  ASSERT_EQ(enter(battle_test::kOneStep, 7, 3), 0);
  EXPECT_EQ(bm.mode_switches, MODE_WORLD_BOSS);
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_EQ(bm.state, BS_SPAWNING);
  EXPECT_EQ(bm.step_status, 0);
  EXPECT_TRUE(bm.roles.empty()) << "no placeholder, no waves";
}

TEST_F(Battle, TheStartCountdownEvents) {
  struct Case {
    const char* name;
    float countdown, dt;
    int event, after;  // event of the frame, and of the next frame
  };
  // From 4.1 a step of 0.2 leads to 3.9 and passes 4, and the next, to 3.7, passes nothing. From
  // 2.5 a step of 1.6 leads to 0.9 and gives only the event of the lowest mark passed. A countdown
  // that starts at 1.5 reaches 0.9 too, but goes straight to the end event.
  const Case cases[] = {
      {"passes below 4", 4.1f, 0.2f, BE_COUNTDOWN, 0},
      {"passes below 1 from 2.5 in a long frame", 2.5f, 1.6f, BE_GO_SOUND, BE_COUNTDOWN_END},
      {"starts between 1 and 2", 1.5f, 0.6f, BE_COUNTDOWN_END, BE_COUNTDOWN_END},
      {"nothing crossed", 3.5f, 0.1f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // State and countdown are written directly, so no map is needed and a case does not inherit
    // how the previous one ended.
    bm.state = BS_COUNTDOWN;
    bm.countdown = c.countdown;
    bm.update(c.dt);
    EXPECT_EQ(bm.event, c.event);
    bm.update(c.dt);
    EXPECT_EQ(bm.event, c.after);
  }
}

TEST_F(Battle, TheVictorySlowMotionLadder) {
  ASSERT_EQ(enter(battle_test::kOneStep, 7), 0);
  ASSERT_TRUE(run_until(BS_FIGHT));
  // The victory is set by hand with its timer at 0, so the ladder is measured from a known start.
  bm.state = BS_VICTORY;
  bm.state_timer = 0;
  struct Step {
    float until;
    float speed;
  };
  // The later checks lie 0.1 s past the whole seconds, because a sum of 0.1 steps in float need
  // not land exactly on them.
  const Step steps[] = {{0.9f, 1.0f}, {1.1f, 0.2f}, {2.1f, 0.5f}, {3.1f, 0.7f}, {4.1f, 0.95f}};
  bool finishing_blow = false;
  for (const Step& s : steps) {
    while (bm.state_timer < s.until) {
      bm.update(0.1f);
      finishing_blow = finishing_blow || bm.event == BE_FINISHING_BLOW;
    }
    EXPECT_FLOAT_EQ(bm.speed, s.speed) << s.until;
  }
  EXPECT_TRUE(finishing_blow);
  while (bm.state_timer < 4.55f) bm.update(0.1f);
  // By 4.55 s the own role has been sent into its victory state and input is off, while the battle
  // is not over until the two updates that follow.
  EXPECT_EQ(bm.get_role(bm.me)->next_state, MS_VICTORY);
  EXPECT_TRUE(bm.mode_switches & MODE_NO_INPUT);
  bm.update(0.1f);
  bm.update(0.1f);
  EXPECT_EQ(bm.state, BS_OVER);
  EXPECT_FLOAT_EQ(bm.speed, 1.0f);
}

TEST_F(Battle, CacheDrawsRepeatTheirValuesAndHigherCachesDrawTheGenerator) {
  ASSERT_EQ(enter(battle_test::kOneStep, 7), 0);
  std::vector<int> first;
  // The first round fills the cache, and the second must return the same values in the same order.
  for (int i = 0; i < battleman2::kCacheSize; ++i) first.push_back(bm.get_cache_rand(1));
  for (int i = 0; i < battleman2::kCacheSize; ++i) ASSERT_EQ(bm.get_cache_rand(1), first[static_cast<std::size_t>(i)]);
  const int a = bm.get_cache_rand(4), b = bm.get_cache_rand(4);
  // Two draws may be equal by chance, but the fixed seed 7 makes this result the same on every
  // run.
  EXPECT_NE(a, b);
}

TEST(BattleRand, DrawsTheSequenceOfLrand48) {
  for (long seed : {0L, 1L, 7L, 123456789L, -5L}) {
    battle_rand r;
    r.seed(seed);
    // Both generators start from the same seed and are drawn in step. Zero and a negative seed are
    // included because srand48 takes a signed long.
    srand48(seed);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(r.next(), lrand48()) << seed;
  }
}

}  // namespace
