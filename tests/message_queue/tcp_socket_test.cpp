// The server side of the socket layer on loopback: a listening socket on a
// port the system picks, a client that connects to it, the accepted descriptor
// taken over by a socket and a connection, bytes both ways, and the select-set
// helpers with and without data waiting.
#include "message_queue/tcp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

// Kept in network byte order, the form connect_to takes and get_ip returns.
const uint32_t kLoopback = htonl(INADDR_LOOPBACK);

// The port a listening descriptor was given.
unsigned short bound_port(int fd) {
  // Zeroed so that a failed getsockname yields port 0 instead of a random number.
  sockaddr_in local{};
  socklen_t length = sizeof local;
  getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
  return ntohs(local.sin_port);
}

// Tries the condition about every 2 ms for up to 5 s. It may run many times, so a condition with
// side effects, such as one calling recv_data, must tolerate repetition.
bool eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// The accepted descriptor of a pending connection, -1 when none comes in time.
int accept_one(int listening) {
  pollfd entry{listening, POLLIN, 0};
  // The bounded wait turns a missing connection into -1 rather than a hung test; accept_fd then
  // refuses that value. A descriptor that is returned belongs to the caller.
  if (poll(&entry, 1, 5000) != 1) return -1;
  return accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
}

// Waits (select, 0 s) on one socket: whether it is ready to read.
bool ready_now(CTCPSocket& socket) {
  fd_set set;
  FD_ZERO(&set);
  // add_fd_set is not a mere query: on a socket that is not connected it fails, and it closes a
  // listening one, as a test below shows.
  if (socket.add_fd_set(&set) != 0) return false;
  timeval none{0, 0};
  // select wants the highest descriptor plus one and rewrites the set to the ready descriptors,
  // which is what is_fd_ready then inspects.
  if (select(socket.get_fd() + 1, &set, nullptr, nullptr, &none) < 0) return false;
  return socket.is_fd_ready(&set);
}

// TCP may deliver one send in pieces, so recv_data is repeated until n bytes are buffered.
// Everything buffered is then fetched, not just n, so surplus bytes make the caller's comparison
// fail, as does a short result after the timeout.
std::string received(CTCPSocket& socket, unsigned n) {
  eventually([&] { return socket.recv_data() == 0 && socket.get_recv_length() >= n; });
  std::string out(socket.get_recv_length(), '\0');
  socket.fetch(&out[0], unsigned(out.size()));
  return out;
}

TEST(ServerSocket, AcceptsALoopbackClientAndBothSidesExchangeBytes) {
  CTCPSocket server;
  ASSERT_EQ(0, server.open_as_server(0, "127.0.0.1"));
  EXPECT_EQ(CTCPSocket::STATUS_OPENED, server.get_status());
  EXPECT_EQ(0, server.get_kind());
  // With no client yet, a blocking listener would hang here instead of returning -1.
  EXPECT_EQ(-1, accept(server.get_fd(), nullptr, nullptr)) << "listening without blocking";
  const unsigned short port = bound_port(server.get_fd());
  ASSERT_NE(0, port);

  CTCPSocket client;
  ASSERT_EQ(0, client.open_as_client(nullptr, 0));
  // The kernel completes the handshake in the listen queue, so connecting before accepting works
  // on a single thread.
  ASSERT_EQ(0, client.connect_to(kLoopback, port, true, 2000));

  CTCPSocket accepted;
  ASSERT_EQ(0, accepted.accept_fd(accept_one(server.get_fd())));
  EXPECT_EQ(CTCPSocket::STATUS_CONNECTED, accepted.get_status());
  EXPECT_EQ(1, accepted.get_kind());
  EXPECT_FALSE(ready_now(accepted)) << "nothing sent yet";

  ASSERT_EQ(0, client.send_data("hello server", 12));
  // A finished send does not mean the bytes are already readable at the other end, hence the
  // repeated check.
  ASSERT_TRUE(eventually([&] { return ready_now(accepted); }));
  EXPECT_EQ("hello server", received(accepted, 12));
  ASSERT_EQ(0, accepted.send_data("hello client", 12));
  EXPECT_EQ("hello client", received(client, 12));
  EXPECT_FALSE(ready_now(accepted)) << "everything was read";

  client.close_socket();
  // The close also takes a moment to arrive; until then recv_data returns something else and is
  // called again.
  ASSERT_TRUE(eventually([&] { return accepted.recv_data() == SOCKET_PEER_CLOSED; }));
  EXPECT_EQ(CTCPSocket::STATUS_CLOSED, accepted.get_status());
}

