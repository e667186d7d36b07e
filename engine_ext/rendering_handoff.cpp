/*
 * Runs work at once for a caller on the marked rendering thread and otherwise keeps it under the
 * mutex until drain. The thread id is atomic, so it can be tested without the lock, which guards
 * only waiting_. Until set_rendering_thread is called, work from any thread is kept.
 */
#include "engine_ext/rendering_handoff.h"

#include <utility>

#include "message_queue/ring_buffer.h"
#include "platform/android/system_log.h"

rendering_handoff& rendering_handoff::instance() {
  static rendering_handoff handoff;
  return handoff;
}

void rendering_handoff::set_rendering_thread() { rendering_.store(std::this_thread::get_id()); }

void rendering_handoff::clear_rendering_thread() {
  // A default id equals that of no running thread, so later work is queued even when it comes from
  // the former rendering thread.
  rendering_.store(std::thread::id());
  const int dropped = discard();
  if (dropped) system_log(LOG_PRIO_WARN, "main", "%d pieces of work for the rendering thread dropped", dropped);
}

bool rendering_handoff::on_rendering_thread() const {
  return rendering_.load() == std::this_thread::get_id();
}

int rendering_handoff::run_on_rendering_thread(std::function<void()> work) {
  if (on_rendering_thread()) {
    drain();  // what came earlier from other threads keeps its place
    work();
    return QUEUE_OK;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (waiting_.size() < kCapacity) {
      waiting_.push_back(std::move(work));
      return QUEUE_OK;
    }
  }
  // This thread has no log of its own: the system log says it.
  system_log(LOG_PRIO_WARN, "main", "work for the rendering thread dropped: %zu already wait", kCapacity);
  return QUEUE_FULL;
}

int rendering_handoff::drain() {
  std::deque<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taking the list out lets the work run without the lock, so a piece that calls
    // run_on_rendering_thread does not deadlock.
    work.swap(waiting_);
  }
  for (auto& w : work) w();
  return int(work.size());
}

int rendering_handoff::discard() {
  std::lock_guard<std::mutex> lock(mutex_);
  const int n = int(waiting_.size());
  waiting_.clear();
  return n;
}
