#pragma once
// A menu: a layer of menu items that takes touches one at a time (priority -60
// unless set, above the input limiter's -120). A touch that goes down on an
// enabled, visible item is claimed; the item under the finger is shown
// selected, and the one under the finger when it lifts is activated.
//
// A menu is not a frame (its style word starts empty), so its items' commands
// reach the screen around it. A menu whose own style has the input-disabled bit
// (set on it by an open modal dialog) refuses every touch.
#include <vector>

#include "platform/engine/layer.h"

namespace engine {

class MenuItem;

class Menu : public Layer {
 public:
  static constexpr int kDefaultTouchPriority = -60;

  static Menu* create();
  static Menu* createWithItems(const std::vector<MenuItem*>& items);
  Menu();
  using Layer::init;
  bool init(const std::vector<MenuItem*>& items);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // The first child, in child order, that is an item with this command.
  MenuItem* getChildByCmd(int command) const;

  bool ccTouchBegan(Touch* touch) override;
  void ccTouchMoved(Touch* touch) override;
  void ccTouchEnded(Touch* touch) override;
  void ccTouchCancelled(Touch* touch) override;

  void removeChild(Node* child, bool cleanup = true) override;
  void onExit() override;
  const char* typeName() const override { return "Menu"; }

 protected:
  // The engine's touch began: the menu must be waiting (acceptsTouches) and an
  // item must be under the touch, which is then shown selected.
  bool beginTracking(Touch* touch);
  // No touch under way, the menu visible and enabled, every ancestor visible.
  bool acceptsTouches() const;
  // Ends the tracking without unselecting or activating; returns the item that
  // was under the finger.
  MenuItem* takeSelectedItem();
  bool isTracking() const { return tracking_; }
  // The topmost visible, enabled item under the touch.
  MenuItem* itemForTouch(const Touch* touch) const;
  MenuItem* getSelectedItem() const { return selected_; }

 private:
  void select(MenuItem* item);

  bool enabled_ = true;
  bool tracking_ = false;
  MenuItem* selected_ = nullptr;  // a child while tracking
};

}  // namespace engine
