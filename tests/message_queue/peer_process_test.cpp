// The test peers driven from C++: the launcher starts a peer, a raw loopback
// socket talks to it, and the record file shows what arrived. The frames are
// built here with libtomcrypt's XTEA in the wire's chained mode, apart from
// both the library's cipher and the peers' own.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <tomcrypt.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/peer_process.h"

namespace {

using testing_support::HttpServer;
using testing_support::PeerProcess;
using testing_support::PeerRecord;
using testing_support::ScriptedServer;
using testing_support::TempDir;
using Bytes = std::vector<uint8_t>;

// A key of the settings' form (16 characters); the servers take it in hex.
const std::string kKey = "peer-test-key-16";
// Objects in one file are initialised from top to bottom, so this has to stay below kKey.
const std::string kKeyHex = testing_support::hex_of(kKey);
constexpr uint32_t kHeartbeat = 0xF0F0FE10;

Bytes from_hex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Big-endian: 0x2001 goes out as 00 00 20 01. The shift is signed so that the loop can end at -8.
void put_u32(Bytes* out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(v >> shift));
}

// Reads the order put_u32 writes. The widening comes before the shift because a byte of 0x80 or
// more, promoted to int and shifted by 24, would run into the sign bit.
uint32_t get_u32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// libtomcrypt reads key and block as big-endian words; the wire's words are
// little-endian, so each word is reversed on the way in and out.
class Xtea {
 public:
  // The 16 is passed whatever key.size() is, so the key has to hold at least 16 bytes; 32 is the
  // number of rounds.
  explicit Xtea(const Bytes& key) {
    Bytes k = swapped(key);
    if (xtea_setup(k.data(), 16, 32, &key_) != CRYPT_OK) throw std::runtime_error("xtea_setup failed");
  }
  Bytes encipher(const Bytes& block) const { return run(block, xtea_ecb_encrypt); }
  Bytes decipher(const Bytes& block) const { return run(block, xtea_ecb_decrypt); }

 private:
  // Turns 01 02 03 04 into 04 03 02 01. It is its own inverse, which is why run uses it both
  // before and after the cipher.
  static Bytes swapped(Bytes b) {
    for (size_t i = 0; i + 4 <= b.size(); i += 4) std::swap(b[i], b[i + 3]), std::swap(b[i + 1], b[i + 2]);
    return b;
  }
  template <typename F>
  Bytes run(const Bytes& block, F f) const {
    Bytes in = swapped(block);
    Bytes out(8);
    // f takes the schedule through a non-const pointer, so it gets a copy and key_ stays as the
    // constructor left it.
    symmetric_key key = key_;
    f(in.data(), out.data(), &key);
    return swapped(out);
  }
  symmetric_key key_;
};

// Both arguments must hold 8 bytes. The chained functions skip this call for the first block, when
// their previous values are still empty.
Bytes xored(const Bytes& a, const Bytes& b) {
  Bytes out(8);
  for (int i = 0; i < 8; ++i) out[i] = a[i] ^ b[i];
  return out;
}

// Head byte with the pad count, the pad, the plain bytes, 7 zero bytes;
// C0 = E(P0), Ci = E(Pi ^ Ci-1) ^ Pi-1.
Bytes encipher(const Xtea& xtea, const Bytes& plain) {
  // Head and trailer make 8 bytes together, so the pad has to round up just the plain bytes. For
  // 22 bytes, 22 % 8 is 6, the pad is 2 and the total 1 + 2 + 22 + 7 = 32. The outer % 8 turns a
  // pad of 8 into 0.
  size_t pad = (8 - plain.size() % 8) % 8;
  Bytes padded = {static_cast<uint8_t>(0xB0 | pad)};
  padded.insert(padded.end(), pad, 0x5A);
  padded.insert(padded.end(), plain.begin(), plain.end());
  padded.insert(padded.end(), 7, 0);
  Bytes out;
  Bytes previous_plain, previous_cipher;
  for (size_t at = 0; at < padded.size(); at += 8) {
    Bytes block(padded.begin() + at, padded.begin() + at + 8);
    // A later block is mixed with the previous cipher block before the cipher and with the
    // previous plain block after it; the first has no predecessor and goes through the bare
    // cipher.
    Bytes cipher = at == 0 ? xtea.encipher(block) : xored(xtea.encipher(xored(block, previous_cipher)), previous_plain);
    out.insert(out.end(), cipher.begin(), cipher.end());
    previous_plain = block;
    previous_cipher = cipher;
  }
  return out;
}

