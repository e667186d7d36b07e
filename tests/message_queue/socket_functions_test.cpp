// Address texts, buffer sizes and UDP datagrams on loopback.
#include "message_queue/socket_functions.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <string>

namespace {

// The return code has three meanings here: 1 for a full dotted quad, 0 for text that is not one
// (too few or too many parts, a part above 255, blanks, a host name), and -1 for another family or
// a null pointer.
TEST(AddressTexts, DottedTextsBothWays) {
  struct Case {
    const char* text;
    int rc;  // inet_p4ton
    const char* back;
  };
  const Case cases[] = {
      {"127.0.0.1", 1, "127.0.0.1"},  {"0.0.0.0", 1, "0.0.0.0"}, {"255.255.255.255", 1, "255.255.255.255"},
      {"256.0.0.1", 0, nullptr},      {"127.0.0", 0, nullptr},   {"127.0.0.1.5", 0, nullptr},
      {"localhost", 0, nullptr},      {"", 0, nullptr},          {" 127.0.0.1", 0, nullptr},
      {"127.0.0.1 ", 0, nullptr},     {"::1", 0, nullptr},
  };
  for (const Case& c : cases) {
    in_addr address;
    address.s_addr = 0x5A5A5A5A;
    EXPECT_EQ(c.rc, inet_p4ton(AF_INET, c.text, &address)) << c.text;
    if (c.rc != 1) {
      EXPECT_EQ(0x5A5A5A5Au, address.s_addr) << c.text << ": unchanged";
      continue;
    }
    char text[16];
    EXPECT_EQ(text, inet_ntop4(AF_INET, &address, text, sizeof text)) << c.text;
    EXPECT_STREQ(c.back, text);
  }
  in_addr address;
  EXPECT_EQ(-1, inet_p4ton(AF_INET6, "127.0.0.1", &address));
  EXPECT_EQ(-1, inet_p4ton(AF_INET, nullptr, &address));
  EXPECT_EQ(-1, inet_p4ton(AF_INET, "127.0.0.1", nullptr));

  const unsigned char loopback[4] = {127, 0, 0, 1};
  char text[16] = "untouched";
  // Sizes 9 and 10 pin the boundary from both sides. The refused call leaves the old text alone,
  // unlike socket_address_to_string below, which empties its buffer.
  EXPECT_EQ(nullptr, inet_ntop4(AF_INET, loopback, text, 9)) << "9 bytes do not hold 127.0.0.1 and its NUL";
  EXPECT_STREQ("untouched", text);
  EXPECT_EQ(text, inet_ntop4(AF_INET, loopback, text, 10));
  EXPECT_STREQ("127.0.0.1", text);
  EXPECT_EQ(nullptr, inet_ntop4(AF_INET6, loopback, text, sizeof text));
  EXPECT_EQ(nullptr, inet_ntop4(AF_INET, nullptr, text, sizeof text));
}

TEST(AddressTexts, SocketAddresses) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Port and address are stored in network byte order, while the text shows them in host order.
  address.sin_port = htons(8080);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  struct Case {
    const char* what;
    std::size_t size;
    int rc;
    const char* text;
  };
  const Case cases[] = {
      {"fits", 32, 0, "127.0.0.1:8080"},
      {"just fits", 15, 0, "127.0.0.1:8080"},
      {"one byte short: refused, not cut", 14, -1, ""},
  };
  for (const Case& c : cases) {
    // Left uninitialised, so the refused case passes only if the function itself writes the
    // terminator.
    char text[32];
    EXPECT_EQ(c.rc, socket_address_to_string(&address, text, c.size)) << c.what;
    EXPECT_STREQ(c.text, text) << c.what;
  }
  char text[32] = "untouched";
  address.sin_family = AF_INET6;
  EXPECT_EQ(-1, socket_address_to_string(&address, text, sizeof text)) << "another family";
  EXPECT_STREQ("", text);
  EXPECT_EQ(-1, socket_address_to_string(nullptr, text, sizeof text));
  EXPECT_EQ(-1, socket_address_to_string(&address, nullptr, sizeof text));

