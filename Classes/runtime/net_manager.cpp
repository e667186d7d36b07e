/*
 * Carries packages between the rendering thread's queues and the server slots. Run takes a queue
 * record and either changes a slot or sends the body: process_package adds the header,
 * compress_and_crypt builds the frame and _send passes it on. While the queue is empty, OnIdle
 * receives: receive_frames cuts the stream into frames, decrypt_and_decompress opens them and
 * _recv posts the package. Both directions share package_ and scratch_, so one package must be
 * finished before the next begins. stop and resume only set atomics, which follow_background and
 * _send read on the thread's own passes.
 */
#include "Classes/runtime/net_manager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "Classes/protocol/internal_messages.h"
#include "Classes/protocol/queue_record.h"
#include "engine_ext/client_settings.h"
#include "engine_ext/window_functions.h"
#include "message_queue/code_engine.h"
#include "message_queue/lzma86.h"
#include "message_queue/package_header.h"
#include "message_queue/thread_log.h"
#include "message_queue/thread_random.h"
#include "message_queue/xtea.h"
#include "platform/engine/engine_log.h"

namespace {

int64_t steady_milliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The first sequence number of a connection: 1 to 1000.
uint32_t random_sequence() { return static_cast<uint32_t>(thread_random() % 1000) + 1; }

}  // namespace

// An empty result means that the key has the right length; otherwise the text names the fault,
// with the length found and the length needed.
std::string net_manager::key_fault(const std::string& network_key) {
  if (network_key.empty()) return "the network_key setting is missing";
  if (network_key.size() == kKeySize) return std::string();
  return "the network_key setting has " + std::to_string(network_key.size()) + " characters, " +
         std::to_string(kKeySize) + " needed";
}

net_manager::net_manager() : net_manager(client_settings::instance().text("network_key")) {}

net_manager::net_manager(const std::string& network_key) : clock_(&steady_milliseconds) {
  if (network_key.size() != kKeySize) {
    LOG_ERROR("network_key setting has %zu characters, %u expected", network_key.size(), kKeySize);
  }
  // The smaller of the two sizes is copied, so a short setting is not read past its end and a long
  // one does not run over key_.
  std::memcpy(key_, network_key.data(), std::min<size_t>(network_key.size(), kKeySize));
  package_.resize(kInitialBufferSize);
  scratch_.resize(kInitialBufferSize);
  // A frame is a package behind a 4-byte length word, hence the extra 4 bytes.
  frame_.resize(kInitialBufferSize + 4);
}

net_manager::~net_manager() = default;

// Null brings back the steady clock, so clock_ can be called without a test.
void net_manager::set_monotonic_clock(monotonic_clock clock) { clock_ = clock ? clock : &steady_milliseconds; }

// The time is stored before the two release stores, so a thread that sees the new count or flag
// with an acquire load also sees the time that belongs to it.
void net_manager::stop() {
  stop_time_ms_.store(clock_(), std::memory_order_relaxed);
  stop_count_.fetch_add(1, std::memory_order_release);
  stopped_.store(true, std::memory_order_release);
}

// The flag is cleared before sending is switched on; follow_background looks at the flag a second
// time after switching sending off, and the two orders belong together.
void net_manager::resume() {
  stopped_.store(false, std::memory_order_release);
  sending_enabled_.store(true, std::memory_order_release);
}

int net_manager::frame_seconds() const { return static_cast<int>(get_cache_rawtime().tv_sec); }

// Grows in whole steps and does not shrink: a need of kGrowthStep + 1 bytes gives 2 * kGrowthStep.
// Growing may move the data, so pointers into the buffer must be taken after this call.
void net_manager::ensure(std::vector<char>& buffer, size_t size) {
  if (buffer.size() < size) buffer.resize((size + kGrowthStep - 1) / kGrowthStep * kGrowthStep);
}

int net_manager::InitInstance() {
  CThreadBase::InitInstance();
  const CProcessorSettings* settings = CProcessorSettings::shareSettings();
  char name[300];
  std::snprintf(name, sizeof name, "%snet", settings->log_path);
  init_log(name, settings->flags & CProcessorSettings::kLogToFile,
           settings->flags & CProcessorSettings::kLogToScreen, settings->level_name);
  return 0;
}

