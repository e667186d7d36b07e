// Packages per second through the network thread to a loopback server and
// back (framed, XTEA both ways, through both rings), beside the same bytes
// through a plain loopback echo. The server here deciphers each request and
// answers with a package of the same body; the echo sends the bytes back as
// they came. Argument 0 is the body size, argument 1 how many packages are in
// flight at once. The last row is the network thread's own CPU time while one
// connection stands idle, in microseconds per second.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/protocol/internal_messages.h"
#include "Classes/protocol/queue_record.h"
#include "Classes/runtime/net_manager.h"
#include "Classes/runtime/worker_rings.h"
#include "Classes/runtime/worker_watch.h"
#include "engine_ext/CCTimerManager.h"
#include "message_queue/code_engine.h"
#include "message_queue/package_header.h"
#include "message_queue/xtea.h"

namespace {

const char kKey[] = "bench-net-key-16";

bool read_exact(int fd, char* out, size_t n) {
  for (size_t got = 0; got < n;) {
    const ssize_t r = recv(fd, out + got, n - got, 0);
    if (r <= 0) return false;
    got += static_cast<size_t>(r);
  }
  return true;
}

bool write_all(int fd, const char* data, size_t n) {
  for (size_t sent = 0; sent < n;) {
    const ssize_t r = send(fd, data + sent, n - sent, MSG_NOSIGNAL);
    if (r <= 0) return false;
    sent += static_cast<size_t>(r);
  }
  return true;
}

void no_delay(int fd) {
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// A loopback listener that serves one connection at a time on its own thread.
class LoopbackServer {
 public:
  explicit LoopbackServer(bool answer_packages) : answer_packages_(answer_packages) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 4);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }
  uint16_t port() const { return port_; }

 private:
  void serve() {
    for (;;) {
      const int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      no_delay(fd);
      answer_packages_ ? answer(fd) : echo(fd);
      close(fd);
    }
  }
  static void echo(int fd) {
    char buffer[65536];
    for (;;) {
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0 || !write_all(fd, buffer, static_cast<size_t>(n))) return;
    }
  }
  // Each request frame: decipher, answer PHDR + the request's body, encipher.
  static void answer(int fd) {
    std::vector<char> frame(70000), plain(70000), out(70000);
    for (;;) {
      if (!read_exact(fd, frame.data(), 4)) return;
      const uint32_t length = wire::get32(frame.data());
      if (length < 4 || length > frame.size() || !read_exact(fd, frame.data() + 4, length - 4)) return;
      const unsigned n = CXTEA::Decrypt(frame.data() + 4, length - 4, plain.data(), 70000, kKey);
      if (n < CSPHDR::kSize) return;
      PHDR header;
      header.length = n;
      header.id = wire::get32(plain.data() + 12) + 1;
      unsigned room = PHDR::kSize;
      header.encode(plain.data(), room);
      const unsigned t = CXTEA::Encrypt(plain.data(), n, out.data() + 4, CXTEA::GetSafeEncryptOutBufferLength(n), kKey);
      wire::put32(out.data(), t + 4);
      if (!write_all(fd, out.data(), t + 4)) return;
    }
  }

  bool answer_packages_;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
};

// The rendering thread's side: the rings, the thread, one connected slot. The
// thread object deletes itself when its loop ends, so it is only watched here.
class NetThread {
 public:
  NetThread() : server_(true), rings_(65536, 262144) {
    CCTimerManager::shareTimerManager();  // the frame clock comes first
    net_ = new watched<net_manager>(watch_, std::string(kKey, 16));
    rings_.install(*net_);
    net_->set_wake_event(&rings_.wake());
    AfxBeginThread(net_);
    CInternalSetServer set;
    set.server_kind = 1;
    std::strcpy(set.host, "127.0.0.1");
    set.port = server_.port();
    post(MSGID_INTERNAL_SET_SERVER, set);
    const unsigned id = next_package();
    if (id != MSGID_INTERNAL_NET_STATE) std::abort();
  }
  ~NetThread() {
    CNullMessageBody quit;
    post(MSGID_NULL_MESSAGE, quit);
    if (!watch_.wait_ended(std::chrono::seconds(2))) std::abort();
  }

