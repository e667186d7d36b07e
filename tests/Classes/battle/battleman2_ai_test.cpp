/*
 * Checks how computer-driven roles pick their enemy, their attack and their goal, and who may
 * drive them. Roles are placed by hand in an open field and single decision functions are called
 * directly, without running frames, so a result depends on the state written just before the call.
 * The hate slots, the chosen attack and the goal live on the role and carry over from one call to
 * the next within a test. Where a choice is drawn at random, a loop repeats it and the check
 * covers what must hold for the draws.
 */
#include <gtest/gtest.h>

#include "Classes/battle/battle_ai_tables.h"
#include "Classes/battle/battleman2.h"
#include "tests/Classes/battle/battle_fixture.h"

namespace {

using battle_test::battle_fixture;

class Ai : public ::testing::Test, public battle_fixture {
 protected:
  void SetUp() override {
    bm.min_x = 0;
    bm.max_x = 5000;
    bm.max_y = 1000;
  }
  // The combat values are written after add_role and before init_role_statistics, because that
  // call fills the current hp from max_hp.
  CCRole* add(int id, int side, float x, unsigned uid = 0, int general = 0, int flags = 0, int cfg = 14011) {
    add_role_param p;
    p.id = id;
    p.cfg = cfg;
    p.side = side;
    p.x = x;
    p.y = 200;
    p.uid = uid;
    p.general = general;
    p.flags = flags;
    p.ai_level = 6;
    bm.add_role(p);
    CCRole* role = bm.get_role(id);
    role->combat.max_hp = 1000;
    bm.init_role_statistics(role);
    return role;
  }
  // Writes the slots in their stored order, each followed by a space, so the expected strings need
  // the trailing space too.
  static std::string slots(const CCRole* r) {
    std::string text;
    for (const hate_slot& h : r->hate) text += std::to_string(h.id) + ":" + std::to_string(h.value) + " ";
    return text;
  }
};

TEST_F(Ai, HateIsCappedAtThreeAndTheHighestLeads) {
  CCRole* r = add(1, 0, 0);
  add(10, 1, 500);  // far
  add(11, 1, 100);  // nearest
  struct Step {
    int target, amount;
    const char* slots;
  };
  // The rows run on one role without a reset, so each starts from the slots the row before left.
  // Adding 2 to 10's 2 would give 4 and stops at 3; 11 goes from 1 to 3 the same way; taking 3
  // from 10's 3 gives 0 and empties its slot.
  const Step steps[] = {
      {10, 2, "10:2 -1:0 11:1 "},   // the nearest fills slot 1, then the order moves 10 up
      {10, 2, "10:3 11:1 -1:0 "},   // capped
      {11, 3, "11:3 10:3 -1:0 "},   // at least slot 0: moves up
      {12, -5, "10:3 11:3 -1:0 "},  // a new id at 0 or below stays out; equal values trade places
      {10, -3, "11:3 -1:0 -1:0 "},  // emptied; the nearest is already in slot 0
      {-1, 5, "11:3 -1:0 -1:0 "},   // none
  };
  for (const Step& s : steps) {
    bm.add_ai_hate(r, s.target, s.amount);
    EXPECT_EQ(slots(r), s.slots) << s.target << " " << s.amount;
  }
}

TEST_F(Ai, TheNearestEnemyIsTheFirstByIdOnATieAndMustLive) {
  CCRole* r = add(1, 0, 300);
  // 21 and 20 both stand 100 away from x 300, and 21 is added first, so the order of adding cannot
  // explain why 20 wins. 22 is only 50 away but has no hp left.
  add(21, 1, 400);
  add(20, 1, 200);
  add(22, 1, 350)->stats.hp = 0;
  EXPECT_EQ(bm.get_enemy_nearest(r)->id, 20);
  // Clearing alive is enough to drop 20, although its hp is still full.
  bm.get_role(20)->alive = 0;
  EXPECT_EQ(bm.get_enemy_nearest(r)->id, 21);
}

TEST_F(Ai, TheSwitchesSetEachKindOfRole) {
  add(0, 0, 100, 500);                            // the own figure
  add(1, 1, 100);                                 // a monster
  add(2, 0, 100, 600, 3);                         // another player's general
  add(3, 0, 100, 600);                            // another player's figure
  add(4, 1, 100, 700, 0, ROLE_HOSTED);            // a hosted figure
  bm.set_me(0);
  struct Case {
    const char* name;
    int group_word;
    bool on;
    int levels[5];
  };
  // levels is indexed by role id. The rows reuse the same five roles, so a switch must also
  // replace the level the previous row left: the monster goes 6, 0, -1, 6.
  const Case cases[] = {
      {"on", 0, true, {10, 6, 6, -1, 9}},
      {"off", 0, false, {10, 0, 0, -1, -1}},
      {"group, not master", GROUP_BATTLE, true, {10, -1, -1, -1, 9}},
      {"group master", GROUP_BATTLE | GROUP_AI_MASTER, true, {10, 6, 6, -1, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bm.group_word = c.group_word;
    bm.switch_enemy_ai(c.on);
    for (int id = 0; id < 5; ++id) EXPECT_EQ(bm.get_role(id)->ai_level, c.levels[id]) << id;
  }
  // Roles 2 and 3 share uid 600; only role 3, with general 0, is the figure that gets hosted. It
  // enters this call with level -1 from the last row.
  bm.deposit_role(600, false);
  EXPECT_EQ(bm.get_role(3)->ai_level, 6);
  EXPECT_TRUE(bm.get_role(3)->flags & ROLE_HOSTED);
  EXPECT_FALSE(bm.get_role(2)->flags & ROLE_HOSTED) << "a general is not the player's figure";
  bm.deposit_role(600, true);
  EXPECT_EQ(bm.get_role(3)->ai_level, -1);
  EXPECT_FALSE(bm.get_role(3)->flags & ROLE_HOSTED);
}

TEST_F(Ai, WithoutMpForItsChoiceTheRoleUsesTheNormalAttack) {
  ASSERT_EQ(enter(battle_test::kOneStep, 11), 0);
  CCRole* r = add(1, 1, 100, 0, 0, 0, 14001);  // a chain and five skills
  for (skill_slot& s : r->skills) s.power = 1;
  int skills_with_mp = 0;
  // The choice varies between calls, so it is repeated 300 times. MP is set before both calls,
  // first to 200 and then to 0, to compare the two situations on the same role.
  for (int i = 0; i < 300; ++i) {
    r->stats.mp = 200;
    bm.select_ai_atk(r);
    if (r->chosen >= 5) ++skills_with_mp;
    r->stats.mp = 0;
    bm.select_ai_atk(r);
    EXPECT_LT(r->chosen, 5) << "no skill without MP";
    if (r->chosen == 0) {
      EXPECT_EQ(r->chosen_kind, 4);
    }
  }
  // Without this check the loop would also pass if no skill were ever chosen, even with full MP.
  EXPECT_GT(skills_with_mp, 0);
}

TEST_F(Ai, TheOpeningBattleCyclesItsAttacksOverTheProgramRun) {
  ASSERT_EQ(enter(battle_test::kOneStep, 11, 10), 0);
  CCRole* hero = add(1, 0, 100, 0, 0, 0, 14503);      // five skills
  CCRole* bandit = add(2, 1, 300, 0, 0, 0, 20001);    // none
  std::vector<int> hero_slots, bandit_slots;
  // Hero and bandit take turns, so the hero is asked on counts 0, 2 and 4 and gets slots 0, 6 and
  // 8. A counter per role would have given it three neighbouring steps of the cycle instead.
  for (int i = 0; i < 6; ++i) {
    bm.select_ai_atk(i % 2 ? bandit : hero);
    (i % 2 ? bandit_slots : hero_slots).push_back((i % 2 ? bandit : hero)->chosen);
  }
  EXPECT_EQ(hero_slots, (std::vector<int>{0, 6, 8})) << "one counter for every role";
  EXPECT_EQ(bandit_slots, (std::vector<int>{0, 0, 0})) << "a missing skill gives slot 0";
  // The counter belongs to the class and not to bm, so it is reset through a static call.
  battleman2::reset_opening_cycle();
  bm.select_ai_atk(hero);
  EXPECT_EQ(hero->chosen, 0);
}

TEST_F(Ai, LevelsBeyondTheTablesAndAnAiOfFiveStayInside) {
  EXPECT_EQ(ai_row(12), 12);
  EXPECT_EQ(ai_row(40), 12);
  ASSERT_EQ(enter(battle_test::kOneStep, 3), 0);
  CCRole* r = add(1, 1, 600, 0, 0, 0, 14016);  // ai 5
  add(2, 0, 100);
  r->ai_level = 40;
  // State and flag are written again before every pass, so refresh_ai_step starts from a pending
  // reposition each time. Level 40 must read table row 12, the last one.
  for (int i = 0; i < 200; ++i) {
    r->ai_state = AI_REPOSITION;
    r->reposition = true;
    bm.refresh_ai_step(r);
    bm.refresh_ai_target(r);
  }
  EXPECT_GE(r->goal_x, bm.min_x);
  EXPECT_LE(r->goal_x, bm.max_x);
}

TEST_F(Ai, ReceivedItemsDriveOnlySampleDrivenRolesAndBadOnesAreRefused) {
  CCRole* r = add(5, 1, 600);
  r->ai_level = -1;
  bm.group_word = GROUP_BATTLE | GROUP_APPLY_SAMPLES;
  // For an approach the two numbers are the goal's x and y. The turn travels as a byte, so 0xff
  // has to come back as -1.
  const role_sync_item move{5, 800, 250, 0xff, AI_APPROACH};
  bm.sync_ai1(&move);
  EXPECT_FLOAT_EQ(r->goal_x, 800);
  EXPECT_FLOAT_EQ(r->goal_y, 250);
  EXPECT_EQ(r->turn_request, -1);
  EXPECT_FLOAT_EQ(r->ai_move_timer, 1.0f);
  config_log log;
  // The numbers of an attack are a slot and a kind. Slot 10, kind 15 and slot 0xffff are out of
  // range, and a refused item must leave chosen at -1.
  for (const role_sync_item& bad : {role_sync_item{5, 10, 4, 1, AI_ATTACK}, role_sync_item{5, 2, 15, 1, AI_ATTACK},
                                    role_sync_item{5, 0xffff, 4, 1, AI_ATTACK}}) {
    bm.sync_ai1(&bad);
    EXPECT_EQ(r->chosen, -1);
  }
  EXPECT_NE(log.text().find("refused"), std::string::npos);
  const role_sync_item attack{5, 6, 7, 1, AI_ATTACK};
  bm.sync_ai1(&attack);
  EXPECT_EQ(r->chosen, 6);
  EXPECT_EQ(r->next_kind, 7);
  // Any level other than -1 here means the role decides for itself, so the goal keeps the 800 of
  // the first item.
  r->ai_level = 6;
  const role_sync_item other{5, 100, 100, 0, AI_APPROACH};
  bm.sync_ai1(&other);
  EXPECT_FLOAT_EQ(r->goal_x, 800) << "a role that decides itself ignores items";
}

}  // namespace
