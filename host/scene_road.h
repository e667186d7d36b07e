#pragma once
// The whole road as the player meets it, through the real scenes: start-up
// (with its update download), login and server list, role creation for a new
// account, the loading scene and the town. The host plays the channel SDK: it
// reports the SDK initialised on the first frame and the channel login once
// the start-up scene asks for it. It prints the director's scene dump each
// time the running scene changes, and watches the broadcasts for the ends
// that leave the road nothing to wait for.
#include <cstdio>
#include <string>

#include "platform/engine/node.h"

namespace engine {
class Scene;
}

struct road_options {
  std::string user_id;     // empty: the account file's, else kDefaultUser
  std::string channel_id;  // with the user id
  static constexpr const char* kDefaultUser = "1001";
};

class scene_road : public engine::Node {
 public:
  enum class outcome { running, in_town, stopped };

  scene_road(FILE* out, road_options options);
  ~scene_road() override;

  // Once per frame, after the frame ran.
  void step();
  long OnWndMsg(unsigned message, long wparam, long lparam) override;

  outcome result() const { return outcome_; }
  bool town_shown() const { return town_shown_; }
  const std::string& reason() const { return reason_; }
  // "Zhao Yun, level 12".
  std::string player() const;
  // Stops the road with a reason, unless it ended already.
  void stop(const std::string& why);
  // The running scene's dump, headed by its layer's type.
  void print_scene(const char* heading) const;

 private:
  // The channel login the start-up scene waits for, once its environment check ran.
  void play_channel_login();
  void on_server_message(long wparam, long lparam);

  FILE* out_;
  road_options options_;
  outcome outcome_ = outcome::running;
  std::string reason_;
  unsigned frame_ = 0;
  const engine::Scene* shown_ = nullptr;
  std::string shown_layer_;
  bool channel_logged_in_ = false;
  bool town_shown_ = false;
};
