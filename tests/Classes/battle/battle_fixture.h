#pragma once
// What the battle's tests share: the sample data laid out as an app package
// with a few fixture maps of its own, the configuration and the attack
// configuration loaded from it, and a battle whose posts are captured.
#include <string>
#include <vector>

#include "Classes/battle/battleman2.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace battle_test {

// Stages of the fixture maps: one step with one group; a boss beside a
// plain monster in the first of two steps; one elite group of two chosen at
// random; the sample's own stage 101.
enum : int { kOneStep = 901, kBossStep = 902, kChosenElite = 903, kSampleStage = 101, kNoSuchStage = 99999 };

struct posted {
  int id;
  int channel;
  unsigned sub_type;
  std::string payload;  // the envelope's encoded bytes
};

class battle_fixture {
 public:
  battle_fixture();
  ~battle_fixture();

  // The battle scene's road into a battle: mode, placeholder own role, map, start.
  int enter(int stage, long seed, int mode = 0);
  // One frame, and the HUD's answers to it: the countdown's end and the
  // wait in state 7 both lead on with key_enter.
  void frame(float dt = 1.0f / 30);
  // Frames until the state is `state` (at most `limit` frames): true when reached.
  bool run_until(int state, int limit = 3000, float dt = 1.0f / 30);
  // The living enemies' ids.
  std::vector<int> enemies() const;

  config_tree tree;
  battleman2 bm;
  std::vector<posted> posts;
};

}  // namespace battle_test