  char dotted[16];
  EXPECT_EQ(0, ip_addr_to_string(htonl(INADDR_LOOPBACK), dotted, sizeof dotted));
  EXPECT_STREQ("127.0.0.1", dotted);
  // The 7 must survive the failed parse: its last part, 256, is out of range.
  uint32_t parsed = 7;
  EXPECT_EQ(-1, ip_string_to_addr("127.0.0.256", &parsed));
  EXPECT_EQ(7u, parsed);
}

// The port a descriptor was bound to.
unsigned short bound_port(int fd) {
  // Zeroed first, so a failed getsockname reads as port 0, which the caller's check rejects.
  sockaddr_in local{};
  socklen_t length = sizeof local;
  getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
  return ntohs(local.sin_port);
}

// A timeout (0) and a poll error (-1) both count as not readable.
bool readable(int fd, int timeout_ms) {
  pollfd entry{fd, POLLIN, 0};
  return poll(&entry, 1, timeout_ms) == 1;
}

TEST(Udp, DatagramsToAndFromLoopback) {
  // Port 0 lets the system pick a free one, so parallel runs do not collide. The second argument
  // makes a non-blocking and leaves b blocking; the receives below depend on that difference.
  const int a = create_udp_socket(0, true, "127.0.0.1");
  const int b = create_udp_socket(0, false, nullptr);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  const unsigned short port_a = bound_port(a), port_b = bound_port(b);
  ASSERT_NE(0, port_a);

  char buffer[64];
  char from[16];
  unsigned short from_port = 0;
  EXPECT_EQ(-1, recv_data_from(a, buffer, sizeof buffer, from, sizeof from, &from_port))
      << "a non-blocking socket with nothing waiting";

  EXPECT_EQ(5, send_data_to(b, "ping!", 5, "127.0.0.1", port_a));
  // Since a does not block, receiving straight after the send could come too early and return -1.
  ASSERT_TRUE(readable(a, 5000));
  EXPECT_EQ(5, recv_data_from(a, buffer, sizeof buffer, from, sizeof from, &from_port));
  EXPECT_EQ("ping!", std::string(buffer, 5));
  EXPECT_STREQ("127.0.0.1", from);
  EXPECT_EQ(port_b, from_port);

  // The reply uses the address text and port just received, so it reaches b only if both can be
  // passed back unchanged, the port in host order.
  EXPECT_EQ(4, send_data_to(a, "pong", 4, from, from_port));
  // A receiver that does not need the sender may pass null for its address and port.
  EXPECT_EQ(4, recv_data_from(b, buffer, sizeof buffer, nullptr, 0, nullptr)) << "blocking: waits for it";
  EXPECT_EQ("pong", std::string(buffer, 4));

  // A datagram longer than the buffer is cut to it; an address text that
  // does not fit its buffer is left empty.
  EXPECT_EQ(10, send_data_to(b, "0123456789", 10, "127.0.0.1", port_a));
  ASSERT_TRUE(readable(a, 5000));
  char small[4];
  char tiny[8] = "x";
  // Of the ten bytes four arrive, and UDP drops the other six instead of keeping them for the next
  // receive. The sender's text needs 10 bytes and tiny has 8, yet the data is still delivered.
  EXPECT_EQ(4, recv_data_from(a, small, sizeof small, tiny, sizeof tiny, nullptr));
  EXPECT_EQ("0123", std::string(small, 4));
  EXPECT_STREQ("", tiny);

  EXPECT_EQ(-1, send_data_to(a, "x", 1, "localhost", port_b)) << "no name lookup";
  EXPECT_EQ(-1, send_data_to(a, "x", 1, nullptr, port_b));
  EXPECT_EQ(-1, create_udp_socket(0, false, "not an address"));
  // Socket a still holds port_a on this address, so the test must not close it before this call.
  EXPECT_EQ(-1, create_udp_socket(port_a, false, "127.0.0.1")) << "the port is taken";
  EXPECT_EQ(0, set_socket_buffer_size(a, 65536));
  EXPECT_EQ(-1, set_socket_buffer_size(-1, 65536));
  EXPECT_EQ(0, get_nic_addrs());
  close(a);
  close(b);
}

}  // namespace
