/*
 * Turns a menu's touch handling into toggling. ccTouchBegan remembers the item under the finger in
 * pressed_, and ccTouchEnded flips it only if the finger is still on it. The checked state lives
 * in the items themselves, so getCmdCheck and setCmdCheck look the item up by command and read or
 * set it directly.
 */
#include "Classes/ui/widgets/CCCheck.h"

#include "Classes/runtime/sound_manager.h"
#include "message_queue/singleton.h"
#include "platform/engine/menu_item.h"

using engine::MenuItem;

CCCheck* CCCheck::create() { return createWithArray({}); }

CCCheck* CCCheck::createWithArray(const std::vector<MenuItem*>& items) { return engine::create_node<CCCheck>(items); }

CCCheck* CCCheck::createWithItem(MenuItem* item) { return createWithArray({item}); }

bool CCCheck::getCmdCheck(int command) const {
  MenuItem* item = getChildByCmd(command);
  return item && item->isSelected();
}

void CCCheck::setCmdCheck(int command, bool checked) {
  MenuItem* item = getChildByCmd(command);
  if (!item) return;
  if (checked) {
    item->selected();
  } else {
    item->unselected();
  }
}

bool CCCheck::ccTouchBegan(engine::Touch* touch) {
  if ((GetStyle() & WS_INPUT_DISABLED) || pressed_ || !acceptsTouches()) return false;
  pressed_ = itemForTouch(touch);
  return pressed_ != nullptr;
}

void CCCheck::ccTouchEnded(engine::Touch* touch) {
  MenuItem* item = pressed_;
  pressed_ = nullptr;
  // Input may have been disabled since the press, so the style is tested again.
  if (!item || item != itemForTouch(touch) || (GetStyle() & WS_INPUT_DISABLED)) return;
  // The flip comes before activate(), so a command handler that asks getCmdCheck sees the new
  // state.
  if (item->isSelected()) {
    item->unselected();
  } else {
    item->selected();
  }
  item->retain();  // the command may take the item away
  item->activate();
  singleton_t<sound_manager_t>::instance()->play_effect(kToggleSound, false);
  item->release();
}

void CCCheck::removeChild(engine::Node* child, bool cleanup) {
  // Forgetting a removed child keeps ccTouchEnded from using an item that may be gone.
  if (child == pressed_) pressed_ = nullptr;
  Menu::removeChild(child, cleanup);
}
