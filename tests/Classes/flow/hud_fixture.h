#pragma once
// The town HUD over a plain running scene, as the town scene adds it: the
// sample HUD templates, sheets, texts, stages and feature switches loaded, the
// overlay installed, the player document
// holding a logged-in player, and a clock the test moves so that the HUD's
// timers fire (through the inner queue) as the frames pass.
#include <memory>
#include <string>

#include "Classes/data/player_doc.h"
#include "Classes/flow/gameuilayer.h"
#include "engine_ext/application_ext.h"
#include "tests/Classes/ui/overlay_fixture.h"
#include "tests/support/test_paths.h"

namespace hud_test {

// The application object's inner queue, which delivers the timers' messages,
// without the shell's player document pump.
class PumpApp : public ApplicationExt {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// The start-up script as the town scene runs it (the game's bindings, the
// directory holding "luaScript" on the search path), for the task records.
void run_start_script();

class HudTest : public ui_test::OverlayTest {
 protected:
  static constexpr unsigned kUid = 10442;
  void SetUp() override;
  void TearDown() override;
  // Adds the HUD to the scene and runs a frame (it enters).
  void open_hud();
  // Moves the clock by `ms`, running the timers and a frame every 50 ms.
  void pass(int ms);
  player_doc* doc() const;
  // The dialog open over the HUD, when it is a stand-in screen, else null.
  hud_screen_stand_in* dialog() const;
  std::string dialog_name() const;
  // A finger on the middle of the menu button of a command.
  void tap_command(int command);
  // The open message box over the overlay, or null.
  engine::Node* message_box() const;
  std::string box_text() const;

  gameuilayer2* hud = nullptr;
  std::unique_ptr<PumpApp> app;
  testing_support::TempDir writable;
};

}  // namespace hud_test
