#pragma once
// Menu items: nodes a menu selects under the finger and activates when the
// finger lifts. An item carries either a callback or a command id; activating
// an item with a command sends message 273 (command, the item's handle) to its
// nearest frame instead of running the callback. Items are centred on their
// position.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/node.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(MenuItem*)>;
  static constexpr int kNoCommand = -1;

  static MenuItem* create(Callback callback = nullptr);
  MenuItem() = default;
  bool init() override;
  bool init(Callback callback);

  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }
  // Nothing when disabled; the command when there is one, else the callback.
  virtual void activate();
  void setCallback(Callback callback) { callback_ = std::move(callback); }

  void setCommand(int command) { command_ = command; }
  int getCommand() const { return command_; }

  const char* typeName() const override { return "MenuItem"; }
  // "cmd=N" for an item with a command.
  std::string describe() const override;

 private:
  bool enabled_ = true;
  bool selected_ = false;
  int command_ = kNoCommand;
  Callback callback_;
};

// Three images as children: the normal one, the one shown while selected and
// the one shown while disabled (each optional but the normal one). The item
// takes the normal image's size; images sit at its corner.
class MenuItemSprite : public MenuItem {
 public:
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Callback callback = nullptr);
  using MenuItem::init;
  bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selected_; }
  Node* getDisabledImage() const { return disabled_; }

  // When that image is a sprite: it shows the named sprite frame and is anchored
  // at its corner.
  void changeNormalSpriteByName(const char* name);
  void changeSelectSpriteByName(const char* name);
  void changeDisabledSpriteByName(const char* name);

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  const char* typeName() const override { return "MenuItemSprite"; }

 private:
  void replaceImage(Node*& slot, Node* image);
  void showImages();

  Node* normal_ = nullptr;
  Node* selected_ = nullptr;
  Node* disabled_ = nullptr;
};

// An item that shows one of its sub-items; activating it first moves to the next.
class MenuItemToggle : public MenuItem {
 public:
  static MenuItemToggle* create(Callback callback, const std::vector<MenuItem*>& items);
  ~MenuItemToggle() override;
  using MenuItem::init;
  bool init(Callback callback, const std::vector<MenuItem*>& items);

  void addSubItem(MenuItem* item);
  const std::vector<MenuItem*>& getSubItems() const { return items_; }
  void setSelectedIndex(unsigned index);
  unsigned getSelectedIndex() const { return index_; }
  MenuItem* getSelectedItem() const { return items_.empty() ? nullptr : items_[index_]; }

  void activate() override;
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  const char* typeName() const override { return "MenuItemToggle"; }

 private:
  std::vector<MenuItem*> items_;  // retained
  unsigned index_ = 0;
};

// A label as an item: it grows by a fifth while selected and turns grey while
// disabled. The label should take part in the label protocol for setString.
class MenuItemLabel : public MenuItem {
 public:
  static constexpr float kSelectedZoom = 1.2f;
  static MenuItemLabel* create(Node* label, Callback callback = nullptr);
  using MenuItem::init;
  bool init(Node* label, Callback callback);

  Node* getLabel() const { return label_; }
  void setString(const char* text);
  void setDisabledColor(const Color3B& color) { disabledColor_ = color; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  const char* typeName() const override { return "MenuItemLabel"; }

 private:
  void fitLabel();

  Node* label_ = nullptr;  // a child
  float originalScale_ = 1;
  Color3B colorBackup_ = kWhite;
  Color3B disabledColor_ = Color3B(126, 126, 126);
};

}  // namespace engine
