#pragma once
// Chooses, creates, fills and places the tip of an item: by the type of an
// owned item or by the range of an item id. Every operation returns the tip it
// opened, or null when it opened none; the asking node's window becomes the
// tip's notify handle. Cut tips (asked by item icons) are look-ups: their
// action buttons are hidden and the strip they leave closes the tip.
#include "platform/engine/geometry.h"

namespace engine {
class Node;
}
struct item_info;
class CCTipsLayer;

class CCItemTipsDelegate {
 public:
  // The height of the button strip cut tips hide.
  static float m_cutting_offset_h;

  static CCTipsLayer* showTips(const item_info* item, engine::Node* node, const engine::Point& point,
                               const engine::Size& size, int extra, int cut);
  static CCTipsLayer* showTips(int uid, engine::Node* node, const engine::Point& point, const engine::Size& size,
                               int extra);
  static CCTipsLayer* showDictTips(int item, engine::Node* node, const engine::Point& point, const engine::Size& size,
                                   int extra, int cut);
  static CCTipsLayer* showEconomyTips(long long amount, int count, engine::Node* node, const engine::Point& point,
                                      const engine::Size& size);
  // Applies the cut rule to the tip: with cut its background loses the
  // bottom strip, touches there close it, and the buttons of `tags` hide;
  // without, the background fills the tip and the buttons show.
  static void apply_cut(CCTipsLayer* tip, bool cut, const int* tags, int count);
};
