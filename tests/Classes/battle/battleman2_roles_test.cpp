/*
 * Checks how roles are created, filled with server values, timed, thrown, moved and removed. Most
 * tests place a role by hand, write its timers or control values, run one or more update passes,
 * and read the role again. A pass counts the timers down in update_dt, tests attacks in update_atk
 * and moves the roles in update_pos. Expected times are therefore in whole frames of 1/30 s, often
 * one frame less than the configured length because the pass that is being looked at has already
 * counted.
 */
#include <gtest/gtest.h>

#include "Classes/battle/battleman2.h"
#include "Classes/protocol/records_player.h"
#include "tests/Classes/battle/battle_fixture.h"

namespace {

using battle_test::battle_fixture;

constexpr float kFrame = 1.0f / 30;

// Roles placed by hand in an open field, driven one pass at a time.
class Roles : public ::testing::Test, public battle_fixture {
 protected:
  void SetUp() override {
    bm.min_x = 0;
    bm.max_x = 5000;
    bm.min_y = 0;
    bm.max_y = 1000;
  }
  CCRole* add(int id, int cfg, int side, float x, int ai_level = 0) {
    add_role_param p;
    p.id = id;
    p.cfg = cfg;
    p.side = side;
    p.x = x;
    p.y = 200;
    p.ai_level = ai_level;
    p.face = side == 0 ? 1 : -1;
    // A refused role is reported as nullptr, and no role is looked up or changed.
    if (bm.add_role(p) != 0) return nullptr;
    CCRole* role = bm.get_role(id);
    role->combat.max_hp = 1000;
    bm.init_role_statistics(role);
    return role;
  }
  // Keeps the order in which a frame runs: timers first, then hits, then movement.
  void pass() {
    bm.update_dt(kFrame);
    bm.update_atk(kFrame);
    bm.update_pos(kFrame);
  }
};

TEST_F(Roles, AddingARole) {
  EXPECT_EQ(add(1, 77777, 0, 100), nullptr) << "no general entry";
  EXPECT_TRUE(bm.roles.empty());
  CCRole* a = add(1, 20001, 1, 100, 3);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->ai_level, 3) << "ig 40 keeps the level";
  // The second call changes cfg, position and level but keeps the object, so a pointer taken from
  // the first call stays usable.
  CCRole* b = add(1, 20002, 1, 300, 3);
  EXPECT_EQ(b, a) << "the same id is updated in place";
  EXPECT_EQ(bm.roles.size(), 1u);
  EXPECT_EQ(b->cfg, 20002);
  EXPECT_FLOAT_EQ(b->x, 300);
  EXPECT_EQ(b->ai_level, 5) << "ig 60 raises level 3 to 5";
  EXPECT_EQ(bm.get_role_group(1), 1);
  EXPECT_FLOAT_EQ(b->stats.mp, 200);
}

TEST_F(Roles, CombatValuesFromTheServer) {
  ASSERT_NE(add(7, 14001, 0, 100), nullptr);
  // Zeroes every field, so only the ones written below carry a value.
  game_role_info info{};
  info.half1 = 7;
  info.half3 = 12;
  info.half5 = 3;
  info.half6 = 4;
  info.word1 = 555;
  info.word2 = 14001;
  // As a signed 32-bit number this would turn into -294967296, so it must go into the double
  // unchanged from the unsigned field.
  info.word5 = 4000000000u;  // beyond the int range
  info.word6 = 900;
  info.word7 = 400;
  info.list1[2] = 1500;
  info.list2[2] = 6500;
  bm.set_comat_info(&info);
  CCRole* role = bm.get_role(7);
  EXPECT_DOUBLE_EQ(role->combat.max_hp, 4000000000.0);
  EXPECT_DOUBLE_EQ(role->stats.hp, 4000000000.0);
  EXPECT_DOUBLE_EQ(role->combat.atk, 900);
  EXPECT_EQ(role->level, 12);
  EXPECT_EQ(role->weapon, 3);
  EXPECT_EQ(role->glow, 4);
  // The skill lists arrive in thousandths: 6500 becomes a cooldown of 6.5 and 1500 a power of 1.5.
  EXPECT_FLOAT_EQ(role->skills[2].cd, 6.5f);
  EXPECT_FLOAT_EQ(role->skills[2].power, 1.5f);
  info.half1 = 8;
  bm.set_comat_info(&info);  // no such role: nothing
  bm.set_comat_info(nullptr);
  EXPECT_EQ(bm.get_role(8), nullptr);
}

