/*
 * Follows one touch at a time across a menu's items. beginTracking claims the touch, each move
 * shifts the selection, and lifting the finger activates the item selected at that moment.
 * tracking_ and selected_ are separate because a tracked finger may be between items, with nothing
 * selected.
 */
#include "platform/engine/menu.h"

#include "platform/engine/menu_item.h"
#include "platform/engine/touch.h"

namespace engine {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) { return create_node<Menu>(items); }

Menu::Menu() {
  SetStyle(0);
  setTouchPriority(kDefaultTouchPriority);
  setTouchMode(TouchMode::OneByOne);
  // The menu isn't running yet, so this only records the wish; Layer::onEnter registers it later
  // with the priority and mode set above.
  setTouchEnabled(true);
}

bool Menu::init(const std::vector<MenuItem*>& items) {
  Layer::init();
  for (MenuItem* item : items) addChild(item);
  return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
  const Point p = convertToNodeSpace(touch->getLocation());
  const std::vector<Node*>& children = getChildren();
  // Children are kept in drawing order, so walking backwards meets the topmost item first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->boundingBox().containsPoint(p)) return item;
  }
  return nullptr;
}

bool Menu::acceptsTouches() const {
  if (tracking_ || !isVisible() || !enabled_) return false;
  for (const Node* n = getParent(); n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

MenuItem* Menu::takeSelectedItem() {
  MenuItem* item = selected_;
  tracking_ = false;
  selected_ = nullptr;
  return item;
}

bool Menu::beginTracking(Touch* touch) {
  if (!acceptsTouches()) return false;
  MenuItem* item = itemForTouch(touch);
  if (!item) return false;
  tracking_ = true;
  select(item);
  return true;
}

void Menu::select(MenuItem* item) {
  // Moves within one item stop here, so its selected() isn't run again for each of them.
  if (item == selected_) return;
  if (selected_) selected_->unselected();
  selected_ = item;
  if (selected_) selected_->selected();
}

void Menu::ccTouchMoved(Touch* touch) {
  if (tracking_) select(itemForTouch(touch));
}

void Menu::ccTouchEnded(Touch*) {
  if (!tracking_) return;
  // Tracking ends before the item's code runs, so if activation takes the menu out of the scene,
  // onExit finds no touch to cancel.
  MenuItem* item = takeSelectedItem();
  if (!item) return;
  // Activation may remove the item (or the whole menu) from the tree.
  item->retain();
  item->unselected();
  item->activate();
  item->release();
}

void Menu::ccTouchCancelled(Touch*) {
  if (!tracking_) return;
  tracking_ = false;
  select(nullptr);
}

void Menu::removeChild(Node* child, bool cleanup) {
  // Cleared before the base call, which may release the last reference to the item. Tracking goes
  // on, and a later move can select another item.
  if (child == selected_) selected_ = nullptr;
  Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
  if (tracking_) ccTouchCancelled(nullptr);
  Layer::onExit();
}

}  // namespace engine
