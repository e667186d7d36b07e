#pragma once
// Free helpers of the socket layer: the non-blocking flag, a connect with a
// time-out, buffer sizes, dotted IPv4 texts and UDP datagrams. Addresses are
// u32 in network byte order, ports in host order.
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>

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

// "%u.%u.%u.%u" of the four bytes of an AF_INET address into buffer: the
// buffer, or null (nothing written) for another family, a null argument or a
// buffer too small for the whole text.
const char* inet_ntop4(int family, const void* bytes, char* buffer, std::size_t size);
// The address of a dotted IPv4 text (four decimal parts 0-255, nothing else):
// 1; 0 (out unchanged) for a text that is not one; -1 for another family or a
// null argument.
int inet_p4ton(int family, const char* text, in_addr* out);
// "%s:%d" (dotted address, port) of an IPv4 socket address: 0, or -1 (the
// empty text when the buffer has a byte) for another family, a null argument
// or a buffer too small for the whole text.
int socket_address_to_string(const sockaddr_in* address, char* buffer, std::size_t size);

// Sets the receive and the send buffer size of fd: 0, or -1.
int set_socket_buffer_size(int fd, int size);

// A UDP socket bound to the dotted local address (null: any) and port (0: one
// the system picks), non-blocking when asked: the descriptor, or -1.
int create_udp_socket(unsigned short port, bool non_blocking, const char* address);
// One datagram into buffer (cut to size), the sender's dotted address into
// address_text (when it fits text_size; else the empty text) and its port
// into port (each when not null): the bytes received, or -1 (also when a
// non-blocking socket has none waiting).
long recv_data_from(int fd, char* buffer, std::size_t size, char* address_text, std::size_t text_size,
                    unsigned short* port);
// Sends one datagram to the dotted address and port: the bytes sent, or -1
// (also for an address that is not dotted IPv4).
long send_data_to(int fd, const char* data, std::size_t length, const char* address, unsigned short port);

// Listing the network interfaces' addresses is not offered: returns 0.
int get_nic_addrs();