TEST_F(Roles, MpGrowsEveryTwelfthOfASecondAndStopsAt200) {
  struct Case {
    const char* name;
    int flags;
    float start;
    int frames;
    float expected;
  };
  // 1/30 s frames: a tick on frames 4, 8, 12 (0.12 s each, at most one a frame).
  const Case cases[] = {
      {"idle", 0, 100, 4, 100.5f},
      {"attacked", 1, 100, 4, 101.2f},
      {"was hit", 2, 100, 4, 104.1f},
      {"both", 3, 100, 4, 104.8f},
      {"capped", 3, 199, 4, 200},
      {"no tick yet", 2, 100, 3, 100},
  };
  // A tick gives 0.5, plus 0.7 after an attack and 3.6 after being hit, so both together give 4.8.
  // From 199 that would reach 203.8 and is cut to 200. Three frames are only 0.1 s, short of the
  // first tick at 0.12 s.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Adding id 1 again updates the same role in place, so MP and its timer are set by hand to
    // start the case afresh.
    CCRole* role = add(1, 14001, 0, 100);
    role->stats.mp = c.start;
    role->stats.mp_timer = 0;
    for (int i = 0; i < c.frames; ++i) {
      // Written before each frame, so that the flags are present on whichever frame the tick
      // falls.
      role->stats.mp_flags = c.flags;
      bm.update_dt(kFrame);
    }
    EXPECT_NEAR(role->stats.mp, c.expected, 1e-4);
  }
}

TEST_F(Roles, LandingAfterAKnockLiesTheRoleDownThenItStandsProtected) {
  CCRole* role = add(1, 14001, 0, 400);  // down 1.0, protect 1.5
  CCRole* hitter = add(2, 20001, 1, 300);
  atk_one knock;
  knock.fdt = 0.3f;
  knock.fy = 20;
  knock.fx = 4;
  knock.sflag = 1;
  bm.on_atk_limit_role(role, hitter, knock, 1);
  int frames = 0;
  bool rose = false;
  // The lying state is only reached by coming down, so `rose` records that the role really left
  // the ground first.
  while (role->state != MS_LYING && frames < 200) {
    pass();
    ++frames;
    rose = rose || role->z > 0;
    if (role->state == MS_AIR && role->z > 0) {
      // The hold must still be the full 0.3 here: it does not count down during the flight,
      // however long that lasts.
      EXPECT_FLOAT_EQ(role->control.atk_lock, 0.3f) << "held while in the air";
    }
  }
  ASSERT_TRUE(rose);
  ASSERT_EQ(role->state, MS_LYING) << frames;
  const general_atk* e = role->entry;
  EXPECT_FLOAT_EQ(role->z, 0);
  // The lying frame comes one pass after the landing: one frame of timers off.
  struct Lock {
    const char* name;
    float value, expected;
  };
  // The values are copied now, since later passes change them. With down 1.0 and a knock of 0.3,
  // attack, move and face are locked for 1.3 s, while the action lock covers `down` alone.
  const Lock locks[] = {
      {"action", role->control.action_lock, e->down},
      {"attack", role->control.atk_lock, e->down + 0.3f},
      {"move", role->control.move_lock, e->down + 0.3f},
      {"face", role->control.face_lock, e->down + 0.3f},
      {"turn", role->control.turn_lock, kFrame},  // 0, counted down to 0
      {"protect", role->control.protect, e->protect},
  };
  for (const Lock& l : locks) EXPECT_NEAR(l.value, l.expected - kFrame, 1e-5) << l.name;
  EXPECT_FLOAT_EQ(role->control.slow_x, 1);
  EXPECT_EQ(role->sound, e->fs);
  // Standing up after `down`, still protected; the protection ends at `protect`.
  int stand = -1, end = -1;
  // `stand` keeps the last pass that showed the flag, so a flag that stayed set would push it well
  // past 30. With one frame already counted, 30 frames of `down` become 29 and 45 frames of
  // `protect` become 44.
  for (int i = 1; i <= 60 && end < 0; ++i) {
    pass();
    if (role->hit_flags & HIT_STAND_UP) stand = i;
    if (role->hit_flags & HIT_PROTECT_ENDED) end = i;
  }
  EXPECT_NEAR(stand, 29, 1) << "protect passes protect - down after 1.0 s";
  EXPECT_NEAR(end, 44, 1) << "and reaches 0 after 1.5 s";
  EXPECT_FLOAT_EQ(role->control.protect, 0);
}

