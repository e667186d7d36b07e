#pragma once
// The stage map as the player meets it in the town: message 1302 for a stage
// (what the walking layer sends at a portal) makes the HUD open the hub, a
// tap on the stage's picture opens the stage's tip, and a tap on one of the
// tip's ways goes on: the start, which the battle road follows into the
// battle, or the repeated battles, after which the tip either closes (it
// handed the way to the hub) or stays (the stage lacks its three stars). A
// dialog the town opened over the HUD (after a lost battle, the ways to get
// stronger) is closed first with its close button, as the player would. The
// taps are real touches at the buttons' places on the frame. It prints the
// director's scene dump at each step, and stops with a reason when a screen
// does not come.
#include <cstdio>
#include <string>

class gameuilayer2;
namespace engine {
class Node;
}

class stage_map_road {
 public:
  enum class way { start, repeat };
  enum class outcome { running, done, stopped };
  // The screens settle this many frames before the road looks and taps
  // (longer than the hub's 200 ms guide timer).
  static constexpr unsigned kSettleFrames = 15;
  // A screen comes within this many frames, or the road stops.
  static constexpr unsigned kWaitFrames = 150;

  stage_map_road(FILE* out, int stage, way take);

  // Once per frame, after the frame ran, while the town is shown.
  outcome step();
  const std::string& reason() const { return reason_; }

 private:
  enum class phase { ask, hub, tip, taken };

  // 1302 to the HUD, once no dialog covers it.
  void ask(gameuilayer2* hud);
  void on_hub(engine::Node* item);
  void on_tip(engine::Node* tip);
  void after_repeat(engine::Node* tip);
  // A touch down on the node's middle now and up at the next step.
  void tap(const engine::Node* node, const char* what);
  void stop(const std::string& why);

  FILE* out_;
  int stage_;
  way take_;
  phase phase_ = phase::ask;
  outcome outcome_ = outcome::running;
  std::string reason_;
  unsigned frames_ = 0;  // in the current phase
  bool finger_down_ = false;
  float finger_x_ = 0, finger_y_ = 0;
};
