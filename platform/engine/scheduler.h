#pragma once
// The engine's scheduler: per-target updates every frame (ordered by priority,
// then by arrival) and keyed callbacks with an interval, a repeat count and a
// delay. Entries may be added and removed from inside callbacks.
#include <cstdint>
#include <functional>
#include <list>
#include <string>

namespace engine {

class Object;

class Scheduler {
 public:
  static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

  // target->update(dt) every frame. A target already scheduled keeps its entry.
  void scheduleUpdate(Object* target, int priority, bool paused);
  void unscheduleUpdate(Object* target);

  // fn(dt) every `interval` seconds (0: every frame), after `delay`, `repeat` + 1
  // times in all (kRepeatForever: until removed). The same key replaces the entry.
  void schedule(Object* target, const std::string& key, std::function<void(float)> fn, float interval,
                unsigned repeat, float delay, bool paused);
  void unschedule(Object* target, const std::string& key);
  bool isScheduled(const Object* target, const std::string& key) const;
  bool isUpdateScheduled(const Object* target) const;

  void unscheduleAllForTarget(Object* target);
  void pauseTarget(Object* target);
  void resumeTarget(Object* target);
  bool isTargetPaused(const Object* target) const;

  // Runs one frame of `dt` seconds.
  void update(float dt);

  std::size_t entryCount() const;

 private:
  struct Entry {
    Object* target;
    std::string key;  // empty for the per-frame update
    int priority;
    std::function<void(float)> fn;
    float interval;
    float elapsed;
    float delay;
    unsigned repeat;
    unsigned fired;
    bool paused;
    bool dead;
    uint64_t arrival;
  };
  Entry* find(const Object* target, const std::string& key, bool update_entry);
  const Entry* find(const Object* target, const std::string& key, bool update_entry) const;
  void purge();

  std::list<Entry> updates_;  // sorted by (priority, arrival)
  std::list<Entry> timers_;
  uint64_t arrival_ = 0;
  bool updating_ = false;
};

}  // namespace engine
