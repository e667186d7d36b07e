/*
 * Base behaviour of an action: it remembers its target and changes nothing.
 */
#include "platform/engine/action.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = originalTarget_ = target; }

// The original target stays, as ActionManager::removeAction looks the action up by it.
void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

}  // namespace engine
