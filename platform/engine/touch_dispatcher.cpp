/*
 * Routes finger events to registered delegates. Each event passes through finger, which keeps one
 * Touch for each finger that is down, and then dispatch, which asks targeted delegates in priority
 * order and tells the standard ones if nobody swallowed the touch. Delegates may register or
 * unregister from inside a callback: depth_ counts the running dispatches, additions wait in
 * pending_, and removals only mark entries. flush applies both once the depth is back to zero.
 */
#include "platform/engine/touch_dispatcher.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/engine/touch.h"

namespace engine {

// One registration, with either targeted or standard set. The destructor gives back the retain
// made in add, so an entry with an owner must pass through add.
struct TouchDispatcher::Entry {
  TargetedTouchDelegate* targeted = nullptr;
  StandardTouchDelegate* standard = nullptr;
  Object* owner = nullptr;  // retained while registered
  int priority = 0;
  bool swallows = false;
  bool removed = false;
  std::set<int> claimed;  // ids of the touches this delegate claimed

  // Registrations are compared by the address of the delegate interface, which can differ from the
  // owner's address in an object with several bases.
  const void* key() const { return targeted ? static_cast<const void*>(targeted) : standard; }
  ~Entry() {
    if (owner) owner->release();
  }
};

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() { reset(); }

bool TouchDispatcher::isRegistered(const void* delegate) const {
  // Pending entries count, so adding twice during one dispatch registers once. Entries marked as
  // removed do not, so a delegate can leave and join again within a callback.
  for (const List* list : {&targeted_, &standard_, &pending_}) {
    for (const auto& e : *list) {
      if (!e->removed && e->key() == delegate) return true;
    }
  }
  return false;
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches) {
  if (!delegate || isRegistered(delegate)) return;
  auto e = std::make_unique<Entry>();
  e->targeted = delegate;
  // Null when the delegate is not an Object. Nothing then keeps it alive, and it must be removed
  // before it is destroyed.
  e->owner = dynamic_cast<Object*>(delegate);
  e->priority = priority;
  e->swallows = swallowsTouches;
  add(std::move(e));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
  if (!delegate || isRegistered(delegate)) return;
  auto e = std::make_unique<Entry>();
  e->standard = delegate;
  e->owner = dynamic_cast<Object*>(delegate);
  e->priority = priority;
  add(std::move(e));
}

void TouchDispatcher::add(std::unique_ptr<Entry> entry) {
  if (entry->owner) entry->owner->retain();
  if (depth_ > 0) {
    pending_.push_back(std::move(entry));
    return;
  }
  insert(std::move(entry));
}

void TouchDispatcher::insert(std::unique_ptr<Entry> entry) {
  // Lists are sorted by rising priority: a new 0 joining -1, 0, 3 lands at index 1.
  List& list = entry->targeted ? targeted_ : standard_;
  // Before the first of equal or higher priority: the newest of a priority is asked first.
  auto pos = std::find_if(list.begin(), list.end(),
                          [&](const std::unique_ptr<Entry>& e) { return e->priority >= entry->priority; });
  list.insert(pos, std::move(entry));
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) { remove(delegate); }

void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate) { remove(delegate); }

void TouchDispatcher::remove(const void* delegate) {
  if (!delegate) return;
  for (List* list : {&targeted_, &standard_, &pending_}) {
    for (auto& e : *list) {
      // The mark takes effect at once, as dispatch skips such entries, while the entry itself
      // stays because a running dispatch may still refer to it.
      if (e->key() == delegate) e->removed = true;
    }
  }
  if (depth_ == 0) flush();
}

void TouchDispatcher::flush() {
  // Entries leave the lists before their owners are released: a release may
  // destroy an owner whose destructor talks to the dispatcher.
  List gone;
  for (List* list : {&targeted_, &standard_, &pending_}) {
    // The stable partition keeps the priority order of the remaining entries.
    auto keep = std::stable_partition(list->begin(), list->end(), [](const auto& e) { return !e->removed; });
    std::move(keep, list->end(), std::back_inserter(gone));
    list->erase(keep, list->end());
  }
  List arrived;
  arrived.swap(pending_);
  // Inserted in order of registration, so of two arrivals with equal priority the later one is
  // asked first.
  for (auto& e : arrived) insert(std::move(e));
  // The lists are complete again by now, so a destructor that calls add or remove from here works
  // on consistent state.
  gone.clear();
}

