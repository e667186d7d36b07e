#pragma once
// The client as the renderer runs it (the first surface creation launches the
// shell with its real network thread; every frame runs the pump, the timers
// and the director on a fixed 1/30 s step) against the Python account and game
// servers on loopback. The configuration holds the sample server table, texts
// and versions, with the servers moved to the test servers' ports.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/data/player_doc.h"
#include "tests/Classes/data/doc_fixture.h"
#include "tests/Classes/runtime/shell_fixture.h"
#include "tests/support/peer_process.h"

namespace road_test {

class RoadTest : public shell_test::ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The game or account server ("game_server.py", "account_server.py")
  // playing the login road `road_json` (tests/peers/login_road.py), with the
  // script's entries before the road's rules.
  std::unique_ptr<testing_support::ScriptedServer> road_server(const std::string& server, const std::string& road_json,
                                                               const std::string& script_json = "{}");
  // A plain scripted server.
  std::unique_ptr<testing_support::ScriptedServer> scripted_server(const std::string& server,
                                                                   const std::string& script_json);

  // Creates the surface (the shell launches), runs the first frame (the
  // start-up scene enters), loads the configuration's
  // server table, text table and version table, and creates the document.
  void launch();
  // The configuration's server `id` at 127.0.0.1:port, of type 1 (game) or 2 (account).
  void put_server(unsigned id, short type, uint16_t port);
  // The game server on `port` as server 1, the channel account u1042 of
  // tarvo, the connection and the login: true once the document is ready.
  bool log_in_at(uint16_t port);
  player_doc* doc() const;

  void frame();
  // Frames until done() or `limit` of real time; false on the time-out.
  bool frames_until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(15));
  void frames(int n);

  // The connection states in the order the broadcasts and frames saw them.
  const std::vector<int>& states() const { return states_; }

  std::string key_hex;
  doc_test::Journal* journal = nullptr;

 private:
  void note_state();
  testing_support::TempDir roads_;
  int road_count_ = 0;
  std::vector<int> states_;
};

}  // namespace road_test