// Deletes the object, so it must have been created with new and must not be used afterwards.
int net_manager::ExitInstance() {
  CThreadBase::ExitInstance();
  delete this;
  return 0;
}

// Records from the queue come before everything else: receiving and the timers run in OnIdle,
// which is reached only when no record is waiting.
int net_manager::Run() {
  connections_.set_time_out(15);
  connections_.set_connect_time_out(30);
  connections_.enable_auto_connect(false);
  // A package the ring towards the rendering thread cannot hold is never unpacked.
  const CCircleQueue* out = queues().GetQueueAddress(CMessageQueue::SERVER);
  // Each ring entry also needs its length word, so the largest package is the capacity less that
  // word. Without a queue, or with one too small for the word, the limit is 0.
  max_package_ = out && out->capacity() > CCircleQueue::kLengthWordSize
                     ? out->capacity() - CCircleQueue::kLengthWordSize
                     : 0;
  last_pass_second_ = frame_seconds();
  for (;;) {
    tagPackage record{nullptr, 0};
    // The record is only looked at here and is removed at the end of the turn, after its handler
    // has finished with the pointer into it.
    if (PeekMessageN(CMessageQueue::INPUT, &record, 0, 0) != QUEUE_OK) {
      OnIdle(++idle_count_);
      continue;
    }
    idle_count_ = 0;
    // A record too short for channel and id is not read any further, but it still reaches the
    // removal below; otherwise the loop would meet it again forever.
    if (record.length < protocol::kQueueRecordHeadSize) {
      LOG_ERROR("queue record of %u bytes has no channel and id, dropped", record.length);
    } else {
      // A record starts with the channel and the id, 4 bytes each; what follows the head is the
      // body.
      const unsigned channel = wire::get32(record.data);
      const unsigned id = wire::get32(record.data + 4);
      const char* body = record.data + protocol::kQueueRecordHeadSize;
      const unsigned length = record.length - protocol::kQueueRecordHeadSize;
      switch (id) {
        case MSGID_INTERNAL_SET_SERVER:
          set_server(channel, body, length);
          break;
        case MSGID_INTERNAL_SET_USER:
          set_user(channel, body, length);
          break;
        case MSGID_INTERNAL_RESET_SEQUENCE:
          reset_seq(channel);
          break;
        case MSGID_NULL_MESSAGE:
          LOG_NOTICE("recv quit message, so exit! resource will be clean.");
          return 0;
        default:
          process_package(channel, id, body, length);
          break;
      }
    }
    PeekMessageN(CMessageQueue::INPUT, &record, 0, CMessageQueue::kPeekRemove);
  }
}

// One pass receives, handles at most one failed connection, waits if nothing came in, and then
// runs the timers. The wait is what keeps an idle loop from spinning.
int net_manager::OnIdle(long) {
  const int64_t pass_start = steady_milliseconds();
  // What has arrived is taken without waiting: the wait below ends on it too.
  const int offered = connections_.recv(&net_manager::OnRecvPackage, this, 0);
  const int failed = connections_.get_last_error_server();
  if (failed >= 0) {
    // The connection is removed before the report, so the rendering thread hears of the loss when
    // the slot no longer has it.
    connections_.remove_server(static_cast<unsigned>(failed));
    report_net_state(static_cast<unsigned>(failed), CInternalNetState::CLOSED);
  }
  if (offered == 0) {
    // Ends as soon as a server sends or the rendering thread posts.
    const int left = static_cast<int>(kIdlePassMs - (steady_milliseconds() - pass_start));
    connections_.wait_readable(wake_ ? wake_->fd() : -1, left);
    // The wake signal is cleared after the wait, so that one post does not end all later waits at
    // once.
    if (wake_) wake_->drain();
  }
  check_timers();
  idle_passes_.fetch_add(1, std::memory_order_release);
  return 0;
}

// --- Requests -----------------------------------------------------------------

