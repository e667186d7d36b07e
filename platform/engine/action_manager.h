#pragma once
// The action manager: the director's scheduler steps it first in every frame,
// and it steps each running action of each target with the frame's dt through
// the action's virtual step. It holds a reference to every running action and,
// during an action's step, to the action and its target, so an action may stop
// itself, other actions or its node's actions, or remove its node, inside its
// step. A target's actions are paused while the node is off stage. Actions
// added during a frame start stepping in the next one.
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Object {
 public:
  // Starts the action on the target; a paused target's actions wait.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t numberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  void update(float dt) override;

 private:
  struct Element {
    Node* target;
    std::vector<Action*> actions;  // a null slot is a removed action
    bool paused;
    bool dead;
  };
  Element* find(const Node* target) const;
  // Releases the slot's action; stops it first when asked.
  void detach(Element* e, std::size_t i, bool stop);
  void compact(Element* e);

  std::list<Element> elements_;  // in order of arrival
  std::unordered_map<const Node*, Element*> index_;
  bool updating_ = false;
};

}  // namespace engine
