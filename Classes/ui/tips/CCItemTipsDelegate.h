#pragma once
// Opens the tip of an item. This stand-in opens nothing unless a tip was
// installed (the tips module brings the real chooser); it keeps the arguments
// of the last call.
#include "platform/engine/geometry.h"

namespace engine {
class Node;
}

struct item_tips_call {
  int item = 0;
  engine::Node* owner = nullptr;
  engine::Point point;
  engine::Size size;
  int amount = 0;
  int mode = 0;
};

class CCItemTipsDelegate {
 public:
  // The tip shown: the installed node, or null.
  static engine::Node* showDictTips(int item, engine::Node* owner, const engine::Point& point, const engine::Size& size,
                                    int amount, int mode);
  static void install_tip(engine::Node* tip);
  static const item_tips_call& last_call();
  static int calls();
};
