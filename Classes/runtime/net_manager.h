#pragma once
// The network thread: the worker that owns the client's TCP connections to its
// servers, one per server slot (1 the game server, 2 the account server, 3 a
// third server; slot 0 is never used). The rendering thread talks to it
// through two rings installed crosswise:
//
//   net-in  (rendering thread's queue 5 = this object's queue 4): records
//           {u32 channel, u32 message id, body} to forward to the slot's
//           server, and the internal commands set-server, set-user,
//           reset-sequence and quit;
//   net-out (this object's queue 5 = rendering thread's queue 4): packages
//           {PHDR, body} from the servers and the thread's own reports
//           (connection state 0xF0F0FE14, receive progress 0xF0F0FE13).
//
// Starting it (on the rendering thread, after the frame clock exists):
//   auto* net = new net_manager();           // key from the client settings
//   render->InstallMessageQueue(5, 65536, net_in);
//   render->InstallMessageQueue(4, 262144, net_out);
//   net->InstallMessageQueue(4, 65536, net_in);
//   net->InstallMessageQueue(5, 262144, net_out);
//   net->set_wake_event(&wake);              // signalled after each post into net_in
//   AfxBeginThread(net);
// The object deletes itself when its loop ends (on the quit record); the ring
// memory and the wake event stay the creator's (worker_rings holds both). stop() and resume() are the only calls the
// rendering thread makes on it directly.
//
// Every frame is a u32 big-endian length that counts itself, then the package
// enciphered with the network key. Heartbeats and silence are timed on the
// raw frame clock (without the server-time adjustment); the background stop
// on a monotonic clock that keeps running while no frames do.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "message_queue/connection_manager.h"
#include "message_queue/processor.h"
#include "message_queue/wake_event.h"

class net_manager : public CProcessorBase {
 public:
  static constexpr unsigned kSlotCount = 4;
  static constexpr unsigned kKeySize = 16;
  // Option bits; none is set in the shipped client.
  enum : uint32_t {
    OPTION_LZMA86 = 1,     // Lzma86-pack each package before enciphering, unpack after deciphering
    OPTION_NO_CIPHER = 2,  // frames carry the packages in the clear
  };
  // A heartbeat leaves once more than this many seconds of frame clock passed.
  static constexpr int kHeartbeatAfter = 7;
  // A slot silent for more than these is reported lost (warned, then lost).
  static constexpr int kSilenceWarnAfter = 25;
  static constexpr int kSilenceLostAfter = 30;
  // In the background, sending stops once more than this has passed.
  static constexpr int64_t kBackgroundStopAfterMs = 200000;
  static constexpr unsigned kGrowthStep = 1024;
  static constexpr unsigned kInitialBufferSize = 4096;
  static constexpr int kPostTries = 150;
  static constexpr int kPostRetryMs = 20;
  // An idle pass waits at most this long for a socket or a post.
  static constexpr int kIdlePassMs = 20;

  // Milliseconds on a clock that never stands still or goes back.
  typedef int64_t (*monotonic_clock)();

  // What makes a network key unusable ("" when it is usable): without a key
  // of 16 characters no server can read a package.
  static std::string key_fault(const std::string& network_key);
  // The network key from the client settings ("network_key").
  net_manager();
  // A key of 16 characters; another length is logged as an error and the key
  // is cut or filled with zero bytes.
  explicit net_manager(const std::string& network_key);
  ~net_manager() override;

  // Rendering thread, on entering the background: note the time; sending
  // stops once the background lasted more than 200 s.
  void stop() override;
  // Rendering thread, on coming back: sending allowed again. The frame clock's
  // jump over the background is not counted as silence.
  void resume();
  bool is_stopped() const { return stopped_.load(std::memory_order_acquire); }
  bool is_sending_enabled() const { return sending_enabled_.load(std::memory_order_acquire); }

  // Before the thread starts.
  void set_options(uint32_t options) { options_ = options; }
  void set_monotonic_clock(monotonic_clock clock);
  // The event the rendering thread signals after each record it posts into
  // the input ring; it ends an idle pass's wait at once. It must outlive the
  // thread (the rings' owner keeps it).
  void set_wake_event(wake_event* event) { wake_ = event; }