  void post(unsigned id, CMessageBody& body) {
    char record[8192];
    unsigned length = sizeof record;
    protocol::encode_queue_record(record, length, 1, id, body);
    post_record(record, length);
  }
  void post_request(const std::string& body) {
    std::string record(8, '\0');
    wire::put32(&record[0], 1);
    wire::put32(&record[4], 0x2001);
    record += body;
    post_record(record.data(), static_cast<unsigned>(record.size()));
  }
  // Waits for the next package and removes it; its id.
  unsigned next_package() {
    tagPackage package{nullptr, 0};
    while (rings_.peek(package) != 0) std::this_thread::yield();
    const unsigned id = wire::get32(package.data + 12);
    rings_.remove();
    return id;
  }
  unsigned long idle_passes() {
    unsigned long passes = 0;
    watch_.call(net_, [&](net_manager* net) { passes = net->idle_passes(); });
    return passes;
  }
  // CPU time the network thread has used, in microseconds.
  int64_t cpu_microseconds() {
    clockid_t clock;
    timespec used{};
    if (!watch_.call(net_, [&](net_manager* net) { pthread_getcpuclockid(net->thread_id(), &clock); }) ||
        clock_gettime(clock, &used) != 0) {
      return -1;
    }
    return int64_t(used.tv_sec) * 1000000 + used.tv_nsec / 1000;
  }

 private:
  void post_record(const char* record, unsigned length) {
    while (rings_.post(record, length) != 0) std::this_thread::yield();
  }

  LoopbackServer server_;
  worker_rings rings_;
  worker_watch watch_;
  net_manager* net_ = nullptr;
};

NetThread& net_thread() {
  static NetThread thread;
  return thread;
}

void BM_NetThreadRoundTrip(benchmark::State& state) {
  NetThread& net = net_thread();
  const std::string body(static_cast<size_t>(state.range(0)), 'b');
  const int window = static_cast<int>(state.range(1));
  for (int i = 0; i < window; ++i) net.post_request(body);
  for (auto _ : state) {
    if (net.next_package() != 0x2002) state.SkipWithError("unexpected package");
    net.post_request(body);
  }
  for (int i = 0; i < window; ++i) net.next_package();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// The same frame sizes through a plain echo: a blocking client, no thread
// between, no cipher.
void BM_PlainLoopbackEcho(benchmark::State& state) {
  static LoopbackServer echo(false);
  const unsigned plain = 20 + static_cast<unsigned>(state.range(0));
  const size_t frame = 4 + plain + (8 - plain % 8) % 8 + 8;
  const int window = static_cast<int>(state.range(1));
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(echo.port());
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    state.SkipWithError("no echo server");
    return;
  }
  no_delay(fd);
  std::vector<char> out(frame, 'e'), in(frame);
  for (int i = 0; i < window; ++i) write_all(fd, out.data(), frame);
  for (auto _ : state) {
    read_exact(fd, in.data(), frame);
    write_all(fd, out.data(), frame);
  }
  for (int i = 0; i < window; ++i) read_exact(fd, in.data(), frame);
  close(fd);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// No traffic on the one connection: what the thread's idle passes cost.
void BM_NetThreadIdleCpu(benchmark::State& state) {
  NetThread& net = net_thread();
  int64_t used = 0, wall = 0;
  const unsigned long passes_start = net.idle_passes();
  for (auto _ : state) {
    const int64_t cpu_start = net.cpu_microseconds();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    wall += std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    used += net.cpu_microseconds() - cpu_start;
  }
  state.counters["cpu_us_per_s"] = wall > 0 ? double(used) * 1e6 / double(wall) : 0;
  state.counters["passes_per_s"] = wall > 0 ? double(net.idle_passes() - passes_start) * 1e6 / double(wall) : 0;
}

}  // namespace

BENCHMARK(BM_NetThreadRoundTrip)->Args({64, 1})->Args({64, 32})->Args({1024, 32})->Args({8000, 8})->UseRealTime();
BENCHMARK(BM_PlainLoopbackEcho)->Args({64, 1})->Args({64, 32})->Args({1024, 32})->Args({8000, 8})->UseRealTime();
BENCHMARK(BM_NetThreadIdleCpu)->Iterations(4)->UseRealTime();
