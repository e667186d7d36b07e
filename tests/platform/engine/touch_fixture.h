#pragma once
// Touches as the player makes them: through the renderer's touch callbacks, in
// frame pixels (y down), on the fixture's 960x640 surface whose design is the
// frame itself; a layer that writes what it is asked into the journal.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/director.h"
#include "platform/engine/layer.h"
#include "platform/engine/renderer_callbacks.h"
#include "platform/engine/touch.h"
#include "tests/platform/engine/engine_fixture.h"

namespace engine_test {

// Scene points to the frame's pixels.
inline void finger_down(int id, float x, float y) { renderer_touch_began(id, x, 640 - y); }
inline void finger_move(int id, float x, float y) { renderer_touch_moved(id, x, 640 - y); }
inline void finger_up(int id, float x, float y) { renderer_touch_ended(id, x, 640 - y); }
inline void finger_cancel(int id, float x, float y) { renderer_touch_cancelled(id, x, 640 - y); }
inline void tap(float x, float y) {
  finger_down(0, x, y);
  finger_up(0, x, y);
}
// The node's middle in the scene.
inline engine::Point middle_of(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
}
inline void tap_middle(const engine::Node* node) {
  const engine::Point at = middle_of(node);
  tap(at.x, at.y);
}

// A one-by-one layer at a priority that claims every touch (or none) and
// swallows what it claims (or not). on_began runs inside its began handler.
class TouchLayer : public engine::Layer {
 public:
  TouchLayer(std::vector<std::string>* journal, std::string name, int priority, bool claims, bool swallows)
      : journal_(journal), name_(std::move(name)), claims_(claims), swallows_(swallows) {
    init();
    setTouchPriority(priority);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    autorelease();
  }
  bool ccTouchBegan(engine::Touch*) override {
    journal_->push_back("began " + name_);
    if (on_began) {
      std::function<void()> run = on_began;  // may drop this layer's last other reference
      run();
    }
    return claims_;
  }
  void ccTouchMoved(engine::Touch*) override { journal_->push_back("moved " + name_); }
  void ccTouchEnded(engine::Touch*) override { journal_->push_back("ended " + name_); }
  void ccTouchCancelled(engine::Touch*) override { journal_->push_back("cancelled " + name_); }
  std::function<void()> on_began;

 protected:
  void registerWithTouchDispatcher() override {
    engine::Director::instance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), swallows_);
  }

 private:
  std::vector<std::string>* journal_;
  std::string name_;
  bool claims_;
  bool swallows_;
};

}  // namespace engine_test
