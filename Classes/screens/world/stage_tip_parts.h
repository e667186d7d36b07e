#pragma once
// What the two stage tips share: a child's text and visibility by tag, item
// icons, and handing a way in to the tip's notify handle.
#include <string>

class CCTipsLayer;
class CCMyitemSprite;
namespace engine {
class Node;
}

namespace stage_tip {

// The text of a label child (nothing when the child is no label or missing).
void text(engine::Node* tip, int tag, const std::string& value);
void show(engine::Node* tip, int tag, bool shown);
// An item icon child showing the item (amount, level hidden, level 1); hidden for item 0.
void icon(engine::Node* tip, int tag, int item, int amount);
// Sends 273 (command, map) to the tip's notify handle, then closes the tip.
void hand_over(CCTipsLayer* tip, long command, int map);

}  // namespace stage_tip
