/*
 * Fights whole battles from a seed and compares their frame-by-frame traces, to show that the
 * course of a battle depends on its seed and not on other users of the C library's random
 * generator. Each fight builds its own fixture, runs until the result state or the frame limit,
 * and returns the trace with the outcome. The trace is plain text, so any difference in state,
 * position, hp or MP that survives its rounding shows up as unequal strings.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Classes/battle/battleman2.h"
#include "tests/Classes/battle/battle_fixture.h"

namespace {

using battle_test::battle_fixture;

// final_state tells a finished battle from one that merely ran into the frame limit.
struct run_result {
  std::string trace;
  int win;
  int final_state;
  int frames;
};

// A battle of the sample's first stage fought by the AI on both sides: the
// own role on auto-fight with a general beside it. Between frames, other code
// may draw from the C library's generator (`foreign_draws` a frame).
run_result fight(long seed, int foreign_draws) {
  battle_fixture f;
  EXPECT_EQ(f.enter(battle_test::kSampleStage, seed), 0);
  add_role_param general;
  general.id = 1;
  general.uid = 10001;
  general.general = 3;
  general.cfg = 14011;
  general.side = 0;
  general.ai_level = 8;
  general.x = 200;
  general.y = 220;
  f.bm.add_role(general);
  CCRole* g = f.bm.get_role(1);
  // Set before init_role_statistics, which fills the general's hp from max_hp.
  g->combat.max_hp = 5000;
  g->combat.atk = 400;
  f.bm.init_role_statistics(g);
  f.bm.switch_ai();
  run_result r{};
  char line[160];
  for (r.frames = 0; r.frames < 6000 && f.bm.state != BS_AFTER_RESULT; ++r.frames) {
    for (int i = 0; i < foreign_draws; ++i) lrand48();
    f.frame();
    std::snprintf(line, sizeof line, "%d %d %d|", f.bm.state, f.bm.event, f.bm.step_index);
    r.trace += line;
    for (const auto& [id, role] : f.bm.roles) {
      std::snprintf(line, sizeof line, "%d:%.3f,%.3f,%.3f,%.0f,%.2f;", id, role->x, role->y, role->z, role->stats.hp,
                    role->stats.mp);
      r.trace += line;
    }
    r.trace += '\n';
  }
  r.win = f.bm.win;
  r.final_state = f.bm.state;
  return r;
}

TEST(BattleReplay, OneSeedOneBattleAnotherSeedAnotherAndForeignDrawsChangeNothing) {
  // The two runs leave the library's generator in different states, from seeds 1 and 99, and the
  // second run also draws from it three times a frame.
  srand48(1);
  const run_result first = fight(42, 0);
  srand48(99);
  const run_result again = fight(42, 3);
  EXPECT_EQ(first.final_state, BS_AFTER_RESULT) << "the battle ends within the frames";
  EXPECT_EQ(first.win, 1);
  EXPECT_EQ(first.frames, again.frames);
  EXPECT_EQ(first.win, again.win);
  // Comparing inside EXPECT_TRUE keeps a failure from printing both traces, which can run to
  // thousands of lines.
  EXPECT_TRUE(first.trace == again.trace) << "the per-frame traces differ";
  const run_result other = fight(43, 0);
  EXPECT_FALSE(first.trace == other.trace) << "another seed, another battle";
}

}  // namespace