void net_manager::process_package(unsigned channel, unsigned message_id, const char* body, unsigned length) {
  // A channel without a slot is ignored. For a valid one the header takes the slot's login words,
  // uid and next sequence number, and that number is spent even if the frame is not built or sent.
  if (channel >= kSlotCount) return;
  server_slot& slot = slots_[channel];
  CSPHDR header;
  header.login_word1 = slot.login_word1;
  header.sequence = slot.sequence++;
  header.login_word2 = slot.login_word2;
  header.id = message_id;
  header.uid = slot.uid;
  // Room for header and body is made before either is written, because growing may move the
  // buffer.
  ensure(package_, size_t(length) + CSPHDR::kSize);
  unsigned room = CSPHDR::kSize;
  header.encode(package_.data(), room);
  if (length > 0) std::memcpy(package_.data() + CSPHDR::kSize, body, length);
  package_length_ = length + CSPHDR::kSize;
  if (compress_and_crypt() == 0) _send(channel);
}

// Turns package_ into frame_: packing comes first and the cipher second, the reverse of
// decrypt_and_decompress. The length word counts itself, so 100 bytes without packing and cipher
// give a frame length of 104. Non-zero means that there is no frame to send.
int net_manager::compress_and_crypt() {
  const char* plain = package_.data();
  unsigned plain_length = package_length_;
  if ((options_ & OPTION_LZMA86) &&
      lzma86_encode(package_.data(), package_length_, scratch_, Lzma86Filter::none) == LZMA86_OK) {
    plain = scratch_.data();
    plain_length = static_cast<unsigned>(scratch_.size());
  }
  if (options_ & OPTION_NO_CIPHER) {
    ensure(frame_, size_t(plain_length) + 4);
    std::memcpy(frame_.data() + 4, plain, plain_length);
    frame_length_ = plain_length + 4;
  } else {
    // Ciphertext can be longer than its input, so the buffer is sized by the cipher's own bound;
    // the frame length then uses the size really produced.
    const unsigned room = CXTEA::GetSafeEncryptOutBufferLength(plain_length);
    ensure(frame_, size_t(room) + 4);
    const unsigned cipher_length = CXTEA::Encrypt(plain, plain_length, frame_.data() + 4, room, key_);
    if (cipher_length == 0) return 1;
    frame_length_ = cipher_length + 4;
  }
  wire::put32(frame_.data(), frame_length_);
  return 0;
}

void net_manager::_send(unsigned slot) {
  // In the background after the stop the request is dropped; its sequence number is spent.
  if (!sending_enabled_.load(std::memory_order_acquire)) return;
  const int rc = connections_.send(slot, frame_.data(), frame_length_);
  // A socket error shows as a failed connection in the next poll.
  if (rc < 0) LOG_WARN("slot %u: frame of %u bytes not sent, code %d", slot, frame_length_, rc);
}

// Goes through process_package like any request, so a heartbeat also takes a sequence number.
void net_manager::heart_beat(unsigned slot) {
  CRequestHeartBeat beat;
  char body[16];
  unsigned length = sizeof body;
  if (beat.encode(body, length) == 0) process_package(slot, MSGID_HEART_BEAT, body, length);
}

// --- Internal commands --------------------------------------------------------

