// The TCP layer against the scripted Python servers on loopback: the socket's
// receive buffer and send backlog at their limits, connects that fail, and the
// connection manager's poll, failure reports and reconnects.
#include "message_queue/connection_manager.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "message_queue/code_engine.h"
#include "message_queue/package_header.h"
#include "message_queue/xtea.h"
#include "tests/support/peer_process.h"

namespace {

using testing_support::PeerRecord;
using testing_support::ScriptedServer;
using testing_support::hex_of;
using testing_support::unused_loopback_port;
using namespace std::chrono_literals;

// Exactly 16 characters, the 128 bits of an XTEA key; Encrypt gets a bare pointer and no length.
const std::string kKey = "socket-test-key!";
// Must stay below kKey, since globals in one file are initialised in the order they are defined.
const std::string kKeyHex = testing_support::hex_of(kKey);
// In network byte order, the form in which the socket functions here take addresses.
const uint32_t kLoopback = htonl(INADDR_LOOPBACK);

ScriptedServer game_server(const std::string& script) { return ScriptedServer("game_server.py", kKeyHex, script); }

// A request frame as the network thread builds it: the server deciphers it
// with its own cipher, so what it records checks these bytes.
std::string request_frame(uint32_t sequence, uint32_t id, const std::string& body) {
  std::string package(CSPHDR::kSize, '\0');
  CSPHDR header;
  header.sequence = sequence;
  header.id = id;
  unsigned room = CSPHDR::kSize;
  // The header is encoded into the zeroed space at the front of the package, so the body can
  // simply be appended behind it.
  header.encode(&package[0], room);
  package += body;
  // The cipher pads, so the buffer is made as large as the output can get and cut afterwards to
  // the length Encrypt returns. The first 4 bytes stay free for the length word.
  std::string frame(4 + CXTEA::GetSafeEncryptOutBufferLength(static_cast<unsigned>(package.size())), '\0');
  const unsigned cipher = CXTEA::Encrypt(package.data(), static_cast<unsigned>(package.size()), &frame[4],
                                         static_cast<unsigned>(frame.size() - 4), kKey.data());
  frame.resize(4 + cipher);
  // Written last because it needs the cipher length. The word counts itself: a 21-byte package is
  // enciphered to 32 bytes and its frame says 36.
  wire::put32(&frame[0], static_cast<uint32_t>(frame.size()));
  return frame;
}

// The count is too high by the "." and ".." entries and by the descriptor that opendir itself
// uses. That excess is the same in each call, so compare two results and don't rely on one alone.
int open_descriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
  return count;
}

