#pragma once
// The login road that the start-up and login scenes drive: connect to the
// account server of the configuration's server table, take the server list,
// pick a server, log in and receive the player's data. It stands in for
// those scenes until the game flow exists: a message window that sees every
// broadcast, prints it and each state change, and moves the road on from the
// frame after.
#include <cstdio>
#include <string>

#include "platform/engine/node.h"

class player_doc;

struct road_options {
  std::string user_id;     // empty: the account file's, else kDefaultUser
  std::string channel_id;  // with the user id
  static constexpr const char* kDefaultUser = "1001";
};

class login_road : public engine::Node {
 public:
  enum class outcome { running, logged_in, stopped };
  // Reconnects of a lost or failed game connection before the road gives up.
  static constexpr int kReconnects = 2;

  explicit login_road(FILE* out);
  ~login_road() override;

  // Loads the server table, the texts and the version table, takes the
  // channel account and connects the first account server.
  void start(const road_options& options);
  // Once per frame, after the frame ran.
  void step();
  long OnWndMsg(unsigned message, long wparam, long lparam) override;

  outcome result() const { return outcome_; }
  const std::string& reason() const { return reason_; }
  // "Zhao Yun, level 12" once logged in.
  std::string player() const;
  // Stops the road with a reason, unless it ended already.
  void stop(const std::string& why);

 private:
  player_doc* doc() const;
  // The next account server of the table; false (and stopped) when none is left.
  bool connect_account_server(const char* none_left);
  void note_state();
  void on_server_message(long wparam, long lparam);
  // A connection report of the account server's slot.
  void on_account_slot(unsigned event);

  FILE* out_;
  outcome outcome_ = outcome::running;
  std::string reason_;
  int last_state_ = -1;
  bool server_picked_ = false;
  bool account_failed_ = false;
  bool game_lost_ = false;
  int reconnects_ = 0;
  int login_again_seen_ = 0;
};
