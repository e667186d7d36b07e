/*
 * Turns dotted IPv4 texts and ports into socket addresses and back, runs a connect under a
 * deadline, and sends and receives UDP datagrams. The texts pass through inet_p4ton and
 * inet_ntop4, on which the other address helpers are built. Addresses stay in network byte order,
 * while ports are converted where a sockaddr_in is filled or read.
 */
#include "message_queue/socket_functions.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

int set_non_block(int fd) {
  // F_SETFL replaces the whole set of status flags, so the current ones are read first; writing
  // O_NONBLOCK alone would drop the others.
  const int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0) return -1;
  return fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0 ? -1 : 0;
}

namespace {

// Waits until fd can be written (the connect finished one way or the other)
// or the time is up; a signal does not cut the wait short. True when ready.
bool wait_writable(int fd, int timeout_ms) {
  using clock = std::chrono::steady_clock;
  // The deadline is fixed once, so a wait resumed after a signal gets only what remains: with 500
  // ms and a signal after 200, the next poll waits about 300. The steady clock keeps changes of
  // the system time out of it.
  const clock::time_point deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
    pollfd entry{fd, POLLIN | POLLOUT, 0};
    // A negative time-out would make poll wait without limit, so a passed deadline polls once with
    // 0 instead.
    const int ready = poll(&entry, 1, left > 0 ? static_cast<int>(left) : 0);
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// The connect's outcome once fd is ready: 0, or -1 for a pending error.
int pending_error(int fd) {
  int error = 0;
  socklen_t length = sizeof error;
  // Readiness does not tell success from refusal. SO_ERROR holds the result of the finished
  // connect, and reading it clears it.
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) < 0) return -1;
  return error == 0 ? 0 : -1;
}

}  // namespace

int connect_nonblock(int fd, const sockaddr* address, socklen_t length, int timeout_ms) {
  // A negative time-out takes the same path as unreadable flags: nothing is tried and the
  // descriptor is closed below.
  const int flags = timeout_ms < 0 ? -1 : fcntl(fd, F_GETFL, 0);
  int rc = -1;
  if (flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0) {
    if (connect(fd, address, length) == 0) {
      rc = 0;
    } else if (errno == EINPROGRESS && wait_writable(fd, timeout_ms)) {
      rc = pending_error(fd);
    }
    // Failing to restore the flags counts as a failed connect, since the caller would otherwise
    // get a descriptor in the wrong mode.
    if (rc == 0 && fcntl(fd, F_SETFL, flags) < 0) rc = -1;
  }
  if (rc != 0) close(fd);
  return rc;
}

const char* inet_ntop4(int family, const void* bytes, char* buffer, std::size_t size) {
  if (family != AF_INET || !bytes || !buffer) return nullptr;
  const auto* b = static_cast<const unsigned char*>(bytes);
  char text[INET_ADDRSTRLEN];
  const int n = std::snprintf(text, sizeof text, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
  if (n < 0 || std::size_t(n) >= size) return nullptr;
  std::memcpy(buffer, text, std::size_t(n) + 1);
  return buffer;
}

int inet_p4ton(int family, const char* text, in_addr* out) {
  if (family != AF_INET || !text || !out) return -1;
  return inet_pton(AF_INET, text, out) == 1 ? 1 : 0;
}

int ip_string_to_addr(const char* text, uint32_t* out) {
  in_addr address;
  if (!out || inet_p4ton(AF_INET, text, &address) != 1) return -1;
  *out = address.s_addr;
  return 0;
}

int ip_addr_to_string(uint32_t address, char* buffer, unsigned size) {
  if (size < INET_ADDRSTRLEN) return -1;
  return inet_ntop4(AF_INET, &address, buffer, size) ? 0 : -1;
}

int socket_address_to_string(const sockaddr_in* address, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return -1;
  buffer[0] = '\0';
  char host[INET_ADDRSTRLEN];
  if (!address || !inet_ntop4(address->sin_family, &address->sin_addr, host, sizeof host)) return -1;
  const int n = std::snprintf(buffer, size, "%s:%d", host, int(ntohs(address->sin_port)));
  if (n < 0 || std::size_t(n) >= size) {
    buffer[0] = '\0';
    return -1;
  }
  return 0;
}

int set_socket_buffer_size(int fd, int size) {
  if (setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size) != 0) return -1;
  return setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) == 0 ? 0 : -1;
}

namespace {

// An IPv4 socket address of a dotted text (null: any) and a port; false for
// a text that is not dotted IPv4.
bool socket_address(const char* text, unsigned short port, sockaddr_in* out) {
  *out = sockaddr_in{};
  out->sin_family = AF_INET;
  out->sin_port = htons(port);
  return !text || inet_p4ton(AF_INET, text, &out->sin_addr) == 1;
}

}  // namespace

int create_udp_socket(unsigned short port, bool non_blocking, const char* address) {
  sockaddr_in local;
  if (!socket_address(address, port, &local)) return -1;
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || (non_blocking && set_non_block(fd) != 0)) {
    close(fd);
    return -1;
  }
  return fd;
}

long recv_data_from(int fd, char* buffer, std::size_t size, char* address_text, std::size_t text_size,
                    unsigned short* port) {
  if (!buffer) return -1;
  sockaddr_in from{};
  socklen_t length = sizeof from;
  ssize_t got;
  do {
    got = recvfrom(fd, buffer, size, 0, reinterpret_cast<sockaddr*>(&from), &length);
  } while (got < 0 && errno == EINTR);
  // Only a negative result is a failure; an empty datagram gives 0.
  if (got < 0) return -1;
  if (address_text && text_size > 0 && !inet_ntop4(AF_INET, &from.sin_addr, address_text, text_size)) {
    address_text[0] = '\0';
  }
  if (port) *port = ntohs(from.sin_port);
  return long(got);
}

long send_data_to(int fd, const char* data, std::size_t length, const char* address, unsigned short port) {
  sockaddr_in to;
  // A null address is refused here because socket_address would accept it as 0.0.0.0.
  if (!data || !address || !socket_address(address, port, &to)) return -1;
  ssize_t sent;
  do {
    sent = sendto(fd, data, length, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&to), sizeof to);
  } while (sent < 0 && errno == EINTR);
  return sent < 0 ? -1 : long(sent);
}

int get_nic_addrs() { return 0; }
