#pragma once
// The information panels' tests: a battle scene as the player meets it
// (scene_fixture), with roles put into its simulation by hand.
#include "tests/Classes/battle/scene_fixture.h"

namespace battle_panel_test {

class PanelTest : public battle_scene_test::SceneTest {
 protected:
  static constexpr unsigned kOtherUid = 7002;
  static constexpr int kQuietStage = 952;

  // Stage 952: one step without monsters, so that no bar shows by itself.
  void put_quiet_stage();

  // A role of the simulation with the values given; the enemy AI is off so
  // that nothing but the test changes them.
  CCRole* add_role(int id, unsigned uid, int general, int cfg, double max_hp, double hp, int flags = 0);
  // Enough frames for a 0.1 s tick of the bars to run.
  void one_tick() { run_frames(4); }
  // The text of a panel's label.
  static std::string text_of(engine::Node* panel, int tag);
};

}  // namespace battle_panel_test
