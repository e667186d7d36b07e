#include "message_queue/socket_functions.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

int set_non_block(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0) return -1;
  return fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0 ? -1 : 0;
}

namespace {

// Waits until fd can be written (the connect finished one way or the other)
// or the time is up; a signal does not cut the wait short. True when ready.
bool wait_writable(int fd, int timeout_ms) {
  using clock = std::chrono::steady_clock;
  const clock::time_point deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
    pollfd entry{fd, POLLIN | POLLOUT, 0};
    const int ready = poll(&entry, 1, left > 0 ? static_cast<int>(left) : 0);
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// The connect's outcome once fd is ready: 0, or -1 for a pending error.
int pending_error(int fd) {
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) < 0) return -1;
  return error == 0 ? 0 : -1;
}

}  // namespace

int connect_nonblock(int fd, const sockaddr* address, socklen_t length, int timeout_ms) {
  const int flags = timeout_ms < 0 ? -1 : fcntl(fd, F_GETFL, 0);
  int rc = -1;
  if (flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0) {
    if (connect(fd, address, length) == 0) {
      rc = 0;
    } else if (errno == EINPROGRESS && wait_writable(fd, timeout_ms)) {
      rc = pending_error(fd);
    }
    if (rc == 0 && fcntl(fd, F_SETFL, flags) < 0) rc = -1;
  }
  if (rc != 0) close(fd);
  return rc;
}

int ip_string_to_addr(const char* text, uint32_t* out) {
  in_addr address;
  if (!text || !out || inet_pton(AF_INET, text, &address) != 1) return -1;
  *out = address.s_addr;
  return 0;
}

int ip_addr_to_string(uint32_t address, char* buffer, unsigned size) {
  if (!buffer || size < INET_ADDRSTRLEN) return -1;
  in_addr in;
  in.s_addr = address;
  return inet_ntop(AF_INET, &in, buffer, size) ? 0 : -1;
}
