#pragma once
// A thread of its own that runs the functions a test hands it, one at a time,
// and stays alive (so its thread id stays its own) until the runner goes.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace testing_support {

class ThreadRunner {
 public:
  ThreadRunner() : thread_([this] { loop(); }) {}
  ~ThreadRunner() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  ThreadRunner(const ThreadRunner&) = delete;
  ThreadRunner& operator=(const ThreadRunner&) = delete;

  // Runs f on the runner's thread and returns its result.
  template <class F>
  auto call(F f) -> decltype(f()) {
    decltype(f()) result{};
    run([&] { result = f(); });
    return result;
  }

 private:
  void run(std::function<void()> job) {
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = std::move(job);
    wake_.notify_all();
    wake_.wait(lock, [this] { return !job_; });
  }
  void loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return quit_ || job_; });
      if (quit_) return;
      job_();
      job_ = nullptr;
      wake_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::function<void()> job_;
  bool quit_ = false;
  std::thread thread_;  // last: it starts once the rest is built
};

}  // namespace testing_support