void net_manager::set_server(unsigned channel, const char* body, unsigned length) {
  // A message with close_flag set drops a connection; any other replaces the slot's connection
  // with a new one and starts the slot's session afresh.
  CInternalSetServer message;
  if (message.decode(body, length) != 0) {
    LOG_ERROR("set server message of %u bytes cannot be decoded, dropped", length);
    return;
  }
  if (message.close_flag != 0) {
    if (message.server_kind >= kSlotCount) {
      LOG_ERROR("set server: no slot %u to close", message.server_kind);
      return;
    }
    connections_.remove_server(message.server_kind);
    // A server_id of 0 makes check_timers pass over the slot, which ends its heartbeats and
    // silence reports.
    if (message.server_kind != 0) slots_[message.server_kind].server_id = 0;
    report_net_state(channel, CInternalNetState::CLOSED);
    return;
  }
  if (channel >= kSlotCount) return;
  server_slot& slot = slots_[channel];
  std::snprintf(slot.host, sizeof slot.host, "%s", message.host);
  slot.port = message.port;
  // The id equals the slot number, so slot 0 gets 0 and has neither heartbeat nor silence check.
  slot.server_id = static_cast<uint16_t>(channel);
  // With uid 0 no heartbeat is sent until set_user supplies a user.
  slot.uid = 0;
  slot.sequence = random_sequence();
  // An older connection of the slot goes first, so the new one does not meet it.
  connections_.remove_server(channel);
  bool connected = false;
  uint32_t address = 0;
  if (ip_string_to_addr(slot.host, &address) != 0) {
    // No name lookup here: the server list gives dotted addresses.
    LOG_ERROR("server host \"%s\" of slot %u is not a dotted IPv4 address", slot.host, channel);
  } else {
    connections_.add_server(channel);
    connected = connections_.connect_server(0, static_cast<unsigned short>(channel), address, slot.port, nullptr,
                                            0) == 0;
  }
  // A failed connect is reported once, as such: the slot keeps no connection
  // that the next poll would report lost as well.
  if (!connected) connections_.remove_server(channel);
  report_net_state(channel, connected ? CInternalNetState::CONNECTED : CInternalNetState::CONNECT_FAILED);
  // The connect may have taken a while: the timers start from its end.
  const int now = frame_seconds();
  slot.current_second = slot.last_heartbeat = slot.last_receive = now;
  // Progress of a frame that the old connection left half received must not count for the new one.
  slot.declared_length = slot.buffered = slot.seconds_with_data = 0;
}

// Stores what later headers of the slot carry. A non-zero uid also allows heartbeats, and the new
// state lets a silence warning be given again.
void net_manager::set_user(unsigned channel, const char* body, unsigned length) {
  if (channel >= kSlotCount) return;
  CInternalSetUser message;
  if (message.decode(body, length) != 0) {
    LOG_ERROR("set user message of %u bytes cannot be decoded, dropped", length);
    return;
  }
  server_slot& slot = slots_[channel];
  slot.uid = message.uid;
  slot.login_word1 = message.login_word1;
  slot.login_word2 = message.login_word2;
  slot.login_value = static_cast<int32_t>(message.login_value);
  slot.state = STATE_USER_SET;
  LOG_NOTICE("set user server %d uid %u.", channel, slot.uid);
}

// Starts a new random sequence and leaves the connection and user alone; an unknown channel is
// ignored.
void net_manager::reset_seq(unsigned channel) {
  if (channel < kSlotCount) slots_[channel].sequence = random_sequence();
}

// --- Receiving ----------------------------------------------------------------

int net_manager::OnRecvPackage(void* self, unsigned& slot, char* data, unsigned length, unsigned& consumed) {
  return static_cast<net_manager*>(self)->receive_frames(slot, data, length, consumed);
}

// Handles the complete frames at the front of the data and sets consumed to their total length.
// With 250 bytes holding frames of 100, 100 and 80, it consumes 200 and leaves 50 for a later
// call. A return of -1 means that the connection must be dropped.
int net_manager::receive_frames(unsigned slot_number, const char* data, unsigned length, unsigned& consumed) {
  consumed = 0;
  if (slot_number >= kSlotCount) return 0;
  server_slot& slot = slots_[slot_number];
  const int now = frame_seconds();
  unsigned remaining = length;
  // With fewer than 4 bytes the length word itself is incomplete.
  while (remaining >= 4) {
    // Counts the clock seconds in which data was seen without completing a frame; a finished frame
    // sets the count back to 0, so a value above 1 marks a slow frame.
    if (now != slot.current_second) {
      slot.current_second = now;
      ++slot.seconds_with_data;
    }
    const uint32_t frame_length = wire::get32(data);
    slot.declared_length = frame_length;
    slot.buffered = remaining;
    // A length word that cannot start a frame, or a frame that could never
    // fit the receive buffer: the stream cannot be followed any further.
    if (frame_length < 4 || frame_length > CTCPSocket::kReceiveBufferSize) {
      LOG_ERROR("slot %u: frame length %u outside 4..%u, connection dropped", slot_number, frame_length,
                CTCPSocket::kReceiveBufferSize);
      return -1;
    }
    if (frame_length > remaining) break;
    // A frame that cannot be opened or is not allowed is still consumed, which keeps the stream in
    // step, and it still counts as a sign of life from the server.
    if (decrypt_and_decompress(data + 4, frame_length - 4) == 0 && from_server_allowed(slot_number)) _recv();
    consumed += frame_length;
    data += frame_length;
    remaining -= frame_length;
    slot.seconds_with_data = 0;
    slot.last_receive = now;
  }
  return 0;
}

