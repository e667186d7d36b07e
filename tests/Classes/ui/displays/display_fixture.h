#pragma once
// Figures as a player meets them: the screens' fixture (sample assets, the
// running scene on the 960x640 director at a fixed 1/30 s step) with the
// sample armature table and titles loaded, the displays' sprites registered
// with the frame registry, and a stage layer in the scene that figures stand
// on. The factory and the armature store start empty; they, the damage-number
// cache and the caches of frames and textures are emptied after every test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ui/displays/ArmatureDisplay.h"
#include "platform/engine/layer.h"
#include "tests/Classes/ui/templates/ui_fixture.h"

namespace display_test {

class DisplayTest : public ui_test::UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The factory's display of the id, added to the stage, after one frame.
  template <class T = ArmatureDisplay>
  T* on_stage(int id, int z = 0) {
    ArmatureDisplay* d = make(id);
    if (!d) return nullptr;
    stage->addChild(d, z);
    frames(1);
    return dynamic_cast<T*>(d);
  }
  static ArmatureDisplay* make(int id);
  // The name of the movement the display's armature plays.
  static std::string movement(const ArmatureDisplay* display);
  // Frames until the display's armature plays another movement than now (at most `limit`).
  int frames_until_change(const ArmatureDisplay* display, int limit = 60);
  engine::Layer* stage = nullptr;
};

}  // namespace display_test
