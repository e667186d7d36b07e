#pragma once
// Screens as a player meets them: the sample assets, the sample templates and
// sheets registered with the frame registry, a running scene on the engine
// fixture's 960x640 director, and a screen class that records the window
// messages its handlers see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ui/templates/CCUILayer.h"
#include "platform/engine/scene.h"
#include "tests/platform/engine/touch_fixture.h"

namespace ui_test {

struct Heard {
  unsigned message;
  long wparam;
  long lparam;
  bool operator==(const Heard& o) const { return message == o.message && wparam == o.wparam && lparam == o.lparam; }
};

// A template screen that records every message it handles.
class RecordingScreen : public CCUILayer {
 public:
  explicit RecordingScreen(int template_id) : CCUILayer(template_id) {}
  long OnWndMsg(unsigned message, long wparam, long lparam) override {
    heard.push_back({message, wparam, lparam});
    return CCUILayer::OnWndMsg(message, wparam, lparam);
  }
  std::vector<Heard> heard_of(unsigned message) const;
  void set_flag_bits(int bits) { m_flags |= bits; }
  std::vector<Heard> heard;
};

class UiTest : public engine_test::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A screen of the template added to the scene, after one frame.
  RecordingScreen* open_screen(int template_id);
  // The dump line of the node (type and the rest, without indentation).
  static std::string line(const engine::Node* node);
  engine::Scene* scene = nullptr;
};

}  // namespace ui_test
