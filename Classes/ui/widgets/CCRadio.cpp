/*
 * Keeps one menu item checked and shows the page layer bound to its command. Touches and the
 * setCheck calls both store a candidate in pressed_ and run onClicked, which asks the frame, then
 * moves checked_ and swaps pages. Pages are held as handles and looked up on each use, so the
 * radio owns none of them. Indices count menu items in child order, while pages are keyed by
 * command.
 */
#include "Classes/ui/widgets/CCRadio.h"

#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/templates/CCUILayer.h"
#include "Classes/ui/widgets/widget_messages.h"
#include "message_queue/singleton.h"
#include "platform/engine/menu_item.h"

using engine::MenuItem;

namespace {

// Gives null when the handle's window is not a CCUILayer; callers then skip the page.
CCUILayer* page_of(int handle) { return dynamic_cast<CCUILayer*>(CCWnd::FromHandle(handle)); }

bool usable(const MenuItem* item) { return item->isVisible() && item->isEnabled(); }

}  // namespace

CCRadio* CCRadio::create() { return createWithArray({}); }

CCRadio* CCRadio::createWithArray(const std::vector<MenuItem*>& items) { return engine::create_node<CCRadio>(items); }

CCRadio* CCRadio::createWithItem(MenuItem* item) { return createWithArray({item}); }

// Rebuilt from the children on each call. Children that are not menu items are skipped, so an
// index here can differ from the child's position.
std::vector<MenuItem*> CCRadio::items() const {
  std::vector<MenuItem*> out;
  for (engine::Node* child : getChildren()) {
    if (auto* item = dynamic_cast<MenuItem*>(child)) out.push_back(item);
  }
  return out;
}

int CCRadio::index_of(const MenuItem* item) const {
  const std::vector<MenuItem*> all = items();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == item) return int(i);
  }
  return -1;
}

// Reads the items' selected look rather than checked_, so a checked item that is hidden or
// disabled is not reported.
int CCRadio::getCmdCheck() const {
  for (MenuItem* item : items()) {
    if (usable(item) && item->isSelected()) return item->getCommand();
  }
  return -1;
}

int CCRadio::getIndexCheck() const {
  const std::vector<MenuItem*> all = items();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (usable(all[i]) && all[i]->isSelected()) return int(i);
  }
  return -1;
}

int CCRadio::getIndexCmd(int index) const {
  const std::vector<MenuItem*> all = items();
  return index >= 0 && index < int(all.size()) ? all[std::size_t(index)]->getCommand() : 0;
}

MenuItem* CCRadio::usable_item(int command) const {
  for (MenuItem* item : items()) {
    if (usable(item) && item->getCommand() == command) return item;
  }
  return nullptr;
}

// Takes the same path as a press, so the frame can refuse it. Choosing the item already checked
// still asks the frame and activates its page again; no sound is played here.
void CCRadio::setCmdCheck(int command) {
  MenuItem* item = usable_item(command);
  if (!item) return;
  pressed_ = item;
  onClicked();
}

void CCRadio::setIndexCheck(int index) {
  const std::vector<MenuItem*> all = items();
  if (index < 0 || index >= int(all.size()) || !usable(all[std::size_t(index)])) return;
  pressed_ = all[std::size_t(index)];
  onClicked();
}

void CCRadio::add_page_by_index(int index, int handle) {
  const std::vector<MenuItem*> all = items();
  if (index < 0 || index >= int(all.size())) return;
  MenuItem* item = all[std::size_t(index)];
  add_page(item->getCommand(), handle);
  // With nothing checked yet, this item becomes the checked one directly, without asking the
  // frame.
  if (!checked_) {
    checked_ = item;
    checked_->selected();
    active_page(item->getCommand());
  } else {
    deactive_page(item->getCommand());
  }
}

// One handle may be bound to several commands, so the whole map is walked; erase returns the next
// valid iterator.
void CCRadio::remove_page(int handle) {
  for (auto it = pages_.begin(); it != pages_.end();) {
    it = it->second == handle ? pages_.erase(it) : std::next(it);
  }
}

void CCRadio::active_page(int command) {
  auto it = pages_.find(command);
  if (it == pages_.end()) return;
  if (CCUILayer* page = page_of(it->second)) page->active();
}

void CCRadio::deactive_page(int command) {
  auto it = pages_.find(command);
  if (it == pages_.end()) return;
  if (CCUILayer* page = page_of(it->second)) page->deactive();
}

bool CCRadio::refused(MenuItem* item) {
  return SendParentFrameMessage(WM_RADIO_SWITCH, index_of(item), GetHandle()) != 0;
}

void CCRadio::onClicked() {
  MenuItem* pressed = pressed_;
  // Cleared before the frame is asked, so no candidate is left over whichever way the answer goes.
  pressed_ = nullptr;
  if (!pressed) return;
  if (refused(pressed)) {
    // A refused item drops its pressed look, but the checked item keeps its own.
    if (pressed != checked_) pressed->unselected();
    return;
  }
  // The old page is deactivated before the new one is activated. When the checked item is pressed
  // again, this is skipped and its page is not deactivated.
  if (checked_ && checked_ != pressed) {
    checked_->unselected();
    deactive_page(checked_->getCommand());
  }
  checked_ = pressed;
  checked_->selected();
  active_page(checked_->getCommand());
}

// Runs after the base menu has handled a move or a cancel, so the checked item still looks
// selected if that handling cleared it.
void CCRadio::keep_checked_look() {
  if (checked_ && !checked_->isSelected()) checked_->selected();
}

bool CCRadio::ccTouchBegan(engine::Touch* touch) {
  if (GetStyle() & WS_INPUT_DISABLED) return false;
  return beginTracking(touch);
}

void CCRadio::ccTouchMoved(engine::Touch* touch) {
  Menu::ccTouchMoved(touch);
  keep_checked_look();
}

void CCRadio::ccTouchCancelled(engine::Touch* touch) {
  Menu::ccTouchCancelled(touch);
  keep_checked_look();
}

void CCRadio::ccTouchEnded(engine::Touch*) {
  MenuItem* item = takeSelectedItem();
  if (!item) return;
  // Input may have been disabled after the touch began; the press is then dropped and the item's
  // look restored.
  if (GetStyle() & WS_INPUT_DISABLED) {
    if (item != checked_) item->unselected();
    return;
  }
  retain();  // the frame's answer may take the radio away
  if (item != checked_) {
    pressed_ = item;
    onClicked();
    // Played for touches alone, since setCmdCheck and setIndexCheck do not come through here.
    singleton_t<sound_manager_t>::instance()->play_effect(sound_, false);
  } else if (allowUncheck_ && !refused(item)) {
    item->unselected();
    checked_ = nullptr;
  }
  release();
}

void CCRadio::removeChild(engine::Node* child, bool cleanup) {
  // Both pointers are forgotten before the base class lets go of the child, so neither is left
  // pointing at a removed item.
  if (child == checked_) checked_ = nullptr;
  if (child == pressed_) pressed_ = nullptr;
  Menu::removeChild(child, cleanup);
}
