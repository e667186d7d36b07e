#include "message_queue/wake_event.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

wake_event::wake_event() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

wake_event::~wake_event() {
  if (fd_ >= 0) close(fd_);
}

void wake_event::signal() {
  if (fd_ < 0) return;
  const uint64_t one = 1;
  // Only a counter at its maximum refuses the write: it is readable already.
  [[maybe_unused]] const ssize_t n = write(fd_, &one, sizeof one);
}

bool wake_event::drain() {
  if (fd_ < 0) return false;
  uint64_t count = 0;
  return read(fd_, &count, sizeof count) == ssize_t(sizeof count);
}
