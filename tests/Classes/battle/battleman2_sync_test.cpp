/*
 * Checks what the client reports about a battle and how it takes hp values sent by the server.
 * Samples of movement and attacks collect in bm.sync_body, and update_net decides when they leave;
 * the fixture keeps each sent message in `posts`, where the tests decode it again. A send also
 * carries hp and damage of roles, continuing from where the previous one stopped.
 */
#include <gtest/gtest.h>

#include <set>

#include "Classes/battle/battleman2.h"
#include "tests/Classes/battle/battle_fixture.h"

namespace {

using battle_test::battle_fixture;

// What the server would read: the envelope's payload through the protocol's own decoder.
CGIGameSyncRequest decoded(const battle_test::posted& p) {
  CGIGameSyncRequest body;
  EXPECT_EQ(body.decode(p.payload.data(), static_cast<unsigned>(p.payload.size())), 0);
  return body;
}

class Sync : public ::testing::Test, public battle_fixture {
 protected:
  void SetUp() override {
    bm.set_mode(2);
    bm.min_x = 0;
    bm.max_x = 5000;
    bm.max_y = 1000;
  }
  CCRole* add(int id, int side, float x) {
    add_role_param p;
    p.id = id;
    p.cfg = 20001;
    p.side = side;
    p.x = x;
    p.y = 200;
    p.ai_level = 6;
    bm.add_role(p);
    CCRole* role = bm.get_role(id);
    role->combat.max_hp = 1000;
    bm.init_role_statistics(role);
    return role;
  }
};

TEST_F(Sync, OwnMovementAndAttacksGoOutAsNumberedSamples) {
  CCRole* own = add(1, 0, 300);
  bm.set_me(1);
  bm.keys[KEY_RIGHT] = 1;
  bm.process_input(1.0f / 30);
  bm.update_net(0.02f);
  EXPECT_TRUE(posts.empty()) << "not 0.03 s since the last send";
  // The two calls add up to 0.04 s, which passes the 0.03 s a movement sample has to wait.
  bm.update_net(0.02f);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].id, 0x2058);
  EXPECT_EQ(posts[0].channel, 1);
  EXPECT_EQ(posts[0].sub_type, 1u);
  CGIGameSyncRequest first = decoded(posts[0]);
  EXPECT_EQ(first.sequence, 1u);
  ASSERT_EQ(first.role_count, 1);
  EXPECT_EQ(first.roles[0].half1, 1);
  EXPECT_EQ(first.roles[0].half2, 300);
  EXPECT_EQ(first.roles[0].byte1, 1) << "the move request";
  EXPECT_EQ(first.roles[0].byte2, 0) << "a position";
  ASSERT_EQ(first.hurt_count, 1);
  // The hurt entry carries the role's current hp, here the full 1000.
  EXPECT_EQ(first.hurts[0].word2, 1000u);
  bm.keys[KEY_RIGHT] = 0;
  own->face = -1;
  bm.sync_me_atk(12);
  // No time has passed since the last send, so it is the attack that makes this message leave.
  bm.update_net(0.0f);
  ASSERT_EQ(posts.size(), 2u) << "an attack goes out at once";
  CGIGameSyncRequest second = decoded(posts[1]);
  EXPECT_EQ(second.sequence, 2u);
  EXPECT_EQ(second.roles[0].half3, 12);
  // The facing of -1 travels as the byte 0xff, and byte2 is 2 for an attack where a position has
  // 0.
  EXPECT_EQ(second.roles[0].byte1, 0xff);
  EXPECT_EQ(second.roles[0].byte2, 2);
  bm.update_net(1.0f);
  EXPECT_EQ(posts.size(), 2u) << "nothing appended, nothing sent";
}

TEST_F(Sync, AtMostSixtyFourItemsAndSeventyRolesOverSeveralSends) {
  bm.group_word = GROUP_BATTLE | GROUP_AI_MASTER;
  for (int id = 1; id <= 70; ++id) {
    CCRole* r = add(id, id % 2, 100.0f + id);
    // Damage equal to the id lets each reported entry be checked against its own role.
    r->stats.damage_taken = id;
  }
  for (auto& [id, role] : bm.roles) bm.sync_ai0(role);
  EXPECT_EQ(bm.sync_body.role_count, 64) << "items beyond 64 are not appended";
  bm.update_net(0.1f);
  // The first send emptied the body, so the roles can be appended again for the second.
  for (auto& [id, role] : bm.roles) bm.sync_ai0(role);
  bm.update_net(0.1f);
  ASSERT_EQ(posts.size(), 2u);
  std::set<int> reported;
  for (const auto& p : posts) {
    CGIGameSyncRequest body = decoded(p);
    EXPECT_LE(body.role_count, 64);
    EXPECT_EQ(body.hurt_count, 64);
    for (int i = 0; i < body.hurt_count; ++i) {
      reported.insert(body.hurts[i].half1);
      // Only the first message must show the damage as set. Reporting puts it back to 0, and the
      // second message, after the 6 roles left over, repeats 58 that were already reported.
      if (p.payload == posts[0].payload) {
        EXPECT_EQ(body.hurts[i].word3, body.hurts[i].half1) << "damage taken";
      }
    }
  }
  EXPECT_EQ(reported.size(), 70u) << "the second send goes on where the first stopped";
  EXPECT_DOUBLE_EQ(bm.get_role(1)->stats.damage_taken, 0) << "reported damage restarts at 0";
}

TEST_F(Sync, ServerHpValues) {
  CCRole* r = add(3, 1, 400);
  bm.sync_role_hp_dlt(3, 300);
  EXPECT_DOUBLE_EQ(r->stats.hp, 700);
  // Taking 5000 from the remaining 700 stops at 0.
  bm.sync_role_hp_dlt(3, 5000);
  EXPECT_DOUBLE_EQ(r->stats.hp, 0);
  EXPECT_EQ(r->alive, 2) << "killed by the server's value";
  // alive 2 is a death still to be carried out. This update starts the fall, sets alive to 0 and
  // takes the role off its side.
  bm.update_dt(1.0f / 30);
  EXPECT_EQ(r->next_state, MS_AIR) << "it falls first";
  EXPECT_EQ(r->alive, 0);
  EXPECT_TRUE(bm.sides[1].empty());
  // The role has left its side but is still among the roles, so damage reported for it is counted.
  bm.sync_role_hurt(3, 1234);
  EXPECT_DOUBLE_EQ(r->stats.damage_dealt, 1234);
}

}  // namespace
