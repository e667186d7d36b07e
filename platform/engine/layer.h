#pragma once
// A layer: a window-sized node that is a message frame (its style word is set to
// exactly the frame bit) and that can take touches and keys.
#include "platform/engine/keypad.h"
#include "platform/engine/node.h"

namespace engine {

class Layer : public Node, public KeypadDelegate {
 public:
  static Layer* create();
  Layer();
  ~Layer() override;
  bool init() override;

  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  virtual void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return keypadEnabled_; }

  void onEnter() override;
  void onExit() override;
  const char* typeName() const override { return "Layer"; }

 protected:
  // Touch registration; the touch dispatcher comes with the toolkit.
  virtual void registerWithTouchDispatcher() {}
  virtual void unregisterWithTouchDispatcher() {}

 private:
  bool touchEnabled_ = false;
  bool keypadEnabled_ = false;
};

}  // namespace engine