  // Idle passes completed (poll, reports, timers): a pass that ends after a
  // change of the frame clock has seen it when the count grew by two since.
  unsigned long idle_passes() const { return idle_passes_.load(std::memory_order_acquire); }

  // Registers the thread and opens the log "net" under the shared log path.
  int InitInstance() override;
  // The loop: each record of the input ring is handled and removed; an empty
  // ring makes an idle pass. Returns on the quit record (left in the ring).
  int Run() override;
  // Polls the connections, reports a failed one as lost; when nothing arrived,
  // waits for a socket or the wake event, until 20 ms after the pass began at
  // the most; then runs the timers.
  int OnIdle(long count) override;
  // Leaves the thread table and deletes the object.
  int ExitInstance() override;

 private:
  struct server_slot {
    char host[36] = {};
    uint16_t port = 0;
    uint16_t server_id = 0;  // the slot's number while a server is set; 0 = none
    uint32_t uid = 0;
    uint32_t sequence = 1;
    uint32_t login_word1 = 0;
    uint32_t login_word2 = 0;
    int32_t login_value = 0x7FFFFFFF;
    uint32_t state = 0;  // STATE_*
    int current_second = 0;
    int last_heartbeat = 0;
    int last_receive = 0;
    uint32_t declared_length = 0;  // of the frame being received
    uint32_t buffered = 0;         // bytes of it received so far
    uint32_t seconds_with_data = 0;
  };
  enum : uint32_t { STATE_NONE = 0, STATE_USER_SET = 1, STATE_SILENCE_WARNED = 2, STATE_LOSS_REPORTED = 3 };

  // All of these run on the network thread.
  void process_package(unsigned channel, unsigned message_id, const char* body, unsigned length);
  void heart_beat(unsigned slot);
  void set_server(unsigned channel, const char* body, unsigned length);
  void set_user(unsigned channel, const char* body, unsigned length);
  void reset_seq(unsigned channel);
  void report_net_state(unsigned slot, unsigned event);
  void report_recv_step(unsigned slot);
  static int OnRecvPackage(void* self, unsigned& slot, char* data, unsigned length, unsigned& consumed);
  int receive_frames(unsigned slot, const char* data, unsigned length, unsigned& consumed);
  // False (logged) for a package whose id only the client's own threads may
  // use: a server must not fake their reports.
  bool from_server_allowed(unsigned slot) const;
  // Queues the package buffer for the rendering thread.
  void _recv();
  // Queues bytes for the rendering thread, retrying while the ring is full.
  void post_to_main(const char* data, unsigned length);
  void _send(unsigned slot);
  // Package buffer -> frame buffer; 0, or 1 when nothing can be sent.
  int compress_and_crypt();
  // Frame payload -> package buffer; 0, or 1 when the frame is to be dropped.
  int decrypt_and_decompress(const char* data, unsigned length);
  void check_timers();
  // Follows stop and resume: stops sending after 200 s and keeps the frame
  // clock's standstill and jump out of the slots' timers.
  void follow_background(int now);
  int frame_seconds() const;
  static void ensure(std::vector<char>& buffer, size_t size);

  CConnectionManager connections_;
  char key_[kKeySize] = {};
  std::atomic<bool> sending_enabled_{true};
  std::atomic<bool> stopped_{false};
  std::atomic<int64_t> stop_time_ms_{0};  // monotonic
  std::atomic<unsigned> stop_count_{0};
  long idle_count_ = 0;
  uint32_t options_ = 0;
  server_slot slots_[kSlotCount];
  std::vector<char> package_;  // the plain package: header + body
  unsigned package_length_ = 0;
  std::vector<char> scratch_;  // deciphered or packed bytes
  std::vector<char> frame_;    // the outgoing frame: length word + cipher text
  unsigned frame_length_ = 0;
  uint64_t max_package_ = 0;   // the largest package the outgoing ring can take
  monotonic_clock clock_;
  wake_event* wake_ = nullptr;
  std::atomic<unsigned long> idle_passes_{0};
  // Network thread's view of the background.
  unsigned seen_stop_count_ = 0;
  bool in_background_ = false;
  int last_pass_second_ = 0;
};