// The plain bytes, or nothing when the length or the zero trailer is wrong.
Bytes decipher(const Xtea& xtea, const Bytes& cipher) {
  // The size check also keeps the final slice valid: in 16 bytes the largest pad, 7, still leaves
  // 16 - 8 - 7 = 1 plain byte. An empty plain text enciphers to 8 bytes and so gives the same
  // empty result as an error.
  if (cipher.size() <= 8 || cipher.size() % 8) return {};
  Bytes padded;
  Bytes previous_plain, previous_cipher;
  for (size_t at = 0; at < cipher.size(); at += 8) {
    Bytes block(cipher.begin() + at, cipher.begin() + at + 8);
    // Undoes encipher's steps in reverse: Pi = D(Ci ^ Pi-1) ^ Ci-1. A block after the first needs
    // the plain text recovered before it, so an error carries on into the blocks that follow.
    Bytes plain = at == 0 ? xtea.decipher(block) : xored(xtea.decipher(xored(block, previous_plain)), previous_cipher);
    padded.insert(padded.end(), plain.begin(), plain.end());
    previous_plain = plain;
    previous_cipher = block;
  }
  // The zeros are the sign that the key was right; a wrong key would yield them by chance about
  // once in 2^56.
  for (size_t i = padded.size() - 7; i < padded.size(); ++i) {
    if (padded[i] != 0) return {};
  }
  size_t pad = padded[0] & 7;
  return Bytes(padded.begin() + 1 + static_cast<long>(pad), padded.end() - 7);
}

// A blocking loopback client whose every read gives up after 5 s.
class Client {
 public:
  // The limits are set before connect because on Linux the send limit bounds the connection
  // attempt too. A refused connection is kept as a flag and not thrown, since one test expects it.
  explicit Client(uint16_t port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    timeval limit{5, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Client() { close(fd_); }
  bool connected() const { return connected_; }

  void send_all(const Bytes& data) {
    for (size_t sent = 0; sent < data.size();) {
      // send may take part of the data, so the loop goes on from what was accepted. MSG_NOSIGNAL
      // turns a connection closed by the peer into an error return; otherwise SIGPIPE would end
      // the whole test program.
      ssize_t n = send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) throw std::runtime_error("send failed");
      sent += static_cast<size_t>(n);
    }
  }
  Bytes read_exact(size_t count) {
    Bytes out(count);
    for (size_t got = 0; got < count;) {
      // TCP keeps no message borders, so a frame can come in pieces. recv gives 0 when the peer
      // has closed and -1 when the limit expires; both throw, so callers do not get a short
      // buffer.
      ssize_t n = recv(fd_, out.data() + got, count - got, 0);
      if (n <= 0) throw std::runtime_error("connection closed or silent for 5 s");
      got += static_cast<size_t>(n);
    }
    return out;
  }

 private:
  int fd_;
  bool connected_ = false;
};

// CSPHDR {login word 1, sequence, login word 2, id, uid} + body, enciphered and framed.
Bytes request_frame(const Xtea& xtea, const std::vector<uint32_t>& header, const Bytes& body) {
  Bytes package;
  for (uint32_t word : header) put_u32(&package, word);
  package.insert(package.end(), body.begin(), body.end());
  Bytes cipher = encipher(xtea, package);
  Bytes frame;
  // The length word counts its own 4 bytes, and read_package takes them off again. A 20-byte
  // header and a 2-byte body make 22 plain bytes, 32 enciphered ones and a length of 36.
  put_u32(&frame, static_cast<uint32_t>(4 + cipher.size()));
  frame.insert(frame.end(), cipher.begin(), cipher.end());
  return frame;
}

// The next package from the server: PHDR + body.
Bytes read_package(Client& client, const Xtea& xtea) {
  uint32_t length = get_u32(client.read_exact(4).data());
  // Below 4 the subtraction on the next line would wrap to a huge unsigned count; the upper bound
  // limits what a garbled length can allocate.
  if (length < 4 || length > 65536) throw std::runtime_error("bad frame length");
  return decipher(xtea, client.read_exact(length - 4));
}

TEST(PeerProcessTest, GameServerAnswersRequestsAndRecordsThem) {
  ScriptedServer server("game_server.py", kKeyHex, R"({
    "on_message": {"0x2001": [{"send": [{"id": "0x2002", "body": "00000000 0005"}]}]},
    "heartbeat": {"answer": true}
  })");
  EXPECT_EQ(kKeyHex, "706565722d746573742d6b65792d3136");
  Xtea xtea(Bytes(kKey.begin(), kKey.end()));
  Client client(server.port());
  ASSERT_TRUE(client.connected());