// Leaves the opened package in package_ and its size in package_length_; a non-zero return means
// that the frame is to be dropped. The cipher comes off first and the packing second, and with
// both options off the bytes are just copied.
int net_manager::decrypt_and_decompress(const char* data, unsigned length) {
  const char* plain = data;
  unsigned plain_length = length;
  if (!(options_ & OPTION_NO_CIPHER)) {
    ensure(scratch_, CXTEA::GetSafeDecryptOutBufferLength(length));
    plain_length = CXTEA::Decrypt(data, length, scratch_.data(), static_cast<unsigned>(scratch_.size()), key_);
    if (plain_length == 0) {
      LOG_WARN("frame of %u bytes cannot be deciphered, dropped", length + 4);
      return 1;
    }
    plain = scratch_.data();
  }
  if (options_ & OPTION_LZMA86) {
    // The size in the header is checked before anything is allocated for it.
    const int rc = lzma86_decode(plain, plain_length, package_, max_package_);
    if (rc != LZMA86_OK) {
      LOG_WARN("packed package of %u bytes cannot be unpacked (%d), dropped", plain_length, rc);
      return 1;
    }
    package_length_ = static_cast<unsigned>(package_.size());
  } else {
    ensure(package_, plain_length);
    if (plain_length > 0) std::memcpy(package_.data(), plain, plain_length);
    package_length_ = plain_length;
  }
  // from_server_allowed decodes a PHDR from the package next, so a shorter one must not get that
  // far.
  if (package_length_ < PHDR::kSize) {
    LOG_WARN("package of %u bytes is shorter than its header, dropped", package_length_);
    return 1;
  }
  return 0;
}

// Keeps servers from sending the ids that the client uses internally. The mask ignores the lowest
// byte, so the 256 ids that share the upper three bytes of MSGID_INTERNAL_SET_SERVER are refused,
// apart from the heartbeat.
bool net_manager::from_server_allowed(unsigned slot) const {
  PHDR header;
  unsigned length = package_length_;
  header.decode(package_.data(), length);
  const unsigned id = header.id;
  // The heartbeat is the one id of the client's own range that servers answer with.
  if ((id & 0xFFFFFF00u) != (MSGID_INTERNAL_SET_SERVER & 0xFFFFFF00u) || id == MSGID_HEART_BEAT) return true;
  LOG_WARN("slot %u: package with the inner id 0x%x from the server, dropped", slot, id);
  return false;
}

void net_manager::_recv() { post_to_main(package_.data(), package_length_); }

// A full ring gets time to drain: up to kPostTries attempts with a pause of kPostRetryMs between
// them, during which this thread does nothing else. After the last failure the function returns
// without having posted the package.
void net_manager::post_to_main(const char* data, unsigned length) {
  for (int attempt = 1;; ++attempt) {
    if (PostMessageN(CMessageQueue::SERVER, data, length) == QUEUE_OK) return;
    if (attempt == kPostTries) break;
    sleep_ms(kPostRetryMs);
    LOG_WARN("post message to main thread failed");
  }
  LOG_ERROR("post message to main thread failed %d time, quit", kPostTries);
}

// --- Reports ------------------------------------------------------------------

void net_manager::report_net_state(unsigned slot, unsigned event) {
  CInternalNetState state;
  state.server_kind = slot;
  state.event = event;
  char package[64];
  unsigned length = sizeof package;
  if (protocol::encode_report_package(package, length, MSGID_INTERNAL_NET_STATE, state) == 0) {
    post_to_main(package, length);
  }
}