// Repeats `step` until it returns true or the time is up; its last answer.
bool eventually(const std::function<bool()>& step, std::chrono::milliseconds limit = 5s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (step()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
}

bool connect_socket(CTCPSocket& socket, uint16_t port) {
  // The order matters: connect_to answers -1 on a socket that open_as_client has not opened yet.
  return socket.open_as_client(nullptr, 0) == 0 && socket.connect_to(kLoopback, port, true, 2000) == 0;
}

TEST(SocketTest, FailedConnectsLeaveNoDescriptor) {
  const uint16_t nobody = unused_loopback_port();
  struct Case {
    const char* name;
    std::function<int(CTCPSocket&)> connect;
    int status_after;
  };
  // Where the failure happens decides what is left. A numeric address gets as far as the attempt,
  // and its failure closes the socket, giving status 0 and no descriptor. Text that is not a
  // dotted address is turned down before that, so the socket stays open with status 1 and could be
  // used for another try. Host names are not looked up.
  const Case cases[] = {
      {"refused", [&](CTCPSocket& s) { return s.connect_to(kLoopback, nobody, true, 2000); }, 0},
      {"negative time-out", [&](CTCPSocket& s) { return s.connect_to(kLoopback, nobody, true, -1); }, 0},
      {"host name", [&](CTCPSocket& s) { return s.connect_to("localhost", nobody, true, 2000); }, 1},
      {"null text", [&](CTCPSocket& s) { return s.connect_to(static_cast<const char*>(nullptr), nobody, true, 2000); },
       1},
  };
  for (const Case& c : cases) {
    // Counted outside the inner block, so the socket's destructor has run by the second count. The
    // cases that leave the socket open must therefore get rid of their descriptor there.
    const int before = open_descriptors();
    {
      CTCPSocket socket;
      EXPECT_EQ(socket.connect_to(kLoopback, nobody, true, 2000), -1) << c.name << ": not opened";
      ASSERT_EQ(socket.open_as_client(nullptr, 0), 0) << c.name;
      EXPECT_EQ(c.connect(socket), -1) << c.name;
      EXPECT_EQ(socket.get_status(), c.status_after) << c.name;
      EXPECT_EQ(socket.get_fd() >= 0, c.status_after == 1) << c.name;
      EXPECT_EQ(socket.recv_data(), SOCKET_NOT_CONNECTED) << c.name;
      EXPECT_EQ(socket.send_data("x", 1), SOCKET_NOT_CONNECTED) << c.name;
    }
    EXPECT_EQ(open_descriptors(), before) << c.name << ": a descriptor leaked";
  }
}

// With standard input closed the socket is descriptor 0, which is as good as any.
TEST(SocketTest, DescriptorZeroIsADescriptor) {
  ScriptedServer server = game_server(R"({"on_message": {"0x2001": [{"send": [{"id": "0x2002", "body": "0a0b"}]}]}})");
  // POSIX hands out the lowest free descriptor, so closing 0 makes the next socket take it. The
  // server is started first, or one of its own descriptors could land on 0 instead.
  const int saved_input = dup(0);
  ASSERT_GE(saved_input, 0);
  close(0);
  {
    CTCPSocket socket;
    // From here until standard input is back, results are just stored. An ASSERT that failed in
    // between would leave the function with descriptor 0 still closed for the tests that follow.
    const bool connected = connect_socket(socket, server.port());
    const int fd = socket.get_fd();
    const std::string frame = request_frame(7, 0x2001, "hello");
    const int sent = socket.send_data(frame.data(), static_cast<unsigned>(frame.size()));
    const bool answered = eventually([&] { return socket.recv_data() == 0 && socket.get_recv_length() >= 4; });
    socket.close_socket();
    // F_GETFD fails on a descriptor that is not open, which tells that close_socket did not
    // mistake 0 for "no socket".
    const bool closed = fcntl(0, F_GETFD) == -1;
    // The socket object is still alive when 0 becomes standard input again, so its destructor must
    // not close that number a second time.
    dup2(saved_input, 0);
    close(saved_input);
    EXPECT_TRUE(connected);
    EXPECT_EQ(fd, 0);
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(closed) << "close_socket closes descriptor 0";
  }
  std::vector<PeerRecord> packages = server.wait_for("package", 1);
  ASSERT_EQ(packages.size(), 1u);
  EXPECT_EQ(packages[0].number("seq"), 7);
  EXPECT_EQ(packages[0].text("body"), hex_of("hello"));
  // The server records which side ended the connection; from its end, the peer is this test's
  // socket.
  EXPECT_EQ(server.wait_for("closed", 1).at(0).text("by"), "peer");
}

TEST(SocketTest, FullReceiveBufferGivesMinus2AndRecovers) {
  std::string sent;
  // The pattern shifts by one every 251 bytes, so that it does not simply repeat every 256. Byte 0
  // is 0, while byte 256 is 1792 + 1 = 1793, whose low 8 bits are 1. A lost or doubled stretch
  // therefore shows in the final comparison.
  for (int i = 0; i < 70000; ++i) sent += static_cast<char>(i * 7 + i / 251);
  ScriptedServer server = game_server(R"({"on_connect": [{"send": [{"raw": ")" + hex_of(sent) + R"("}]}]})");
  CTCPSocket socket;
  ASSERT_TRUE(connect_socket(socket, server.port()));
  // 70000 bytes are on their way but the buffer holds at most 65537, so receiving stops there with
  // the rest still in the kernel. A full buffer is reported with its own code and the connection
  // stays up, because taking bytes out is enough to go on.
  ASSERT_TRUE(eventually([&] { return socket.recv_data() == 0 && socket.get_recv_length() == 65537; }));
  EXPECT_EQ(socket.recv_data(), SOCKET_RECV_FULL);
  EXPECT_EQ(socket.get_recv_length(), 65537u);
  EXPECT_EQ(socket.get_status(), CTCPSocket::STATUS_CONNECTED);

  std::string received(1000, '\0');
  // Taking 1000 of the 65537 bytes leaves 64537, and the remaining bytes move within reach of
  // get_recv_buffer.
  socket.fetch(&received[0], 1000);
  EXPECT_EQ(socket.get_recv_length(), 64537u);
  EXPECT_EQ(socket.recv_data(), 0) << "room again: receiving goes on";
  ASSERT_TRUE(eventually([&] {
    socket.recv_data();
    const unsigned buffered = socket.get_recv_length();
    // The copy has to come before the fetch, which drops the bytes from the buffer. With a null
    // target, fetch drops them without copying.
    received += std::string(socket.get_recv_buffer(), buffered);
    socket.fetch(nullptr, buffered + 5);  // more than buffered takes what there is
    return received.size() >= sent.size();
  }));
  EXPECT_EQ(socket.get_recv_length(), 0u);
  EXPECT_EQ(received, sent);
}

// The server stops reading: the kernel's buffers fill, then the backlog; a
// send that does not fit is refused and leaves the backlog as it was. Once
// the server reads again, each send first flushes the backlog, in order.
TEST(SocketTest, BacklogFillsThenFlushesInOrder) {
  ScriptedServer server = game_server(R"({"on_message": {
      "0x2001": [{"stop_reading": true}, {"delay": 3, "resume_reading": true}], "*": []}})");
  CTCPSocket socket;
  ASSERT_TRUE(connect_socket(socket, server.port()));
  // A small kernel send buffer keeps what the Python server must decipher small.
  const int small = 4096;
  setsockopt(socket.get_fd(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  // This frame makes the server stop reading for a while. It must have arrived before the flood
  // starts, or the server would go on emptying the socket.
  const std::string trigger = request_frame(1, 0x2001, "");
  ASSERT_EQ(socket.send_data(trigger.data(), static_cast<unsigned>(trigger.size())), 0);
  ASSERT_EQ(server.wait_for("package", 1).size(), 1u);
  std::this_thread::sleep_for(200ms);  // the server has stopped reading

  const std::string body(4000, 'b');
  uint32_t sequence = 2;
  // Holds the sequence numbers that send_data took, starting with the trigger's 1. The server must
  // later show exactly this list.
  std::vector<uint32_t> accepted = {1};
  unsigned backlog = 0;
  int rc = 0;
  // The bound of 2000 ends the loop if no send is ever refused; the assertion after it then fails
  // instead of the test hanging.
  while (rc == 0 && sequence < 2000) {
    // Read before each send, so after the refusal it still holds the backlog as it was without the
    // refused frame.
    backlog = socket.get_send_backlog();
    const std::string frame = request_frame(sequence, 0x2002, body);
    rc = socket.send_data(frame.data(), static_cast<unsigned>(frame.size()));
    if (rc == 0) accepted.push_back(sequence);
    ++sequence;
  }
  ASSERT_EQ(rc, SOCKET_BACKLOG_FULL) << "after " << sequence << " frames";
  EXPECT_GT(backlog + 4028, CTCPSocket::kSendBacklogSize) << "refused only when it did not fit";
  // A refused frame must leave nothing behind. If part of it stayed in the backlog, the server
  // would lose its place in the stream and all later frames would be garbage.
  EXPECT_EQ(socket.get_send_backlog(), backlog);
  EXPECT_EQ(socket.get_status(), CTCPSocket::STATUS_CONNECTED);

  // Keep sending small frames until the backlog has gone out behind them.
  ASSERT_TRUE(eventually(
      [&] {
        const std::string frame = request_frame(sequence, 0x2003, "");
        // While the backlog is still full these small frames may be refused too. Their numbers are
        // used up but not recorded, so the accepted list can have gaps.
        if (socket.send_data(frame.data(), static_cast<unsigned>(frame.size())) == 0) accepted.push_back(sequence);
        ++sequence;
        // Keeps the number of extra frames low while the server is still pausing; the 20 s limit
        // leaves ample time beyond its 3 s delay.
        std::this_thread::sleep_for(20ms);
        return socket.get_send_backlog() == 0;
      },
      20s));
  std::vector<PeerRecord> packages = server.wait_for("package", accepted.size(), 30s);
  ASSERT_EQ(packages.size(), accepted.size());
  for (size_t i = 0; i < packages.size(); ++i) {
    // Comparing by position covers loss, doubling and order at once.
    EXPECT_EQ(packages[i].number("seq"), accepted[i]) << i;
    // Bodies are recorded as hex, two digits a byte, so 4000 bytes give 8000 characters.
    if (packages[i].number("id") == 0x2002) { EXPECT_EQ(packages[i].text("body").size(), 8000u) << i; }
  }
  EXPECT_TRUE(server.records("error").empty());
}

TEST(SocketFunctionsTest, DottedAddresses) {
  struct Case {
    const char* text;
    int rc;
    uint32_t address;
  };
  const Case cases[] = {
      {"127.0.0.1", 0, htonl(0x7F000001)}, {"10.1.2.3", 0, htonl(0x0A010203)}, {"localhost", -1, 0},
      {"1.2.3", -1, 0},           {"256.1.1.1", -1, 0},          {"", -1, 0},
      {nullptr, -1, 0},
  };
  for (const Case& c : cases) {
    // The marker must survive a failed parse: the output is written only when the text is a
    // complete dotted address.
    uint32_t out = 0xDEADBEEF;
    EXPECT_EQ(ip_string_to_addr(c.text, &out), c.rc) << (c.text ? c.text : "null");
    EXPECT_EQ(out, c.rc == 0 ? c.address : 0xDEADBEEF) << (c.text ? c.text : "null");
  }
  char text[16];
  EXPECT_EQ(ip_addr_to_string(htonl(0x0A010203), text, 16), 0);
  EXPECT_STREQ(text, "10.1.2.3");
  EXPECT_EQ(ip_addr_to_string(htonl(0x0A010203), text, 15), -1);
  EXPECT_EQ(ip_addr_to_string(htonl(0x0A010203), nullptr, 16), -1);
}

// What the poll hands to its callback, frame by frame.
struct Collected {
  std::vector<uint32_t> lengths;  // length words of the frames taken
  int calls = 0;
  int result = 0;  // what the callback answers
};

// Adds each complete frame to consumed and leaves a partial one for a later poll, when more of it
// has arrived. With 80 bytes that hold two 36-byte frames and 8 bytes of a third, consumed rises
// by 72. The return value decides the connection's fate: a negative one closes it.
int take_frames(void* context, unsigned&, char* data, unsigned length, unsigned& consumed) {
  auto* collected = static_cast<Collected*>(context);
  ++collected->calls;
  while (length - consumed >= 4) {
    const uint32_t frame = wire::get32(data + consumed);
    // A length below 4 can't even cover its own word, and 0 would keep the loop on the same spot
    // forever. The second test keeps consumed from passing length, on which the unsigned
    // subtraction relies.
    if (frame < 4 || frame > length - consumed) break;
    collected->lengths.push_back(frame);
    consumed += frame;
  }
  return collected->result;
}

class ConnectionManagerTest : public ::testing::Test {
 protected:
  // Polls until the callback saw `frames` frames or a connection failed.
  bool poll_until(size_t frames, Collected& collected) {
    // The frame count is a running total over the life of collected, so a caller that has seen 2
    // frames and wants one more asks for 3. A failed connection ends the wait with true as well;
    // callers that care must look at get_last_error_server.
    return eventually([&] {
      manager.recv(&take_frames, &collected);
      return collected.lengths.size() >= frames || manager.get_last_error_server() != -1;
    });
  }
  CConnectionManager manager;
};

TEST_F(ConnectionManagerTest, ConnectsPollsAndSendsByNumber) {
  ScriptedServer server = game_server(R"({
    "on_connect": [{"send": [{"id": "0x2100", "body": "01"}, {"id": "0x2101", "body": "0202"}]}],
    "on_message": {"0x2001": [{"send": [{"id": "0x2002", "body": "030303"}]}]}})");
  // The first number goes into the top byte and the second into the low end, so 1 and 2 give
  // 0x01000002. With 0 as the first number the id equals the second, which is why the later tests
  // connect (0, 3) and then look up 3.
  const unsigned id = CConnectionManager::make_id(1, 2);
  EXPECT_EQ(id, 0x01000002u);
  EXPECT_EQ(manager.connect_server(1, 2, kLoopback, server.port(), nullptr, 0), -1) << "never added";
  EXPECT_EQ(manager.get_connection(id), nullptr);
  // Sending to an unknown id answers 0, the same as a successful send, so the result does not tell
  // the two apart.
  EXPECT_EQ(manager.send(id, "x", 1), 0) << "no connection: nothing sent";

  CTCPConnection* connection = manager.add_server(id);
  // Adding an id again returns the existing connection, so pointers handed out earlier stay good.
  EXPECT_EQ(manager.add_server(id), connection);
  EXPECT_EQ(manager.get_connection(1, 2), connection);
  ASSERT_EQ(manager.connect_server(1, 2, kLoopback, server.port(), "127.0.0.1", 0), 0);
  // The address is kept with the connection, since ensure_connection later reconnects from the id
  // alone.
  EXPECT_EQ(connection->get_ip(), kLoopback);
  EXPECT_EQ(connection->get_port(), server.port());

  Collected collected;
  ASSERT_TRUE(poll_until(2, collected));
  EXPECT_EQ(manager.get_last_error_server(), -1);
  const std::string request = request_frame(5, 0x2001, "");
  EXPECT_EQ(manager.send(1, 2, request.data(), static_cast<unsigned>(request.size())), 0);
  ASSERT_TRUE(poll_until(3, collected));
  // PHDR + body: 21, 22 and 23 bytes, each enciphered to 32, framed to 36.
  EXPECT_EQ(collected.lengths, (std::vector<uint32_t>{36, 36, 36}));
  EXPECT_EQ(connection->get_socket().get_recv_length(), 0u) << "consumed bytes are dropped";
  EXPECT_EQ(server.wait_for("package", 1).at(0).number("seq"), 5);
}

