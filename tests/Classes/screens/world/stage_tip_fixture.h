#pragma once
// What the tests of the two stage tips share: the rig with the tips'
// templates and pictures, and a window standing for the stage map that
// writes down the commands (273) and tip closings (1026) it is told.
#include <string>
#include <vector>

#include "Classes/screens/screen.h"
#include "tests/Classes/screens/screen_fixture.h"

namespace stage_tip_test {

using Messages = std::vector<std::vector<long>>;

class NotifyScreen : public Screen<NotifyScreen> {
 public:
  static constexpr screen_descriptor kScreen{"NotifyScreen", 0};
  static void describe(screen_table<NotifyScreen>&) {}
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  Messages got;
};

class StageTipRig : public screen_test::ScreenRig {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A label's text ("<none>" for a missing child) and a child's visibility.
  static std::string text(engine::Node* node, int tag);
  static bool shown(engine::Node* node, int tag);
  NotifyScreen* map = nullptr;
};

}  // namespace stage_tip_test
