/*
 * Maintains the node tree and carries entering, leaving, coordinates and drawing through it. A
 * parent holds a reference to each child, while the child has a plain back pointer that is cleared
 * on removal or when the parent is destroyed. Siblings stay sorted by z order and then by arrival,
 * which the drawing order depends on. Actions and timers belong to the director's action manager
 * and scheduler, with the node as their target, and they are paused while the node isn't running.
 */
#include "platform/engine/node.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/action.h"
#include "platform/engine/action_manager.h"
#include "platform/engine/director.h"
#include "platform/engine/render_texture.h"

namespace engine {

namespace {
unsigned g_arrival = 0;
Scheduler& scheduler() { return *Director::instance()->getScheduler(); }
ActionManager& actions() { return *Director::instance()->getActionManager(); }
}  // namespace

Node* Node::create() { return create_node<Node>(); }

Node::Node() = default;

Node::~Node() {
  scheduler().unscheduleAllForTarget(this);
  actions().removeAllActionsFromTarget(this);
  for (Node* child : children_) {
    // A child held elsewhere outlives this node, so its back pointer is cleared before the
    // reference is given up.
    child->parent_ = nullptr;
    child->release();
  }
}

bool Node::init() { return true; }

void Node::addChild(Node* child) { addChild(child, child->zOrder_, child->tag_); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child->tag_); }

void Node::addChild(Node* child, int zOrder, int tag) {
  // A node that already has a parent is left where it is, without any report; moving it takes a
  // removal first.
  if (!child || child->parent_ || child == this) return;
  child->retain();
  child->tag_ = tag;
  child->parent_ = this;
  insertChild(child, zOrder);
  // Entering comes after the insertion, so the child's handlers already see their parent. Under a
  // parent that isn't running, the child waits for the parent's own onEnter.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::insertChild(Node* child, int zOrder) {
  child->zOrder_ = zOrder;
  child->arrival_ = ++g_arrival;
  // The newest arrival number is the highest, so the child lands behind its equals in the list and
  // is drawn after them. Adding z 0 to siblings with z 0, 0, 1 puts it at index 2.
  auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
    return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
  });
  children_.insert(pos, child);
}

void Node::reorderChild(Node* child, int zOrder) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  // The child gets a new arrival number, so even an unchanged z order moves it to the end of its
  // group. It neither exits nor enters.
  insertChild(child, zOrder);
}

Node* Node::getChildByTag(int tag) const {
  for (Node* c : children_) {
    if (c->tag_ == tag) return c;
  }
  return nullptr;
}

Node* Node::getChildByID(int id) const {
  for (Node* c : children_) {
    if (c->GetWndID() == id) return c;
  }
  return nullptr;
}

void Node::removeChild(Node* child, bool cleanupChild) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // Exit and cleanup run while the child is still linked, so their handlers can reach the parent.
  // The release comes last because it may destroy the child.
  if (running_) {
    child->onExit();
  }
  if (cleanupChild) child->cleanup();
  // The exit and cleanup handlers may have moved the child already.
  it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanupChild);
}

void Node::removeAllChildrenWithCleanup(bool cleanupChildren) {
  while (!children_.empty()) removeChild(children_.back(), cleanupChildren);
}

void Node::removeFromParentAndCleanup(bool cleanupSelf) {
  if (parent_) parent_->removeChild(this, cleanupSelf);
}

Node* Node::findAncestorWithStyle(uint32_t bit) const {
  for (Node* n = parent_; n; n = n->parent_) {
    if (n->GetStyle() & bit) return n;
  }
  return nullptr;
}

Node* Node::getParentFrame() const { return findAncestorWithStyle(WS_FRAME); }
Node* Node::getParentTop() const { return findAncestorWithStyle(WS_TOP); }
Node* Node::getParentEntrance() const { return findAncestorWithStyle(WS_ENTRANCE); }

Rect Node::boundingBox() const {
  const float w = size_.width * scaleX_, h = size_.height * scaleY_;
  Point corner = position_;
  // A 100 by 50 node at scale 2, anchored at its centre and placed at (200, 100), measures 200 by
  // 100 and has its corner at (100, 50). Rotation isn't counted.
  if (!ignoreAnchor_) corner = corner - Point(anchor_.x * w, anchor_.y * h);
  return Rect(corner.x, corner.y, w, h);
}