void net_manager::report_recv_step(unsigned slot_number) {
  const server_slot& slot = slots_[slot_number];
  CInternalReportStep step;
  step.declared_length = slot.declared_length;
  step.received = slot.buffered;
  // Bytes per second while this frame arrives; nothing in the client reads it.
  step.rate = slot.seconds_with_data ? slot.buffered / slot.seconds_with_data : 0;
  char package[64];
  unsigned length = sizeof package;
  if (protocol::encode_report_package(package, length, MSGID_INTERNAL_REPORT_STEP, step) == 0) {
    post_to_main(package, length);
  }
}

// --- Timers -------------------------------------------------------------------

void net_manager::follow_background(int now) {
  const bool stopped = stopped_.load(std::memory_order_acquire);
  const unsigned stops = stop_count_.load(std::memory_order_acquire);
  // Uses the monotonic clock, because the frame clock does not advance in the background.
  auto expired = [this] {
    return clock_() - stop_time_ms_.load(std::memory_order_relaxed) > kBackgroundStopAfterMs;
  };
  if (stopped && sending_enabled_.load(std::memory_order_acquire) && expired()) {
    sending_enabled_.store(false, std::memory_order_release);
    // A resume, or a fresh stop, between the check and the store keeps sending on.
    if (!stopped_.load(std::memory_order_acquire) || !expired()) {
      sending_enabled_.store(true, std::memory_order_release);
    } else {
      engine::log("on background stop net.");
    }
  }
  // The frame clock stands still in the background and jumps when frames run
  // again: its advance until then is absence, not silence of the servers.
  if (stopped || stops != seen_stop_count_) {
    // The count reveals a stop that was followed by a resume between two passes, when the flag
    // alone would already look normal again.
    in_background_ = true;
    seen_stop_count_ = stops;
  }
  // The time that passed on the frame clock since the last pass, which is what the slots are moved
  // by below.
  const int advance = now - last_pass_second_;
  last_pass_second_ = now;
  // Right after a resume the clock may not have moved yet, so the background state lasts until a
  // pass sees it jump.
  if (!in_background_ || advance == 0) return;
  // Moves both times along with the clock: if it jumps from 100 to 160, a last receive at 95
  // becomes 155 and the silence stays 5 seconds.
  for (server_slot& slot : slots_) {
    slot.last_heartbeat += advance;
    slot.last_receive += advance;
  }
  if (!stopped) in_background_ = false;
}

// follow_background must run first: it corrects the slots' times for an absence and decides
// whether sending is on. With sending off, nothing is sent or reported.
void net_manager::check_timers() {
  const int now = frame_seconds();
  follow_background(now);
  if (!sending_enabled_.load(std::memory_order_acquire)) return;
  for (unsigned i = 0; i < kSlotCount; ++i) {
    server_slot& slot = slots_[i];
    if (slot.server_id != 0 && slot.uid != 0 && now - slot.last_heartbeat > kHeartbeatAfter) {
      heart_beat(i);
      // Set whether or not the frame went out, so a failed send is not repeated on each pass.
      slot.last_heartbeat = now;
    }
  }
  for (unsigned i = 0; i < kSlotCount; ++i) {
    server_slot& slot = slots_[i];
    if (slot.server_id == 0) continue;
    const int silence = now - slot.last_receive;
    if (silence > kSilenceLostAfter) {
      report_net_state(i, CInternalNetState::CLOSED);
      slot.state = STATE_LOSS_REPORTED;
      // Silence is measured afresh from here, so the next report needs another full interval and
      // does not follow on the next pass.
      slot.last_receive = now;
    } else if (slot.state != STATE_SILENCE_WARNED && silence > kSilenceWarnAfter) {
      report_net_state(i, CInternalNetState::CLOSED);
      // The state keeps the same silence from being reported again on each pass.
      slot.state = STATE_SILENCE_WARNED;
    }
    // More than one second on the same unfinished frame makes its progress worth reporting; quick
    // frames produce no such reports.
    if (slot.seconds_with_data > 1) report_recv_step(i);
  }
}
