/*
 * Gives each kind of menu item its look and size in the normal, selected and disabled states. The
 * base class holds the flags, and the subclasses override the state setters to match: a sprite
 * item switches the visibility of its images, a toggle passes the state to its sub-items, and a
 * label item changes its scale or colour. The order of the base call matters: the sprite item
 * picks its image from the new flags, so the base runs first, while the label item compares
 * against the old flags, so the base runs last.
 */
#include "platform/engine/menu_item.h"

#include "platform/engine/protocols.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) { return create_node<MenuItem>(std::move(callback)); }

bool MenuItem::init() { return init(nullptr); }

bool MenuItem::init(Callback callback) {
  setAnchorPoint(Point(0.5f, 0.5f));
  callback_ = std::move(callback);
  return true;
}

std::string MenuItem::describe() const {
  return command_ == kNoCommand ? std::string() : "cmd=" + std::to_string(command_);
}

// MenuItem::activate lives with the window extensions (menu commands).

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
  return create_node<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
  if (!normal) return false;
  MenuItem::init(std::move(callback));
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
  // Setting the same image again must stop here: addChild would refuse it because it already has a
  // parent, and the removal below would then take it out while the slot still pointed to it. A
  // null image just empties the slot.
  if (slot == image) return;
  if (image) {
    addChild(image);
    image->setAnchorPoint(Point(0, 0));
    image->setPosition(0, 0);
  }
  if (slot) removeChild(slot, true);
  slot = image;
  showImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(normal_, image);
  if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::showImages() {
  Node* shown = normal_;
  // Disabled outranks selected. A selected item that is disabled and has no disabled image shows
  // the normal one, not the selected one.
  if (!isEnabled()) {
    if (disabled_) shown = disabled_;
  } else if (isSelected() && selected_) {
    shown = selected_;
  }
  for (Node* image : {normal_, selected_, disabled_}) {
    if (image) image->setVisible(image == shown);
  }
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  showImages();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  showImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  showImages();
}

MenuItemToggle* MenuItemToggle::create(Callback callback, const std::vector<MenuItem*>& items) {
  return create_node<MenuItemToggle>(std::move(callback), items);
}

MenuItemToggle::~MenuItemToggle() {
  for (MenuItem* item : items_) item->release();
}

bool MenuItemToggle::init(Callback callback, const std::vector<MenuItem*>& items) {
  MenuItem::init(std::move(callback));
  for (MenuItem* item : items) addSubItem(item);
  return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
  if (!item) return;
  // The toggle needs its own reference, since only the shown sub-item is a child and swapping it
  // out releases the parent's reference.
  item->retain();
  items_.push_back(item);
  if (items_.size() == 1) setSelectedIndex(0);
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
  if (index >= items_.size()) return;
  // For the very first sub-item, the current item is the one about to be added; it has no parent
  // yet, so nothing is removed. Removal without cleanup keeps the outgoing item's actions and
  // timers for its next turn.
  if (MenuItem* shown = getSelectedItem(); shown && shown->getParent() == this) removeChild(shown, false);
  index_ = index;
  MenuItem* item = items_[index_];
  addChild(item);
  item->setAnchorPoint(Point(0, 0));
  item->setPosition(0, 0);
  setContentSize(item->getContentSize());
}

void MenuItemToggle::activate() {
  // The index moves before the base activation, so a callback reads the new choice. With three
  // sub-items, index 2 goes to (2 + 1) % 3 = 0. The empty test also prevents a division by zero.
  if (isEnabled() && !items_.empty()) setSelectedIndex((index_ + 1) % unsigned(items_.size()));
  MenuItem::activate();
}

void MenuItemToggle::selected() {
  MenuItem::selected();
  if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
  MenuItem::unselected();
  if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  for (MenuItem* item : items_) item->setEnabled(enabled);
}

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
  return create_node<MenuItemLabel>(label, std::move(callback));
}

bool MenuItemLabel::init(Node* label, Callback callback) {
  if (!label) return false;
  MenuItem::init(std::move(callback));
  label_ = label;
  addChild(label);
  label->setAnchorPoint(Point(0, 0));
  label->setPosition(0, 0);
  if (auto* rgba = dynamic_cast<RGBAProtocol*>(label)) colorBackup_ = rgba->getColor();
  fitLabel();
  return true;
}

void MenuItemLabel::fitLabel() { setContentSize(label_->getContentSize()); }

void MenuItemLabel::setString(const char* text) {
  if (auto* l = dynamic_cast<LabelProtocol*>(label_)) l->setString(text);
  fitLabel();
}

void MenuItemLabel::selected() {
  // Acts only on the change to selected. A repeated call at scale 1 would otherwise save 1.2 as
  // the original and grow the label to 1.44.
  if (isEnabled() && !isSelected()) {
    originalScale_ = getScale();
    setScale(originalScale_ * kSelectedZoom);
  }
  MenuItem::selected();
}

void MenuItemLabel::unselected() {
  if (isEnabled() && isSelected()) setScale(originalScale_);
  MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
  // Disabling twice must not save the disabled colour as the backup, or enabling could no longer
  // bring the real colour back.
  if (enabled != isEnabled()) {
    if (auto* rgba = dynamic_cast<RGBAProtocol*>(label_)) {
      if (!enabled) colorBackup_ = rgba->getColor();
      rgba->setColor(enabled ? colorBackup_ : disabledColor_);
    }
  }
  MenuItem::setEnabled(enabled);
}

}  // namespace engine
