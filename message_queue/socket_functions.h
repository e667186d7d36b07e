#pragma once
// Free helpers of the TCP layer: the non-blocking flag, a connect with a
// time-out, and dotted IPv4 texts. Addresses are u32 in network byte order.
#include <sys/socket.h>

#include <cstdint>

// Adds the non-blocking flag: 0, or -1 when the flags cannot be read or set.
int set_non_block(int fd);

// Connects fd to the address within timeout_ms milliseconds. 0 on success,
// with the descriptor's flags as they were before the call. -1 on every
// failure (a negative time-out, flags that cannot be read or set, a refused
// connect, no answer in time, a pending error); the descriptor is then closed,
// exactly once, here: the caller must not close it again.
int connect_nonblock(int fd, const sockaddr* address, socklen_t length, int timeout_ms);

// The network-order address of a dotted IPv4 text: 0, or -1 (out unchanged)
// for a null text or one that is not a dotted address (no name lookup).
int ip_string_to_addr(const char* text, uint32_t* out);

// The dotted text of a network-order address: 0, or -1 when the buffer is
// null or smaller than 16 bytes.
int ip_addr_to_string(uint32_t address, char* buffer, unsigned size);
