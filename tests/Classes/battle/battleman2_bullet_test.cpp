/*
 * Loads a small attack configuration of its own, shoots its bullets at roles standing still, and
 * checks on which frames they hit and what a hit does. A shot puts a bullet in bm.bullets;
 * update_atk then tests it against the roles and update_pos carries it on in time, in that order
 * within a frame. The damage tests skip the bullets and call on_calc_atk directly, so the numbers
 * can be followed without any flight. The roles' hp must be large enough that the target survives,
 * except where its death is the point.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Classes/battle/battleman2.h"
#include "tests/Classes/battle/battle_fixture.h"

namespace {

using battle_test::battle_fixture;

// Bullets that stand where they were shot for a second, with one big box:
// 0 hits at once (ck), 1 when its time crosses the interval, 2 waits half a
// second, 3 has a phase of no length and then one of interval 0, 4 has no
// phases at all.
const char* const kBullets =
    "<root>"
    "<move amount='2'><item id='0' c='0' p0='1.0'/><item id='1' c='1' sx='0' p0='1.0'/></move>"
    "<bullet amount='6'>"
    "<item id='0' ck='1'><move><item id='1'/></move><test max='1'>"
    "  <rt><item x0='0' x1='200' y0='-50' y1='200' z0='-50' z1='100'/></rt>"
    "  <one><item dt='1' int='0.25' fdt='0.1' sx='2'/></one></test></item>"
    "<item id='1' ck='0'><move><item id='1'/></move><test max='1'>"
    "  <rt><item x0='0' x1='200' y0='-50' y1='200' z0='-50' z1='100'/></rt>"
    "  <one><item dt='1' int='0.25'/></one></test></item>"
    "<item id='2' ck='1' dl='0.5'><move><item id='1'/></move><test max='5'>"
    "  <rt><item x0='0' x1='200' y0='-50' y1='200' z0='-50' z1='100'/></rt>"
    "  <one><item dt='1' int='0.25'/></one></test></item>"
    "<item id='3' ck='0'><move><item id='1'/></move><test max='1000'>"
    "  <rt><item x0='0' x1='200' y0='-50' y1='200' z0='-50' z1='100'/></rt>"
    "  <one><item dt='0' int='0.1'/><item dt='0.5' int='0' lm='0' lf='0' latk='0'/></one></test></item>"
    "<item id='4' ck='1'><move><item id='1'/></move><test max='5'>"
    "  <rt><item x0='0' x1='200' y0='-50' y1='200' z0='-50' z1='100'/></rt></test></item>"
    "<item id='5' ck='1'><move><item id='1'/></move><test max='5'>"
    "  <rt><item x0='0' x1='200' y0='-50' y1='200' z0='-50' z1='100'/></rt>"
    "  <one><item dt='1' int='0.25' fdt='0.1' sx='2'/></one></test></item>"
    "</bullet>"
    "<atk amount='7'>"
    "<item id='0'><bullet><item id='0'/></bullet></item><item id='1'><bullet><item id='1'/></bullet></item>"
    "<item id='2'><bullet><item id='2'/></bullet></item><item id='3'><bullet><item id='3'/></bullet></item>"
    "<item id='4'><bullet><item id='4'/></bullet></item><item id='5'><bullet><item id='5'/></bullet></item>"
    "</atk>"
    "<general><item id='1' protect='0'><move ix='5' iz='3'/></item></general>"
    "</root>";

class Bullets : public ::testing::Test, public battle_fixture {
 protected:
  void SetUp() override {
    // The configuration has to be in place and reloaded before the roles are added, because their
    // cfg 1 is the general entry at the end of kBullets.
    tree.put_update("etc/atk.xml", kBullets);
    config_::get().reload();
    bm.min_x = 0;
    bm.max_x = 5000;
    bm.max_y = 1000;
    // The target stands 50 in front of the shooter at the same y, well inside the boxes, which
    // reach 200 forward.
    shooter = add(1, 0, 100);
    target = add(2, 1, 150);
  }
  CCRole* add(int id, int side, float x) {
    add_role_param p;
    p.id = id;
    p.cfg = 1;
    p.side = side;
    p.x = x;
    p.y = 200;
    // The two sides face each other, side 0 to the right and side 1 to the left.
    p.face = side == 0 ? 1 : -1;
    bm.add_role(p);
    CCRole* role = bm.get_role(id);
    // With 100000 hp the target outlives the many small hits of these tests, so a death cannot cut
    // a count short.
    role->combat.max_hp = 100000;
    role->combat.atk = 100;
    bm.init_role_statistics(role);
    return role;
  }
  // Frames of the hit test and the flight; the index of each frame with a hit on the target.
  std::vector<int> hit_frames(int frames, float dt) {
    // A frame counts once however many hits fall in it. The index restarts at 0 on each call,
    // while bullets already in flight carry on.
    std::vector<int> hits;
    for (int i = 0; i < frames; ++i) {
      const int before = target->stats.hits_taken;
      bm.update_atk(dt);
      bm.update_pos(dt);
      if (target->stats.hits_taken != before) hits.push_back(i);
    }
    return hits;
  }
  CCRole* shooter = nullptr;
  CCRole* target = nullptr;
};

TEST_F(Bullets, WithCkTheFirstActiveFrameHitsOtherwiseTheIntervalMustPass) {
  // Frames of 0.0625 s add up exactly in binary, so four of them are precisely 0.25. Eight frames
  // cover two intervals, yet a bullet with max 1 may hit on one frame only.
  bm.shoot_bullet(1, 0, 1, 100, -1, 0);
  EXPECT_EQ(hit_frames(8, 0.0625f), std::vector<int>{0});
  bm.shoot_bullet(1, 1, 1, 100, -1, 0);
  EXPECT_EQ(hit_frames(8, 0.0625f), std::vector<int>{3}) << "0.1875 + 0.0625 reaches 0.25";
}

TEST_F(Bullets, TwoTargetsInOneBoxAreBothHitThePushBackIsTakenOnce) {
  // At x 180 the second enemy is 80 in front of the shooter, inside the same box as the target at
  // 150.
  CCRole* second = add(3, 1, 180);
  bm.shoot_bullet(1, 5, 1, 100, -1, 0);
  bm.update_atk(1.0f / 30);
  EXPECT_EQ(target->stats.hits_taken, 1);
  EXPECT_EQ(second->stats.hits_taken, 1);
  const bullet_t* b = bm.bullets[0].front();
  // The bullet's hits and the shooter's combo go up by one for the test that hit, not by one for
  // each target struck. push_x and stop come from sx 2 and fdt 0.1 of the phase.
  EXPECT_EQ(b->hits, 1);
  EXPECT_FLOAT_EQ(b->push_x, 2);
  EXPECT_FLOAT_EQ(b->stop, 0.1f);
  EXPECT_EQ(shooter->stats.combo, 1);
}

TEST_F(Bullets, ADelayedBulletIsCancelledByANewAttack) {
  bm.shoot_bullet(1, 2, 1, 100, -1, 0);
  ASSERT_EQ(bm.bullets[0].size(), 1u);
  // The pointer is read again after the cancel, which relies on a bullet that ended or is fading
  // still being kept for those few frames.
  bullet_t* delayed = bm.bullets[0].front();
  EXPECT_EQ(delayed->state, BULLET_WAITING);
  // After 0.3 s the bullet is still inside its 0.5 s delay. The four frames after the new attack
  // bring the total to 0.7 s, so without the cancel it would have hit by then.
  hit_frames(3, 0.1f);
  bm.shoot_bullet(1, 4, -1, 100, -1, 0);  // facing away, and without phases
  const std::vector<int> hits = hit_frames(4, 0.1f);
  EXPECT_TRUE(hits.empty());
  EXPECT_TRUE(delayed->state == BULLET_ENDED || delayed->state == BULLET_FADING) << delayed->state;
  EXPECT_FALSE(delayed->active);
}

TEST_F(Bullets, AnIntervalOfZeroHitsEveryFrameOfItsPhaseAndTheBulletEnds) {
  bm.shoot_bullet(1, 3, 1, 100, -1, 0);
  int frames = 0;
  // The limit of 300 frames, 10 s, turns a bullet that does not end into a failure instead of an
  // endless loop.
  while (!bm.bullets[0].empty() && frames < 300) {
    bm.update_atk(1.0f / 30);
    bm.update_pos(1.0f / 30);
    ++frames;
  }
  EXPECT_TRUE(bm.bullets[0].empty()) << "the bullet ended and went";
  // A phase of 0.5 s holds 15 frames of 1/30 s. One frame either way is allowed because the summed
  // frame times may round across the phase's ends. The max of 1000 is far too high to be what
  // stops the hits.
  EXPECT_GE(target->stats.hits_taken, 14);
  EXPECT_LE(target->stats.hits_taken, 16) << "hits only inside the 0.5 s phase";
}

TEST_F(Bullets, NoPhasesNoHit) {
  // Bullet 4 has ck 1 and the target in its box, so the missing phases alone are what keeps it
  // from hitting.
  bm.shoot_bullet(1, 4, 1, 100, -1, 0);
  EXPECT_TRUE(hit_frames(10, 1.0f / 30).empty());
}

TEST_F(Bullets, NegativeAndOverflowingIdsShootNothing) {
  config_log log;
  // -1 lies below the range, 7 is the first id past the amount, and 70000 does not fit in 16 bits.
  for (int atk : {-1, 7, 70000}) bm.shoot_bullet(1, atk, 1, 100, -1, 0);
  bm.shoot_bullet(99, 0, 1, 100, -1, 0);  // no such shooter
  EXPECT_TRUE(bm.bullets[0].empty());
  move_t move;
  // The lookups report a refused id by returning 1.
  EXPECT_EQ(bm.select_move_rule(move, shooter, -1, 0), 1);
  EXPECT_EQ(bm.select_control_limit(shooter->control, 70000, 0, 0), 1);
  EXPECT_NE(log.text().find("select_move_rule atk_id id overflow, atk_id -1"), std::string::npos);
}

TEST_F(Bullets, Damage) {
  struct Case {
    const char* name;
    int power, spread, flags;
    double defence, reduction, bonus, crit_damage;
    int attacker_flags, target_flags;
    double damage;
  };
  // Equal power and defence of 4000 halve the blow to 2000. Reduction 30 and spread -10 then leave
  // 1960, while a critical multiplies by 50 / 100 + 2 = 2.5 and gives 5000. The floor of 1 holds
  // for a blow that is worn down by defence and reduction, but not for a remote attacker or a
  // target that takes no damage: those give 0.
  const Case cases[] = {
      {"even", 4000, 0, 0, 4000, 0, 0, 0, 0, 0, 2000},
      {"reduction and spread", 4000, -10, 0, 4000, 30, 0, 0, 0, 0, 1960},
      {"critical", 4000, 0, 1, 4000, 0, 0, 50, 0, 0, 5000},
      {"bonus", 4000, 0, 0, 4000, 0, 25, 0, 0, 0, 2025},
      {"remote attacker", 4000, 0, 0, 4000, 0, 0, 0, ROLE_REMOTE, 0, 0},
      {"target takes none", 4000, 0, 0, 4000, 0, 0, 0, 0, ROLE_NO_DAMAGE, 0},
      {"at least 1", 10, 0, 0, 4000, 100, 0, 0, 0, 0, 1},
      {"negative defence counts as 0", 4000, 0, 0, -4000, 0, 0, 0, 0, 0, 4000},
      {"beyond 32 bits", INT_MAX, 9, 1, 0, 0, 4294967295.0, 4294967295.0, 0, 0,
       // trunc(INT_MAX * (42949672.95 + 2)) + 9 + bonus
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target->combat.def = c.defence;
    target->combat.reduction = c.reduction;
    // The largest row deals about 9.2e16, so 1e18 hp keeps the target alive in every case.
    target->combat.max_hp = 1e18;
    target->flags = c.target_flags;
    shooter->combat.bonus = c.bonus;
    shooter->combat.crit_damage = c.crit_damage;
    shooter->flags = c.attacker_flags;
    // Refills hp from the new max_hp, which makes the cases independent of the damage dealt
    // before.
    bm.init_role_statistics(target);
    // Cleared so that a flag from the previous case cannot satisfy the check below.
    target->hit_flags = 0;
    bm.on_calc_atk(target, shooter, c.flags, c.power, c.spread, 1, -1);
    double expected = c.damage;
    // The 0 in the last row is only a placeholder. The expected value is worked out in double,
    // with the multiplier applied and truncated before spread and bonus are added, since the
    // product is far beyond an int.
    if (c.power == INT_MAX) {
      expected = std::trunc(std::trunc(INT_MAX * (c.crit_damage / 100.0 + 2)) + 9) + c.bonus;
    }
    EXPECT_DOUBLE_EQ(target->stats.last_damage, expected);
    EXPECT_DOUBLE_EQ(target->stats.hp, 1e18 - expected);
    EXPECT_EQ(target->hit_flags & (HIT_CRITICAL | HIT_NORMAL), c.flags ? HIT_CRITICAL : HIT_NORMAL);
  }
  // Flag value 2 is a miss: hp stays untouched and HIT_MISS must be the only flag set, which is
  // why the whole field is compared without a mask.
  target->hit_flags = 0;
  const double hp = target->stats.hp;
  bm.on_calc_atk(target, shooter, 2, 4000, 0, 1, -1);
  EXPECT_DOUBLE_EQ(target->stats.hp, hp) << "a miss";
  EXPECT_EQ(target->hit_flags, HIT_MISS);
}

TEST_F(Bullets, TheKillingBlowKnocksTheTargetOnce) {
  target->combat.def = 0;
  target->stats.hp = 50;
  // A blow of 4000 meets 50 hp, and hp stops at 0 instead of going below. No bullet is involved,
  // so the push of 15 and the lift of 50 come from the killing blow itself.
  bm.on_calc_atk(target, shooter, 0, 4000, 0, -1, -1);
  EXPECT_DOUBLE_EQ(target->stats.hp, 0);
  EXPECT_EQ(target->next_state, MS_AIR);
  EXPECT_FLOAT_EQ(target->control.knock_x, -15);
  EXPECT_FLOAT_EQ(target->control.knock_up, 50);
  EXPECT_TRUE(bm.sync_due);
}

}  // namespace