TEST(ServerSocket, AConnectionWrapsTheAcceptedDescriptorWithItsPeersAddress) {
  CTCPConnection server;
  ASSERT_EQ(0, server.listen_on(0, nullptr)) << "any address";
  const unsigned short port = bound_port(server.get_socket().get_fd());
  CTCPSocket client;
  ASSERT_EQ(0, client.open_as_client("127.0.0.1", 0));
  ASSERT_EQ(0, client.connect_to(kLoopback, port, true, 2000));

  // The constructor gets nothing but the descriptor, so the peer's address and port must come from
  // the socket itself.
  CTCPConnection peer(accept_one(server.get_socket().get_fd()));
  EXPECT_EQ(CTCPSocket::STATUS_CONNECTED, peer.get_socket().get_status());
  EXPECT_EQ(kLoopback, peer.get_ip());
  // Seen from the server, the peer's port is the client's own local port, which the system picked;
  // both sides are compared in host order.
  EXPECT_EQ(bound_port(client.get_fd()), peer.get_port());

  // A socket made from the descriptor directly is connected the same way.
  CTCPSocket client2;
  ASSERT_EQ(0, client2.open_as_client(nullptr, 0));
  ASSERT_EQ(0, client2.connect_to(kLoopback, port, true, 2000));
  CTCPSocket wrapped(accept_one(server.get_socket().get_fd()));
  EXPECT_EQ(CTCPSocket::STATUS_CONNECTED, wrapped.get_status());
  ASSERT_EQ(0, wrapped.send_data("x", 1));
  EXPECT_EQ("x", received(client2, 1));
}

TEST(ServerSocket, RefusalsLeaveNothingOpen) {
  // Stays open for the whole test, otherwise the "port in use" case could succeed.
  CTCPSocket taken;
  ASSERT_EQ(0, taken.open_as_server(0, "127.0.0.1"));
  const unsigned short port = bound_port(taken.get_fd());
  struct Case {
    const char* what;
    std::function<int(CTCPSocket&)> open;
  };
  // The first three fail while opening a server, the last two while taking over a descriptor;
  // either way the socket must end with no descriptor and closed status.
  const Case cases[] = {
      {"a port in use", [&](CTCPSocket& s) { return s.open_as_server(port, "127.0.0.1"); }},
      {"a host name", [](CTCPSocket& s) { return s.open_as_server(0, "localhost"); }},
      {"an address of no interface here", [](CTCPSocket& s) { return s.open_as_server(0, "192.0.2.1"); }},
      {"a negative descriptor", [](CTCPSocket& s) { return s.accept_fd(-1); }},
      {"a descriptor that is no file", [](CTCPSocket& s) { return s.accept_fd(100000); }},
  };
  for (const Case& c : cases) {
    CTCPSocket s;
    EXPECT_EQ(-1, c.open(s)) << c.what;
    EXPECT_EQ(-1, s.get_fd()) << c.what;
    EXPECT_EQ(CTCPSocket::STATUS_CLOSED, s.get_status()) << c.what;
  }
  // A constructor has no return code, so the status is the only sign that the descriptor was
  // refused.
  CTCPSocket wrapped(-1);
  EXPECT_EQ(CTCPSocket::STATUS_CLOSED, wrapped.get_status());
}

TEST(ServerSocket, OnlyConnectedSocketsJoinASelectSet) {
  fd_set set;
  FD_ZERO(&set);
  CTCPSocket listening;
  ASSERT_EQ(0, listening.open_as_server(0, "127.0.0.1"));
  // The call has a lasting effect: the refused listener is closed, so its descriptor reads -1
  // afterwards.
  EXPECT_EQ(-1, listening.add_fd_set(&set)) << "a listening socket is not connected";
  EXPECT_EQ(-1, listening.get_fd()) << "and is closed";
  CTCPSocket never_opened;
  EXPECT_EQ(-1, never_opened.add_fd_set(&set));
  EXPECT_FALSE(never_opened.is_fd_ready(&set));

  // A descriptor beyond what a select set holds is refused, not written past the set.
  int pair[2];
  ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM, 0, pair));
  // Duplicates one end onto the lowest free number at or above FD_SETSIZE, the first that an
  // fd_set cannot represent. It fails when the process's descriptor limit is too low, and the test
  // is then skipped.
  const int high = fcntl(pair[0], F_DUPFD_CLOEXEC, FD_SETSIZE);
  // The duplicate keeps this end of the pair open, so the original number is no longer needed.
  close(pair[0]);
  if (high < 0) {
    close(pair[1]);
    GTEST_SKIP() << "no descriptor above FD_SETSIZE allowed here";
  }
  CTCPSocket beyond(high);
  ASSERT_EQ(CTCPSocket::STATUS_CONNECTED, beyond.get_status());
  EXPECT_EQ(-1, beyond.add_fd_set(&set));
  EXPECT_FALSE(beyond.is_fd_ready(&set));
  // Unlike the listening socket above, this one is connected, so being refused a place in the set
  // does not close it.
  EXPECT_EQ(high, beyond.get_fd()) << "left open";
  close(pair[1]);
}

}  // namespace