TEST_F(ConnectionManagerTest, ClosedPeerIsReportedInEveryPollUntilRemoved) {
  ScriptedServer server = game_server(R"({"on_connect": [{"send": [{"id": "0x2100"}]}, {"close": true}]})");
  // With auto-connect on, the poll that finds the connection down would open it again, and the
  // closed state could not be observed.
  manager.enable_auto_connect(false);
  manager.add_server(3);
  ASSERT_EQ(manager.connect_server(0, 3, kLoopback, server.port(), nullptr, 0), 0);
  Collected collected;
  ASSERT_TRUE(eventually([&] {
    manager.recv(&take_frames, &collected);
    return manager.get_last_error_server() == 3;
  }));
  EXPECT_EQ(collected.lengths.size(), 1u) << "the bytes before the close still reach the callback";
  EXPECT_EQ(manager.get_connection(3)->get_socket().get_status(), CTCPSocket::STATUS_CLOSED);
  for (int i = 0; i < 3; ++i) {
    // The poll answers 0 even with a dead connection, so a caller learns of the failure from
    // get_last_error_server and not from this result.
    EXPECT_EQ(manager.recv(&take_frames, &collected), 0);
    EXPECT_EQ(manager.get_last_error_server(), 3) << "poll " << i;
  }
  manager.remove_server(3);
  manager.remove_server(3);  // unknown now: nothing happens
  // The failure report is renewed by polling, so another poll is made after the removal before the
  // report is expected to be gone.
  manager.recv(&take_frames, &collected);
  EXPECT_EQ(manager.get_last_error_server(), -1);
}

