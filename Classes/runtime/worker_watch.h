#pragma once
// The rendering thread's hold on a worker thread object that deletes itself
// when its loop ends. The worker is made as watched<W>: its ExitInstance marks
// the shared state ended, under the state's lock, before the object goes, so
// the rendering thread can call the worker only while it is alive (and never
// while it is being deleted).
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

class worker_watch {
 public:
  worker_watch() : state_(std::make_shared<state>()) {}

  // Runs fn(worker) under the lock when the worker is alive; false otherwise.
  template <class W, class F>
  bool call(W* worker, F&& fn) const {
    std::lock_guard<std::mutex> hold(state_->lock);
    if (!state_->alive || !worker) return false;
    fn(worker);
    return true;
  }
  bool alive() const {
    std::lock_guard<std::mutex> hold(state_->lock);
    return state_->alive;
  }
  // For a worker that never started: it will not end by itself.
  void forget() const {
    {
      std::lock_guard<std::mutex> hold(state_->lock);
      state_->alive = false;
    }
    state_->ended.notify_all();
  }
  // Waits until the worker has ended; false when it still runs after the timeout.
  bool wait_ended(std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> hold(state_->lock);
    return state_->ended.wait_for(hold, timeout, [this] { return !state_->alive; });
  }

 private:
  template <class W>
  friend class watched;
  struct state {
    std::mutex lock;
    std::condition_variable ended;
    bool alive = true;
  };
  std::shared_ptr<state> state_;
};

template <class W>
class watched : public W {
 public:
  template <class... Args>
  explicit watched(worker_watch watch, Args&&... args) : W(std::forward<Args>(args)...), watch_(std::move(watch)) {}

  int ExitInstance() override {
    // The state outlives this object, which the base's ExitInstance may delete.
    std::shared_ptr<worker_watch::state> state = watch_.state_;
    std::unique_lock<std::mutex> hold(state->lock);
    state->alive = false;
    const int rc = W::ExitInstance();
    hold.unlock();
    state->ended.notify_all();
    return rc;
  }

 private:
  worker_watch watch_;
};
