#pragma once
// The battle scene as a player meets it: the displays' fixture (sample assets,
// the running scene on the 960x640 director at a fixed 1/30 s step, the sample
// armatures) with the whole sample configuration and the attack configuration
// loaded, a writable directory of its own, the window timers on a clock the
// test moves with every frame, and a player document holding the own player.
#include <cstdint>
#include <string>

#include "Classes/battle/BattleLayer2.h"
#include "Classes/battle/BattleUILayer2.h"
#include "Classes/data/player_doc.h"
#include "tests/Classes/ui/displays/display_fixture.h"
#include "tests/support/test_paths.h"

namespace battle_scene_test {

class SceneTest : public display_test::DisplayTest {
 public:
  // The clock the window timers read, in microseconds.
  static int64_t now_us;

 protected:
  static constexpr unsigned kOwnUid = 7001;

  void SetUp() override;
  void TearDown() override;
  // One frame: the clock moves 1/30 s, the window timers run, then the director.
  void frame();
  void run_frames(int n);
  void run_seconds(float seconds);
  // The battle scene of the type on the stage, pre-built and run as the
  // loading scene hands it over, after one frame.
  BattleLayer2* enter(int battle_type, int stage);
  // enter() on stage 101, then frames until the start countdown is over (the
  // first step's reset behind it); fails the test when it never ends.
  void fighting(int battle_type = 0);
  player_doc* doc() const;
  // A file of the update tree, which shadows the sample.
  void put_update(const std::string& relative, const std::string& bytes) const;
  BattleUILayer2* hud() const { return battle ? battle->hud() : nullptr; }
  battleman2& bm() const { return battle->battle(); }
  // The running scene's text tree.
  static std::string tree();
  // The first line of the tree holding `text`, or "".
  static std::string tree_line(const std::string& text);
  // The audio engine's effect plays of a sound id so far.
  static int effect_plays(int id);

  testing_support::TempDir writable;
  BattleLayer2* battle = nullptr;
};

}  // namespace battle_scene_test