  client.send_all(request_frame(xtea, {11, 1, 12, 0x2001, 42}, {0xAB, 0xCD}));
  Bytes reply = read_package(client, xtea);
  ASSERT_EQ(reply.size(), 26u);
  EXPECT_EQ(get_u32(&reply[0]), 26u);
  EXPECT_EQ(get_u32(&reply[12]), 0x2002u);
  EXPECT_EQ(Bytes(reply.begin() + 20, reply.end()), from_hex("000000000005"));

  client.send_all(request_frame(xtea, {11, 2, 12, kHeartbeat, 42}, {0, 0}));
  Bytes beat = read_package(client, xtea);
  // 20 header bytes, 4 zero bytes and a 4-byte Unix time.
  ASSERT_EQ(beat.size(), 28u);
  EXPECT_EQ(get_u32(&beat[12]), kHeartbeat);
  EXPECT_EQ(get_u32(&beat[20]), 0u);  // two u16 zeros
  // Signed arithmetic keeps a server time slightly behind the test's from wrapping.
  EXPECT_LE(std::labs(static_cast<long>(get_u32(&beat[24])) - static_cast<long>(std::time(nullptr))), 5);

  std::vector<PeerRecord> packages = server.wait_for("package", 2);
  ASSERT_EQ(packages.size(), 2u);
  const PeerRecord& first = packages[0];
  EXPECT_EQ(first.number("login1"), 11);
  EXPECT_EQ(first.number("seq"), 1);
  EXPECT_EQ(first.number("login2"), 12);
  EXPECT_EQ(first.number("id"), 0x2001);
  EXPECT_EQ(first.number("uid"), 42);
  EXPECT_EQ(first.text("body"), "abcd");
  EXPECT_EQ(first.number("length"), 4 + 32);  // 22 plain bytes, 2 pad, the head and 7 trailer bytes
  EXPECT_EQ(packages[1].number("id"), kHeartbeat);
  EXPECT_EQ(packages[1].number("seq"), 2);
}

TEST(PeerProcessTest, BadFrameIsRecordedAsAnError) {
  ScriptedServer server("account_server.py", kKeyHex, "{}");
  Client client(server.port());
  ASSERT_TRUE(client.connected());
  Bytes frame;
  // A well-formed length of two whole blocks, so the frame gets as far as the trailer check.
  put_u32(&frame, 4 + 16);
  frame.insert(frame.end(), 16, 0x33);  // not enciphered under the key: the trailer fails
  client.send_all(frame);
  std::vector<PeerRecord> errors = server.wait_for("error", 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text("kind"), "bad_trailer");
  EXPECT_TRUE(server.records("package").empty());
}

TEST(PeerProcessTest, HttpServerServesItsRootAndRecords) {
  HttpServer server({"--status", "/broken=500"});
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // first request.
  std::ofstream(server.root() + "/a.txt") << "hello";
  for (auto [path, answer] : {std::pair<std::string, std::string>{"/a.txt", "200"}, {"/broken", "500"}}) {
    Client client(server.port());
    ASSERT_TRUE(client.connected());
    std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
    client.send_all(Bytes(request.begin(), request.end()));
    Bytes head = client.read_exact(12);
    EXPECT_EQ(std::string(head.begin(), head.end()), "HTTP/1.1 " + answer) << path;
  }
  std::vector<PeerRecord> requests = server.wait_for(2);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].text("path"), "/a.txt");
  EXPECT_EQ(requests[0].number("status"), 200);
  EXPECT_EQ(requests[1].number("status"), 500);
  EXPECT_EQ(server.url("/a.txt"), "http://127.0.0.1:" + std::to_string(server.port()) + "/a.txt");
}

