#pragma once
// The town as the player meets it: the client launched as the renderer runs it
// (shell, pump, window timers, director on a fixed 1/30 s step), every sample
// table and the displays' sheets loaded, the document as a login leaves it (the
// own role 14000 in the sample town 1) and the town scene entered through
// CCValdrinaScene::scene(). A recording window stands in for the HUD where a
// test reads what the walking layer tells it.
#include <string>
#include <vector>

#include "Classes/flow/CCValdrinaScene.h"
#include "Classes/flow/GamePlayerLayer.h"
#include "tests/Classes/data/road_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace town_test {

struct Heard {
  unsigned message;
  long wparam;
  long lparam;
  bool operator==(const Heard& o) const { return message == o.message && wparam == o.wparam && lparam == o.lparam; }
};

// A window that records every message it is sent or posted.
class RecordingWindow : public engine::Node {
 public:
  static RecordingWindow* create();
  long OnWndMsg(unsigned message, long wparam, long lparam) override {
    heard.push_back({message, wparam, lparam});
    return 1;
  }
  std::vector<Heard> of(unsigned message) const;
  std::vector<Heard> heard;
};

class TownTest : public road_test::RoadTest {
 protected:
  void TearDown() override;
  // launch(), the whole sample configuration, the display sheets, and the
  // document's own role at (x, y) in town 1 with the camera at 0.
  void launch_town(float x = 600, float y = 150);
  // Writes a file into the writable update tree, which shadows the package.
  void put_update(const std::string& relative, const std::string& text);
  // Replaces the running scene with CCValdrinaScene::scene() and runs two frames.
  CCValdrinaScene* enter_town();
  CCValdrinaScene* town() const;
  GamePlayerLayer* walking() const;
  // The HUD's part taken by a recording window (kept until the test ends).
  RecordingWindow* record_hud();
  // Frames until the own walk has ended; false on the time-out.
  bool walk_ends();

 private:
  RecordingWindow* hud_ = nullptr;
};

}  // namespace town_test
