#pragma once
// Work for the rendering thread that arrives on other threads. The Java side
// may call the library's exports on any of its threads, but the inner queue has
// one writer and the windows and the player document belong to the rendering
// thread; so an export that reaches them hands its work over here, and the
// pump runs it at the start of the next frame. The hand-off is a small list
// behind a lock; work handed over before the application object exists waits
// for its first frame.
#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class rendering_handoff {
 public:
  // Pieces of work that may wait at once; more are dropped.
  static constexpr std::size_t kCapacity = 64;

  static rendering_handoff& instance();

  // The application object marks the thread that constructs it, and forgets
  // it (dropping what still waits) when it goes.
  void set_rendering_thread();
  void clear_rendering_thread();
  bool on_rendering_thread() const;

  // On the rendering thread: runs what waits, then the work, at once.
  // Elsewhere: keeps the work for the pump. 0 run or kept; 2 when the
  // hand-off is full (the work is dropped, with a log line).
  int run_on_rendering_thread(std::function<void()> work);
  // The pump (rendering thread): runs what waits, oldest first; work handed
  // over meanwhile waits for the next frame. The number run.
  int drain();
  // Drops what waits; the number dropped.
  int discard();

 private:
  std::atomic<std::thread::id> rendering_{std::thread::id()};
  std::mutex mutex_;
  std::deque<std::function<void()>> waiting_;
};
