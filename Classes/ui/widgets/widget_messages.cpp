/*
 * Decides whether a touch may reach a node by walking up its parents.
 */
#include "Classes/ui/widgets/widget_messages.h"

#include "platform/engine/node.h"

bool touchable_up_to_root(const engine::Node* node) {
  for (const engine::Node* n = node; n; n = n->getParent()) {
    if (!n->isVisible() || (n->GetStyle() & WS_INPUT_DISABLED)) return false;
    // Tested last, so the WS_TOP node must itself pass the checks, while its ancestors no longer
    // matter.
    if (n->GetStyle() & WS_TOP) break;
  }
  return true;
}