Point Node::convertToWorldSpace(const Point& local) const {
  Point p = local;
  for (const Node* n = this; n; n = n->parent_) {
    Point anchorPx = n->ignoreAnchor_ ? Point() : Point(n->anchor_.x * n->size_.width, n->anchor_.y * n->size_.height);
    Point q((p.x - anchorPx.x) * n->scaleX_, (p.y - anchorPx.y) * n->scaleY_);
    if (n->rotation_ != 0) {
      // The formula below turns counterclockwise for positive angles, hence the minus sign: a
      // rotation of 90 takes (1, 0) to (0, -1).
      const float r = -n->rotation_ * float(M_PI) / 180.0f;  // clockwise degrees
      q = Point(q.x * std::cos(r) - q.y * std::sin(r), q.x * std::sin(r) + q.y * std::cos(r));
    }
    p = q + n->position_;
  }
  return p;
}

AffineTransform Node::nodeToParentTransform() const {
  const Point anchorPx = ignoreAnchor_ ? Point() : Point(anchor_.x * size_.width, anchor_.y * size_.height);
  const float r = -rotation_ * float(M_PI) / 180.0f;  // clockwise degrees
  // The steps are joined in the order they act on a point: anchor to the origin, scale, rotate,
  // move to the position. additional_ comes last, so it works in the parent's space.
  AffineTransform t = AffineTransform::make(1, 0, 0, 1, -anchorPx.x, -anchorPx.y);
  t = affine_concat(t, AffineTransform::make(scaleX_, 0, 0, scaleY_, 0, 0));
  t = affine_concat(t, AffineTransform::make(std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0));
  t = affine_concat(t, AffineTransform::make(1, 0, 0, 1, position_.x, position_.y));
  return affine_concat(t, additional_);
}

Point Node::convertToNodeSpace(const Point& world) const {
  std::vector<const Node*> chain;
  for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
  Point p = world;
  // Undoes convertToWorldSpace, so it starts at the root and reverses the steps within each node:
  // position, rotation by the opposite angle, scale, anchor. A zero scale can't be undone; that
  // axis yields 0 before the anchor is added, instead of a division by zero.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Node* n = *it;
    Point q = p - n->position_;
    if (n->rotation_ != 0) {
      const float r = n->rotation_ * float(M_PI) / 180.0f;
      q = Point(q.x * std::cos(r) - q.y * std::sin(r), q.x * std::sin(r) + q.y * std::cos(r));
    }
    Point anchorPx = n->ignoreAnchor_ ? Point() : Point(n->anchor_.x * n->size_.width, n->anchor_.y * n->size_.height);
    p = Point(n->scaleX_ != 0 ? q.x / n->scaleX_ : 0, n->scaleY_ != 0 ? q.y / n->scaleY_ : 0) + anchorPx;
  }
  return p;
}

void Node::onEnter() {
  // Set before the children enter, so that a child added by one of their handlers is entered by
  // addChild itself; the copied list below doesn't contain it.
  running_ = true;
  // Children entered by an earlier callback in this loop are skipped by the check.
  std::vector<Node*> kids(children_);
  for (Node* c : kids) {
    if (!c->running_) c->onEnter();
  }
  scheduler().resumeTarget(this);
  actions().resumeTarget(this);
}

void Node::onEnterTransitionDidFinish() {
  std::vector<Node*> kids(children_);
  for (Node* c : kids) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
  // Pausing keeps the timers and actions, ready for the next onEnter to resume; cleanup is what
  // drops them.
  scheduler().pauseTarget(this);
  actions().pauseTarget(this);
  running_ = false;
  std::vector<Node*> kids(children_);
  for (Node* c : kids) {
    if (c->running_) c->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  std::vector<Node*> kids(children_);
  for (Node* c : kids) c->cleanup();
}

Action* Node::runAction(Action* action) {
  // On a node that isn't running the action is added paused, and onEnter starts it. The scheduling
  // methods below pass the same flag.
  actions().addAction(action, this, !running_);
  return action;
}

void Node::stopAction(Action* action) { actions().removeAction(action); }

void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }

std::size_t Node::numberOfRunningActions() const { return actions().numberOfRunningActionsInTarget(this); }

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) { scheduler().scheduleUpdate(this, priority, !running_); }

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval, unsigned repeat,
                    float delay) {
  scheduler().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay) {
  schedule(key, std::move(fn), 0, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }

void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }

void Node::visit() {
  if (!visible_) return;
  if (RenderTexture* target = RenderTexture::target()) target->drawNode(*this);
  // Keep every child alive through the walk: a draw may remove nodes.
  std::vector<Node*> kids(children_);
  for (Node* c : kids) c->retain();
  std::size_t i = 0;
  // Sorting puts the negative z orders first, so one index serves both loops. With z orders -1, 0
  // and 2, the first child is drawn beneath this node and the other two over it.
  for (; i < kids.size() && kids[i]->zOrder_ < 0; ++i) kids[i]->visit();
  draw();
  for (; i < kids.size(); ++i) kids[i]->visit();
  for (Node* c : kids) c->release();
}

void Node::draw() {}

}  // namespace engine
