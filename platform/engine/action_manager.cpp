/*
 * Runs the actions of many nodes: an element for each target holds its actions and pause flag, and
 * an index finds it by node. update steps them in order. Removals made meanwhile only clear slots
 * or mark elements dead, and update erases these once the frame is over, so its positions stay
 * valid. A listed action is retained, but a target only while its own actions step, so a node's
 * actions must be removed before the node goes away.
 */
#include "platform/engine/action_manager.h"

#include <algorithm>

#include "platform/engine/action.h"
#include "platform/engine/node.h"

namespace engine {

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Element* e = find(target);
  if (!e) {
    // paused counts only for a new element; a target that has one keeps its state.
    elements_.push_back(Element{target, {}, paused, false});
    e = &elements_.back();
    index_[target] = e;
  }
  // An action already listed for this target is neither added twice nor restarted.
  if (std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end()) return;
  action->retain();
  e->actions.push_back(action);
  action->startWithTarget(target);
}

void ActionManager::detach(Element* e, std::size_t i, bool stop) {
  Action* action = e->actions[i];
  if (!action) return;
  Node* target = e->target;
  // Cleared before the stop, so code run by the stop can't find this action and remove it again.
  e->actions[i] = nullptr;
  if (stop) action->stop();
  action->release();
  // The stop may have removed the target's actions already.
  if (Element* again = find(target)) compact(again);
}

// Drops removed slots and, with no action left, the element; not while stepping.
void ActionManager::compact(Element* e) {
  // Erasing now would shift the slots update is counting through; it clears them itself after the
  // frame.
  if (updating_) return;
  e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
  if (!e->actions.empty()) return;
  index_.erase(e->target);
  elements_.remove_if([e](const Element& x) { return &x == e; });
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  // The current target won't do here, as stop() sets it to null.
  Element* e = find(action->getOriginalTarget());
  if (!e) return;
  auto it = std::find(e->actions.begin(), e->actions.end(), action);
  if (it != e->actions.end()) detach(e, std::size_t(it - e->actions.begin()), true);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* e = find(target);
  if (!e) return;
  for (std::size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i] && e->actions[i]->getTag() == tag) {
      // Only the first match goes. The element may be gone after detach, so e isn't used again.
      detach(e, i, true);
      return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* e = find(target);
  if (!e) return;
  // The element goes first: stopping an action may run code that adds or removes actions.
  std::vector<Action*> actions;
  actions.swap(e->actions);
  index_.erase(target);
  // During a frame the element is only marked, because update may still be standing on it.
  e->dead = true;
  if (!updating_) elements_.remove_if([](const Element& x) { return x.dead; });
  for (Action* action : actions) {
    if (!action) continue;
    action->stop();
    action->release();
  }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Element* e = find(target);
  if (!e) return nullptr;
  for (Action* a : e->actions) {
    if (a && a->getTag() == tag) return a;
  }
  return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  const Element* e = find(target);
  if (!e) return 0;
  // Slots cleared during the frame are null and don't count.
  return std::size_t(std::count_if(e->actions.begin(), e->actions.end(), [](const Action* a) { return a; }));
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
  updating_ = true;
  // Elements added during this frame are behind `last` and wait for the next one.
  auto last = elements_.empty() ? elements_.end() : std::prev(elements_.end());
  bool more = !elements_.empty();
  for (auto it = elements_.begin(); more; ++it) {
    more = it != last;
    Element& e = *it;
    if (e.dead || e.paused) continue;
    Node* target = e.target;
    // A step may drop the last other reference to the node, which is still needed below.
    target->retain();
    // Taken before the loop, so actions added to this target by its own steps wait for the next
    // frame.
    const std::size_t count = e.actions.size();
    for (std::size_t i = 0; i < count && !e.dead && !e.paused; ++i) {
      Action* action = e.actions[i];
      if (!action) continue;
      // The step may remove its own action; this reference keeps the object alive until the call
      // has returned.
      action->retain();
      action->step(dt);
      // Still ours (the step did not remove it) and finished: stop and remove it.
      if (!e.dead && i < e.actions.size() && e.actions[i] == action && action->isDone()) {
        e.actions[i] = nullptr;
        action->stop();
        action->release();
      }
      action->release();
    }
    bool empty = true;
    for (const Action* a : e.actions) empty = empty && !a;
    // A dead element has already left the index, where the same target may have a new element by
    // now, so that entry must stay.
    if (empty && !e.dead) {
      e.dead = true;
      index_.erase(target);
    }
    target->release();
  }
  updating_ = false;
  for (auto it = elements_.begin(); it != elements_.end();) {
    if (it->dead) {
      it = elements_.erase(it);
    } else {
      it->actions.erase(std::remove(it->actions.begin(), it->actions.end(), nullptr), it->actions.end());
      ++it;
    }
  }
}

}  // namespace engine
