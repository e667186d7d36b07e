// Menu commands: a menu item with a command id reports it to its nearest frame
// as message 273 instead of running a callback; a menu refuses touches while its
// own style is input-disabled; sprite items change their looks by frame name.
#include "engine_ext/window_functions.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/sprite.h"

namespace engine {

void MenuItem::activate() {
  if (!enabled_) return;
  if (command_ != kNoCommand) {
    if (Node* frame = getParentFrame()) CCSendMessage(frame->GetHandle(), WM_COMMAND_MSG, command_, GetHandle());
    return;
  }
  if (callback_) callback_(this);
}

MenuItem* Menu::getChildByCmd(int command) const {
  for (Node* child : getChildren()) {
    auto* item = dynamic_cast<MenuItem*>(child);
    if (item && item->getCommand() == command) return item;
  }
  return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch) {
  if (GetStyle() & WS_INPUT_DISABLED) return false;
  return beginTracking(touch);
}

namespace {

void show_frame(Node* image, const char* name) {
  auto* sprite = dynamic_cast<Sprite*>(image);
  if (!sprite || !name) return;
  sprite->initWithSpriteFrameName(name);
  sprite->setAnchorPoint(Point(0, 0));
}

}  // namespace

void MenuItemSprite::changeNormalSpriteByName(const char* name) { show_frame(normal_, name); }
void MenuItemSprite::changeSelectSpriteByName(const char* name) { show_frame(selected_, name); }
void MenuItemSprite::changeDisabledSpriteByName(const char* name) { show_frame(disabled_, name); }

}  // namespace engine
