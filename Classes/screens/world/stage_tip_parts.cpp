/*
 * Small helpers that look up a tip's child by tag and change it, or report a choice and close the
 * tip. The tip itself must not be null, as it is dereferenced unchecked.
 */
#include "Classes/screens/world/stage_tip_parts.h"

#include "Classes/screens/screen_drawing.h"
#include "Classes/ui/tips/CCTipsLayer.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "engine_ext/CCWnd.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/protocols.h"

namespace stage_tip {

void text(engine::Node* tip, int tag, const std::string& value) {
  screens::set_text(dynamic_cast<engine::LabelProtocol*>(tip->getChildByTag(tag)), value);
}

void show(engine::Node* tip, int tag, bool shown) { screens::show(tip->getChildByTag(tag), shown); }

void icon(engine::Node* tip, int tag, int item, int amount) {
  auto* sprite = dynamic_cast<CCMyitemSprite*>(tip->getChildByTag(tag));
  if (!sprite) return;
  // Item 0 just hides the sprite, which keeps its earlier contents.
  sprite->setVisible(item != 0);
  if (item != 0) sprite->initWithItemDict(item, amount, 0, 1);
}

void hand_over(CCTipsLayer* tip, long command, int map) {
  // Sent before the removal, which may release the tip.
  if (tip->getNotifyHandle()) CCSendMessage(tip->getNotifyHandle(), WM_COMMAND_MSG, command, map);
  tip->safeRemoveFromParent();
}

}  // namespace stage_tip
