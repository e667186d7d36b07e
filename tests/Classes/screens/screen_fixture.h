#pragma once
// The screen rig: the client on the real frame (director and scene, the
// configuration of data/sample), logged in at the Python game server through
// the network thread, with the sample templates and sheets, the overlay as
// the shell installs it, and an entrance layer standing for the HUD in the
// running scene. It opens screens by HUD command, taps their buttons and
// menu items by command with real touches at their world centre, runs frames
// until a condition, reads the requests the server received (bodies as hex),
// feeds recorded packages to the document's dispatch and dumps a screen's tree.
#include <string>
#include <utility>
#include <vector>

#include "Classes/flow/gameuilayer.h"
#include "tests/Classes/data/model_fixture.h"

namespace screen_test {

// Hand-written hex without its spaces, as the peer's record writes bodies.
std::string plain(std::string hex);

// The HUD until the real one exists: its commands and task actions are written down.
class EntranceLayer : public gameuilayer2 {
 public:
  static EntranceLayer* create();
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  // {message, wparam, lparam} of every 273 and 1295 it received.
  std::vector<std::vector<long>> received;
};

class ScreenRig : public model_test::ModelTest {
 protected:
  // Logs in with the own player data (kernel VIP 1, level 12 unless given),
  // answering each request id of `answers` with its packages.
  void start(model_test::PlayerInfo own, std::map<unsigned, std::vector<model_test::Package>> answers = {});
  void TearDown() override;

  // The screen the HUD command opens over the entrance (null when none opened).
  engine::Node* open(int command, int tag = 0);
  // The dialog open over the entrance, or null.
  engine::Node* dialog() const;
  // Taps the button or menu item of `command` below `screen` at its world centre; false when none is shown.
  bool tap(engine::Node* screen, int command);
  // The requests the server received after the login, as {id, body hex}, heartbeats left out.
  std::vector<std::pair<unsigned, std::string>> sent() const;
  // Frames until the server holds `count` requests after the login (false on the time-out).
  bool until_sent(std::size_t count);
  // A recorded package (its body as hex) fed to the document's dispatch as the pump hands it over.
  void feed(unsigned id, const std::string& body_hex);
  // The text dump of a node's sub-tree.
  static std::string dump(const engine::Node* node);
  // The floating texts shown since catch_log().
  std::vector<std::string> floats();
  static std::string float_of(int text_id);

  EntranceLayer* hud = nullptr;
  std::size_t login_packages = 0;
};

}  // namespace screen_test