TEST_F(ConnectionManagerTest, RefusingCallbackClosesTheConnection) {
  // The raw bytes are a length word of 0. take_frames stops at it without consuming anything, and
  // its result of -1 makes the manager drop the connection.
  ScriptedServer server = game_server(R"({"on_connect": [{"send": [{"raw": "00000000"}]}]})");
  manager.enable_auto_connect(false);
  manager.add_server(1);
  ASSERT_EQ(manager.connect_server(0, 1, kLoopback, server.port(), nullptr, 0), 0);
  Collected collected;
  collected.result = -1;
  ASSERT_TRUE(eventually([&] {
    manager.recv(&take_frames, &collected);
    return collected.calls > 0;
  }));
  EXPECT_EQ(manager.get_last_error_server(), 1);
  EXPECT_EQ(manager.get_connection(1)->get_socket().get_fd(), -1);
  EXPECT_EQ(server.wait_for("closed", 1).at(0).text("by"), "peer");
}

TEST_F(ConnectionManagerTest, ReconnectsWhenAskedOrByItself) {
  // The script has one entry for each connection in turn: the server closes the first two at once
  // and leaves the third open.
  ScriptedServer server = game_server(R"({"per_connection": [
    {"on_connect": [{"close": true}]}, {"on_connect": [{"close": true}]}, {}]})");
  manager.enable_auto_connect(false);
  manager.add_server(2);
  EXPECT_EQ(manager.ensure_connection(9), -1) << "unknown id";
  ASSERT_EQ(manager.connect_server(0, 2, kLoopback, server.port(), nullptr, 0), 0);
  // A reconnect is refused while the connection still counts as up. The server may have closed its
  // end already, but no poll has noticed that yet.
  EXPECT_EQ(manager.ensure_connection(2), -1) << "still connected";
  Collected collected;
  // The server sends no frames here, so this wait ends through the failure report.
  ASSERT_TRUE(poll_until(1, collected));
  ASSERT_EQ(manager.get_last_error_server(), 2);
  EXPECT_EQ(manager.ensure_connection(2), 0);
  EXPECT_EQ(server.wait_for("connect", 2).size(), 2u);

  // The second connection is closed by the server too; with auto-connect the
  // poll that finds it down reconnects it (and still names it).
  manager.enable_auto_connect(true);
  // Polling is what drives the reconnect, so the step must keep calling recv until the server has
  // recorded the third connection.
  ASSERT_TRUE(eventually([&] {
    manager.recv(&take_frames, &collected);
    return server.records("connect").size() == 3;
  }));
  EXPECT_EQ(manager.get_connection(2)->get_socket().get_status(), CTCPSocket::STATUS_CONNECTED);

  // refresh reconnects what is down and says where.
  manager.add_server(1);  // never connected: down
  unsigned timed_out[2] = {}, ok[2] = {}, failed[2] = {};
  manager.refresh(timed_out, ok, failed);
  EXPECT_EQ(timed_out[0], 1u);
  EXPECT_EQ(failed[0], 1u) << "no address: the reconnect fails";
  EXPECT_EQ(timed_out[1], 0u) << "connected and no idle check";
  manager.enable_idle_check(2, true);
  manager.set_time_out(0);
  manager.refresh(timed_out, ok, failed);
  EXPECT_EQ(ok[1], 0u) << "a time-out of 0 checks nothing";

  std::vector<int> ids;
  // The lambda has to convert to a plain function pointer and so can't capture; the vector travels
  // through the context pointer. The ids come in ascending order although 2 was added before 1.
  manager.enum_server(
      [](void* context, int id) {
        static_cast<std::vector<int>*>(context)->push_back(id);
        return 0;
      },
      &ids);
  EXPECT_EQ(ids, (std::vector<int>{1, 2}));
  manager.shut_down();
  EXPECT_EQ(manager.get_connection(2), nullptr);
}

}  // namespace