TEST_F(Roles, GravityIsGentlerNearTheTopOfAFlight) {
  struct Case {
    float z, up, after;
  };
  // g 5: halved at 250 and below; above, divided by 5 under 5 and by 3 from 5.
  const Case cases[] = {
      {250, 5, 2.5f}, {251, 5, 5 - 5.0f / 3}, {251, 4, 3}, {100, 8, 3}, {400, 7.5f, 2.5f},
  };
  CCRole* role = add(1, 20001, 1, 400);
  // The slow rises lose less: 5 - 2.5 = 2.5 at height 250, 5 - 5/3 just above it, and 4 - 1 = 3.
  // The last two rows climb at 8 and 7.5 and lose the full 5, one at a low height and one at a
  // high one.
  for (const Case& c : cases) {
    role->z = c.z;
    role->control.knock_up = c.up;
    // Lock and state are set again for each case, so that what the previous step did to the role
    // does not carry over.
    role->control.action_lock = 0;
    role->state = MS_AIR;
    bm._update_role_pos(kFrame, role);
    EXPECT_NEAR(role->control.knock_up, c.after, 1e-5) << c.z << " " << c.up;
  }
}

TEST_F(Roles, AFixedPushSlowsTheWalkInsteadOfMovingTheRole) {
  CCRole* role = add(1, 14001, 0, 400);  // ix 6
  role->control.knock_time = 1;
  role->control.knock_kind = 4;
  role->control.knock_x = 0.5f;
  role->control.knock_up = 0;
  role->req_x = 1;
  bm._update_role_pos(kFrame, role);
  // The push value acts as a factor on the step: 6 * 0.5 = 3, added to 400.
  EXPECT_FLOAT_EQ(role->x, 403) << "half the walking speed";
}

TEST_F(Roles, ARemovedRoleShowsStateTenForOneFrameThenGoes) {
  add(1, 20001, 1, 400);
  // The side forgets the role at once, but the role itself stays for one more update. A pointer to
  // it must not be kept beyond the second update_dt.
  bm.remove_role(1);
  EXPECT_TRUE(bm.sides[1].empty());
  bm.update_dt(kFrame);
  ASSERT_NE(bm.get_role(1), nullptr);
  EXPECT_EQ(bm.get_role(1)->next_state, MS_REMOVE);
  bm.update_dt(kFrame);
  EXPECT_EQ(bm.get_role(1), nullptr);
}

TEST_F(Roles, TheCameraNeverShowsPastTheAreaEnd) {
  ASSERT_EQ(enter(battle_test::kOneStep, 7), 0);
  ASSERT_TRUE(run_until(BS_FIGHT));
  // With the enemies' AI off, their decisions do not interfere with the long walk to the right.
  bm.enable_enemy_ai(false);
  for (int i = 0; i < 600; ++i) {
    bm.keys[KEY_RIGHT] = 1;
    frame();
    // Checked on every frame, since an overshoot could be corrected again before the end. The
    // small margin allows for float rounding.
    ASSERT_LE(bm.camera_x + bm.screen_width, bm.area_x1 + 1e-3) << i;
  }
  // A camera that stayed at 0 would pass the check in the loop as well, so it must be shown to
  // have moved.
  EXPECT_GT(bm.camera_x, 0) << "the camera followed";
  EXPECT_LE(bm.get_role(bm.me)->x, bm.max_x);
}

}  // namespace
