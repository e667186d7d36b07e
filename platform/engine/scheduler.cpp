/*
 * Runs two lists of entries each frame: first the per-frame updates in priority order, then the
 * keyed timers in the order they were added. Removal only marks an entry dead, and dead entries
 * are erased once no frame is running, so callbacks can change the lists while they are being
 * walked. An arrival number on each entry keeps those added in mid-frame out of that frame. No
 * reference is taken to a target, so it must be unscheduled before it is destroyed.
 */
#include "platform/engine/scheduler.h"

#include <vector>

#include "platform/engine/object.h"

namespace engine {

Scheduler::Entry* Scheduler::find(const Object* target, const std::string& key, bool update_entry) {
  // Casting const away is sound here because this overload is called on a non-const scheduler,
  // whose entries are not const either.
  return const_cast<Entry*>(static_cast<const Scheduler*>(this)->find(target, key, update_entry));
}

const Scheduler::Entry* Scheduler::find(const Object* target, const std::string& key, bool update_entry) const {
  const std::list<Entry>& entries = update_entry ? updates_ : timers_;
  for (const Entry& e : entries) {
    // Dead entries are passed over, so a replaced timer still waiting to be erased cannot hide its
    // successor under the same key.
    if (!e.dead && e.target == target && e.key == key) return &e;
  }
  return nullptr;
}

void Scheduler::scheduleUpdate(Object* target, int priority, bool paused) {
  if (find(target, "", true)) return;
  Entry e{target, "", priority, nullptr, 0, 0, 0, kRepeatForever, 0, paused, false, ++arrival_};
  // Stops at the first entry with a greater priority, so equals keep their arrival order: adding 0
  // to 0, 0, 5 puts it third.
  auto it = updates_.begin();
  while (it != updates_.end() && it->priority <= priority) ++it;
  updates_.insert(it, e);
}

void Scheduler::unscheduleUpdate(Object* target) {
  if (Entry* e = find(target, "", true)) e->dead = true;
  purge();
}

void Scheduler::schedule(Object* target, const std::string& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay, bool paused) {
  // The old entry is marked, not overwritten, as it may be the one whose callback is running now.
  // The new one starts with no elapsed time and no firings.
  if (Entry* e = find(target, key, false)) e->dead = true;
  timers_.push_back(Entry{target, key, 0, std::move(fn), interval, 0, delay, repeat, 0, paused, false, ++arrival_});
  purge();
}

void Scheduler::unschedule(Object* target, const std::string& key) {
  if (Entry* e = find(target, key, false)) e->dead = true;
  purge();
}

bool Scheduler::isScheduled(const Object* target, const std::string& key) const {
  return find(target, key, false) != nullptr;
}

bool Scheduler::isUpdateScheduled(const Object* target) const { return find(target, "", true) != nullptr; }

void Scheduler::unscheduleAllForTarget(Object* target) {
  for (Entry& e : updates_) {
    if (e.target == target) e.dead = true;
  }
  for (Entry& e : timers_) {
    if (e.target == target) e.dead = true;
  }
  purge();
}

void Scheduler::pauseTarget(Object* target) {
  for (Entry& e : updates_) {
    if (e.target == target) e.paused = true;
  }
  for (Entry& e : timers_) {
    if (e.target == target) e.paused = true;
  }
}

void Scheduler::resumeTarget(Object* target) {
  for (Entry& e : updates_) {
    if (e.target == target) e.paused = false;
  }
  for (Entry& e : timers_) {
    if (e.target == target) e.paused = false;
  }
}

// The first live entry answers for the target, the per-frame update before the timers. A target
// with no entries counts as not paused.
bool Scheduler::isTargetPaused(const Object* target) const {
  for (const Entry& e : updates_) {
    if (!e.dead && e.target == target) return e.paused;
  }
  for (const Entry& e : timers_) {
    if (!e.dead && e.target == target) return e.paused;
  }
  return false;
}

std::size_t Scheduler::entryCount() const {
  std::size_t n = 0;
  for (const Entry& e : updates_) n += !e.dead;
  for (const Entry& e : timers_) n += !e.dead;
  return n;
}

void Scheduler::purge() {
  // During a frame the loops in update() still hold references into the lists, so erasing waits
  // for the call at its end.
  if (updating_) return;
  updates_.remove_if([](const Entry& e) { return e.dead; });
  timers_.remove_if([](const Entry& e) { return e.dead; });
}

void Scheduler::update(float dt) {
  updating_ = true;
  // Entries added during this frame wait for the next one; std::list keeps
  // iterators valid while callbacks add entries.
  const uint64_t last = arrival_;
  for (Entry& e : updates_) {
    if (!e.dead && !e.paused && e.arrival <= last) e.target->update(dt);
  }
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    Entry& e = *it;
    if (e.dead || e.paused || e.arrival > last) continue;
    // Time builds up only past the checks above, so a paused timer resumes with the elapsed time
    // it had.
    e.elapsed += dt;
    // The delay counts only before the first firing: delay 1 and interval 0.5 fire at 1.5 s, then
    // every 0.5 s.
    const float due = e.fired == 0 ? e.delay + e.interval : e.interval;
    // The small tolerance lets a sum that rounding left just short of the due time fire in this
    // frame.
    if (e.elapsed + 1e-6f < due) continue;
    e.elapsed = 0;
    ++e.fired;
    // With repeat 2 the third firing makes fired 3 and ends the entry. It is marked before the
    // callback runs, so the callback can schedule the same key afresh.
    if (e.repeat != kRepeatForever && e.fired > e.repeat) e.dead = true;
    std::function<void(float)> fn = e.fn;  // the callback may replace its own entry
    fn(dt);
  }
  updating_ = false;
  purge();
}

}  // namespace engine
