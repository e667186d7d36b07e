#pragma once
// A descriptor that one thread makes readable to end another thread's wait
// (poll, select) at once: signal() from any thread, drain() by the waiter
// after its wait. Signals given before the drain are merged into one.
class wake_event {
 public:
  // An eventfd; without one (the system refused it) fd() is -1 and signal()
  // does nothing, so waits run to their time-out.
  wake_event();
  ~wake_event();
  wake_event(const wake_event&) = delete;
  wake_event& operator=(const wake_event&) = delete;

  void signal();
  // Makes the descriptor unreadable again; true when it had been signalled.
  bool drain();
  int fd() const { return fd_; }

 private:
  int fd_;
};
