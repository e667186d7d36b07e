#pragma once
// The stage battle of a map, played from the town as the player starts it:
// the stage map opened for the stage, its tip's start (the stage map asks for
// the group and starts the game once the group is answered), then the
// loading scene, the battle with its own input script (frames counted from
// the battle's first frame), the result and the way back to the town, where
// the stage map is opened again and its tip's repeat is taken. With a seed,
// the battle's generator and the process's generator start from it. It
// prints the director's scene dump at each step and ends once the repeat was
// taken, or stops with a reason.
#include <cstdio>
#include <memory>
#include <string>

#include "host/input_script.h"
#include "host/stage_map_road.h"

class scene_road;
class BattleLayer2;

struct battle_options {
  int map = 0;
  long seed = 0;
  bool seeded = false;
};

class battle_road {
 public:
  enum class outcome { running, back_in_town, stopped };
  // The town is left alone this many frames before the stage map is opened.
  static constexpr unsigned kTownFrames = 30;

  battle_road(FILE* out, const scene_road& road, battle_options options, input_script script);

  // Around each frame: the battle's script while the battle runs.
  void before_frame();
  void after_frame();
  // Once per frame, after the scene road's step.
  void step();

  outcome result() const { return outcome_; }
  const std::string& reason() const { return reason_; }
  unsigned last_script_frame() const { return script_.last_frame(); }
  void stop(const std::string& why);

 private:
  enum class phase { town, stage_map, start_asked, loading, battle, leaving, back_in_town, stage_map_again };

  // The stage map's steps until its road is done; false when it stopped.
  bool on_stage_map();
  void in_battle(BattleLayer2* battle);

  FILE* out_;
  const scene_road& road_;
  battle_options options_;
  input_script script_;
  outcome outcome_ = outcome::running;
  std::string reason_;
  phase phase_ = phase::town;
  unsigned town_frames_ = 0;
  unsigned battle_frame_ = 0;
  bool seeded_battle_ = false;
  bool result_shown_ = false;
  bool room_told_ = false;
  std::unique_ptr<stage_map_road> stage_map_;
};
