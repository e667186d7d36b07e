#pragma once
// Screens and dialogs in a running scene: a layer that records the window
// messages it receives and answers them as the test says.
#include <functional>
#include <vector>

#include "platform/engine/layer.h"
#include "platform/engine/scene.h"
#include "tests/platform/engine/touch_fixture.h"

namespace dialog_test {

struct Heard {
  unsigned message;
  long wparam;
  long lparam;
  bool operator==(const Heard& o) const { return message == o.message && wparam == o.wparam && lparam == o.lparam; }
};

class RecordingLayer : public engine::Layer {
 public:
  explicit RecordingLayer(bool* destroyed = nullptr) : destroyed_(destroyed) {
    init();
    autorelease();
  }
  ~RecordingLayer() override {
    if (destroyed_) *destroyed_ = true;
  }
  long OnWndMsg(unsigned message, long wparam, long lparam) override {
    heard.push_back({message, wparam, lparam});
    if (on_message) {
      std::function<void(unsigned, long)> run = on_message;  // may end this layer
      run(message, wparam);
    }
    return message == WM_MODAL_ENABLE ? answer_896 : 0;
  }
  // Messages of one number, in order.
  std::vector<Heard> heard_of(unsigned message) const {
    std::vector<Heard> out;
    for (const Heard& h : heard) {
      if (h.message == message) out.push_back(h);
    }
    return out;
  }
  bool inputDisabled() const { return GetStyle() & WS_INPUT_DISABLED; }

  std::vector<Heard> heard;
  std::function<void(unsigned, long)> on_message;
  long answer_896 = 0;

 private:
  bool* destroyed_;
};

class DialogTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = engine::Scene::create();
    screen = new RecordingLayer();
    scene->addChild(screen);
    engine::Director::instance()->runWithScene(scene);
    frames(1);
  }
  engine::Scene* scene = nullptr;
  RecordingLayer* screen = nullptr;
};

}  // namespace dialog_test