TEST(PeerProcessTest, LauncherFailsFastWithTheReason) {
  struct Case {
    const char* name;
    std::function<void()> start;
    const char* reason;
  };
  const Case cases[] = {
      {"script with a typo", [] { ScriptedServer("game_server.py", kKeyHex, R"({"on_mesage": {}})"); },
       "unknown keys"},
      {"key too short", [] { ScriptedServer("game_server.py", "0011", "{}"); }, "32 hexadecimal digits"},
      {"no such peer", [] { PeerProcess("no_such_peer.py", {}); }, "ended before giving its port"},
      {"no time to start", [] { PeerProcess("http_server.py", {"--root", "/", "--record", "/dev/null"},
                                            std::chrono::milliseconds(0)); },
       "gave no port"},
  };
  for (const Case& c : cases) {
    auto started = std::chrono::steady_clock::now();
    try {
      c.start();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.name << ": " << e.what();
    }
    // The right message alone would not show that the launcher first sat out a long wait, so the
    // time is bounded as well.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << c.name;
  }
}

TEST(PeerProcessTest, PeerIsGoneAfterTheLauncher) {
  pid_t pid = -1;
  uint16_t port = 0;
  {
    ScriptedServer server("game_server.py", kKeyHex, "{}");
    pid = server.process().pid();
    port = server.port();
    EXPECT_TRUE(server.process().running());
  }
  // Signal 0 delivers nothing and just asks whether the process exists. An exited child that
  // nobody has waited for still counts as existing, so ESRCH shows that it was reaped too.
  EXPECT_EQ(kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  EXPECT_FALSE(Client(port).connected());
}

TEST(PeerRecordTest, ParsesFlatJsonLines) {
  // key is null where parsing alone is tested. The surrogate pair d83d de00 makes 0x10000 + (0x3D
  // << 10) + 0x200 = U+1F600, which is f0 9f 98 80 in UTF-8; a low half by itself is refused, as
  // are nested values and fractions.
  struct Case {
    const char* line;
    bool ok;
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {R"({"event":"package","id":8193,"body":"ab"})", true, "body", "ab"},
      {R"( { "event" : "x" , "n" : -12 } )", true, "n", "-12"},
      {R"({"path":"/a\"b\\c\/d\u00e9\n"})", true, "path", "/a\"b\\c/d\xc3\xa9\n"},
      {R"({"path":"\ud83d\ude00"})", true, "path", "\xf0\x9f\x98\x80"},
      {R"({})", true, nullptr, nullptr},
      {R"({"a":1)", false, nullptr, nullptr},
      {R"({"a":1} x)", false, nullptr, nullptr},
      {R"({"a":{"b":1}})", false, nullptr, nullptr},
      {R"({"a":1.5})", false, nullptr, nullptr},
      {R"({"a":"\q"})", false, nullptr, nullptr},
      {R"({"a":"\udc00"})", false, nullptr, nullptr},
      {R"({"a":"open)", false, nullptr, nullptr},
      {R"(["a"])", false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    PeerRecord record;
    ASSERT_EQ(PeerRecord::parse(c.line, &record), c.ok) << c.line;
    if (c.key) { EXPECT_EQ(record.text(c.key), c.text) << c.line; }
  }
  PeerRecord record;
  ASSERT_TRUE(PeerRecord::parse(R"({"event":"package","id":8193,"body":"ab"})", &record));
  EXPECT_EQ(record.event(), "package");
  EXPECT_EQ(record.number("id"), 8193);
  EXPECT_THROW(record.number("body"), std::invalid_argument);
  EXPECT_THROW(record.text("uid"), std::out_of_range);
}

TEST(PeerRecordTest, ReadsCompleteLinesOnly) {
  TempDir dir;
  std::string path = dir.file("record.jsonl");
  EXPECT_TRUE(testing_support::read_peer_records(path).empty());  // not written yet
  // The third line has no newline yet, as when a peer is still writing it, and must be left out
  // without an error.
  std::ofstream(path) << "{\"event\":\"connect\",\"conn\":0}\n{\"event\":\"package\",\"id\":1}\n{\"event\":\"pack";
  EXPECT_EQ(testing_support::read_peer_records(path).size(), 2u);
  std::vector<PeerRecord> packages = testing_support::read_peer_records(path, "package");
  ASSERT_EQ(packages.size(), 1u);
  EXPECT_EQ(packages[0].number("id"), 1);
  // The newline completes the fragment, so it now counts as a line and fails to parse. Append mode
  // matters: a plain open would empty the file.
  std::ofstream(path, std::ios::app) << "\n";
  EXPECT_THROW(testing_support::read_peer_records(path), std::runtime_error);
}

}  // namespace
