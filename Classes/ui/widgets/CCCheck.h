#pragma once
// A check group: a menu whose items stay checked. A release over the item the
// touch went down on toggles it (selected = checked), activates it (its
// command reaches the frame as 273) and plays effect 506.
#include <vector>

#include "platform/engine/menu.h"

class CCCheck : public engine::Menu {
 public:
  static constexpr int kToggleSound = 506;

  static CCCheck* create();
  static CCCheck* createWithArray(const std::vector<engine::MenuItem*>& items);
  static CCCheck* createWithItem(engine::MenuItem* item);

  // Whether the item with that command is checked.
  bool getCmdCheck(int command) const;
  void setCmdCheck(int command, bool checked);

  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchMoved(engine::Touch*) override {}
  void ccTouchEnded(engine::Touch* touch) override;
  void ccTouchCancelled(engine::Touch*) override { pressed_ = nullptr; }
  void removeChild(engine::Node* child, bool cleanup = true) override;
  const char* typeName() const override { return "CCCheck"; }

 private:
  engine::MenuItem* pressed_ = nullptr;  // a child while a touch is under way
};