void TouchDispatcher::reset() {
  for (List* list : {&targeted_, &standard_, &pending_}) {
    for (auto& e : *list) e->removed = true;
  }
  std::vector<Touch*> touches;
  // Fingers still down are forgotten: their later moves and ends find no Touch and are ignored.
  touches.swap(touches_);
  for (Touch* t : touches) t->release();
  if (depth_ == 0) flush();
}

void TouchDispatcher::touchBegan(int id, const Point& location) { finger(Phase::Began, id, location); }
void TouchDispatcher::touchMoved(int id, const Point& location) { finger(Phase::Moved, id, location); }
void TouchDispatcher::touchEnded(int id, const Point& location) { finger(Phase::Ended, id, location); }
void TouchDispatcher::touchCancelled(int id, const Point& location) { finger(Phase::Cancelled, id, location); }

void TouchDispatcher::finger(Phase phase, int id, const Point& location) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch* t) { return t->getID() == id; });
  Touch* touch = nullptr;
  if (phase == Phase::Began) {
    // A second start for an id already down, or a finger beyond kMaxTouches, is dropped along with
    // its later events.
    if (it != touches_.end() || touches_.size() >= kMaxTouches) return;
    touch = new Touch(id, location);
    touches_.push_back(touch);
  } else {
    if (it == touches_.end()) return;
    touch = *it;
    touch->moveTo(location);
    if (phase != Phase::Moved) touches_.erase(it);  // the list's reference passes to this call
  }
  // Held across the dispatch because a delegate may call reset, which releases the references of
  // the list.
  touch->retain();
  dispatch(phase, touch);
  touch->release();
  // For an ending touch the count goes from 1 to 2 with the retain, back to 1 after the dispatch,
  // and here to 0 unless a delegate retained it.
  if (phase == Phase::Ended || phase == Phase::Cancelled) touch->release();
}

void TouchDispatcher::dispatch(Phase phase, Touch* touch) {
  ++depth_;
  const int id = touch->getID();
  bool swallowed = false;
  // The lists keep their length while depth_ > 0: additions wait in pending_.
  for (std::size_t i = 0; i < targeted_.size() && !swallowed; ++i) {
    Entry& e = *targeted_[i];
    if (e.removed) continue;
    if (phase == Phase::Began) {
      if (e.targeted->ccTouchBegan(touch)) {
        // The claim decides who hears of the later moves and the end. Without swallowing, several
        // delegates can claim the same touch.
        e.claimed.insert(id);
        swallowed = e.swallows;
      }
      continue;
    }
    if (!e.claimed.count(id)) continue;
    // A swallowing claimant hides the moves and the end, as it did the start, from the delegates
    // after it and from the standard ones.
    swallowed = e.swallows;
    if (phase == Phase::Moved) {
      e.targeted->ccTouchMoved(touch);
      continue;
    }
    // Dropped before the callback, so the id is free should the finger number be used again.
    e.claimed.erase(id);
    if (phase == Phase::Ended) {
      e.targeted->ccTouchEnded(touch);
    } else {
      e.targeted->ccTouchCancelled(touch);
    }
  }
  if (!swallowed) {
    // Standard delegates receive one touch per call, even with several fingers down.
    const std::vector<Touch*> set{touch};
    for (std::size_t i = 0; i < standard_.size(); ++i) {
      Entry& e = *standard_[i];
      if (e.removed) continue;
      switch (phase) {
        case Phase::Began: e.standard->ccTouchesBegan(set); break;
        case Phase::Moved: e.standard->ccTouchesMoved(set); break;
        case Phase::Ended: e.standard->ccTouchesEnded(set); break;
        case Phase::Cancelled: e.standard->ccTouchesCancelled(set); break;
      }
    }
  }
  // Only the outermost dispatch flushes; an inner one would free entries that an outer loop still
  // uses.
  if (--depth_ == 0) flush();
}

}  // namespace engine
