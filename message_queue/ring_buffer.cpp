#include "message_queue/ring_buffer.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "message_queue/thread_log.h"
#include "message_queue/time_helpers.h"

namespace {

// Header word indexes.
enum : int {
  kLength = 0,
  kCodeOffset = 1,
  kVersionWord = 2,
  kFlags = 3,
  kHead = 4,
  kTail = 5,
  kReadCount = 6,
  kWriteCount = 7,
  kFullCount = 8,
  kReadBytesHigh = 9,
  kReadBytesLow = 10,
  kWriteBytesHigh = 11,
  kWriteBytesLow = 12,
  kCreateTime = 13,
  kLastRead = 14,
  kLastWrite = 15,
  kMaxCached = 16,
  kMaxPackage = 17,
  kWordCount = 18,
};
constexpr unsigned kReservedStart = kWordCount * 4;  // 72
constexpr uint32_t W = CCircleQueue::kLengthWordSize;

uint32_t now_seconds() { return uint32_t(get_current_seconds()); }

uint32_t read_word(const char* at) {
  uint32_t v;
  std::memcpy(&v, at, sizeof(v));
  return v;
}

void write_word(char* at, uint32_t v) { std::memcpy(at, &v, sizeof(v)); }

}  // namespace

// Every header word is accessed atomically: head and tail with release and
// acquire (they publish records and free space), the statistics relaxed (each
// has one writing side, and the text dump may read them from anywhere).
uint32_t CCircleQueue::load(int word, int order) const { return __atomic_load_n(&header_[word], order); }

void CCircleQueue::store(int word, uint32_t value, int order) { __atomic_store_n(&header_[word], value, order); }

bool CCircleQueue::usable(const char* memory, unsigned length) {
  return memory && length >= kMinimumLength && reinterpret_cast<uintptr_t>(memory) % alignof(uint32_t) == 0;
}

char* CCircleQueue::reset(char* memory, unsigned length, unsigned flags) {
  char* previous = memory_;
  memory_ = nullptr;
  header_ = nullptr;
  data_ = nullptr;
  capacity_ = 0;
  code_offset_ = 0;
  record_mode_ = false;
  if (!usable(memory, length)) return previous;
  memory_ = memory;
  header_ = reinterpret_cast<uint32_t*>(memory);
  store(kLength, length, __ATOMIC_RELAXED);
  store(kCodeOffset, kHeaderSize, __ATOMIC_RELAXED);
  store(kVersionWord, kVersion, __ATOMIC_RELAXED);
  store(kFlags, flags, __ATOMIC_RELAXED);
  initialize();
  return previous;
}

void CCircleQueue::initialize() {
  if (!memory_) return;
  record_mode_ = (load(kFlags, __ATOMIC_RELAXED) & kRecordMode) != 0;
  code_offset_ = load(kCodeOffset, __ATOMIC_RELAXED);
  capacity_ = load(kLength, __ATOMIC_RELAXED) - code_offset_;
  data_ = memory_ + code_offset_;
  for (int word = kHead; word < kWordCount; ++word) store(word, 0, __ATOMIC_RELAXED);
  std::memset(memory_ + kReservedStart, 0xFF, kHeaderSize - kReservedStart);
  store(kCreateTime, now_seconds(), __ATOMIC_RELAXED);
  forget_positions();
  __atomic_thread_fence(__ATOMIC_RELEASE);
}

// A side's statistics words, as it publishes them.
constexpr int kWriterStatistics[] = {kWriteCount, kFullCount, kWriteBytesHigh, kWriteBytesLow,
                                     kLastWrite,  kMaxCached, kMaxPackage};
constexpr int kReaderStatistics[] = {kReadCount, kReadBytesHigh, kReadBytesLow, kLastRead};

bool CCircleQueue::count(Side& side, int high_word, int low_word, uint32_t n, int count_word, int time_word) {
  uint32_t* own = side.own;
  const uint32_t now = now_seconds();
  const uint32_t sum = own[low_word] + n;
  if (sum < own[low_word]) ++own[high_word];
  own[low_word] = sum;
  ++own[count_word];
  const bool new_second = own[time_word] != now;
  own[time_word] = now;
  return ++side.unpublished >= kPublishEvery || new_second;
}

template <std::size_t N>
void CCircleQueue::publish(Side& side, const int (&words)[N]) {
  for (int word : words) store(word, side.own[word], __ATOMIC_RELAXED);
  side.unpublished = 0;
}

int64_t CCircleQueue::place(uint64_t h, uint64_t t, unsigned n) const {
  const uint64_t c = capacity_;
  const uint64_t need = uint64_t(W) + n;
  // Positions beyond the data area mean a damaged ring: write nothing.
  if (h > c || t > c) return -1;
  if (t >= h) {
    if (t + need <= c) return int64_t(t);
    // The record never wraps inside itself: it goes to the start of the data
    // area (behind a marker when a length word still fits at the tail).
    return need < h ? 0 : -1;
  }
  // Strictly less: one byte stays between tail and head, so that head = tail
  // always means empty.
  return t + need < h ? int64_t(t) : -1;
}

int CCircleQueue::append(const void* data, unsigned n) {
  if (!memory_) return QUEUE_NO_QUEUE;
  if (!data || n == 0 || !record_mode_) return QUEUE_BAD_ARGUMENT;
  uint32_t* own = writer_.own;
  const uint32_t t = own[kTail];
  // The head last seen is enough as long as the record fits by it: the
  // reader only ever moves the head on towards the tail, so the real head
  // leaves at least as much room. Only a refusal looks again.
  int64_t at = place(writer_.head_seen, t, n);
  if (at < 0) {
    writer_.head_seen = load(kHead, __ATOMIC_ACQUIRE);
    writer_.read_bytes_seen = load(kReadBytesLow, __ATOMIC_RELAXED);
    at = place(writer_.head_seen, t, n);
  }
  if (at < 0) {
    ++own[kFullCount];
    publish(writer_, kWriterStatistics);
    return QUEUE_FULL;
  }
  if (at == 0 && t != 0 && uint64_t(t) + W <= capacity_) write_word(data_ + t, 0);  // the wrap marker
  write_word(data_ + at, n);
  std::memcpy(data_ + at + W, data, n);

  const bool due = count(writer_, kWriteBytesHigh, kWriteBytesLow, n, kWriteCount, kLastWrite);
  // Payload written less payload read, as far as the writer has seen the reader.
  const uint32_t cached = own[kWriteBytesLow] - writer_.read_bytes_seen;
  if (cached > own[kMaxCached]) own[kMaxCached] = cached;
  if (n > own[kMaxPackage]) own[kMaxPackage] = n;
  // Published statistics go just before the tail, in one burst.
  if (due) publish(writer_, kWriterStatistics);
  own[kTail] = uint32_t(at + W + n);
  store(kTail, own[kTail], __ATOMIC_RELEASE);
  return QUEUE_OK;
}

bool CCircleQueue::front(uint32_t h, uint32_t t, Front& record) const {
  const uint64_t c = capacity_;
  if (h > c || t > c) return false;
  // No room for a length word before the end: the record is at the start.
  bool wrapped = h + uint64_t(W) > c;
  uint32_t at = wrapped ? 0 : h;
  uint32_t length = read_word(data_ + at);
  if (length == 0 && !wrapped) {  // the wrap marker
    wrapped = true;
    at = 0;
    length = read_word(data_);
  }
  if (length == 0) return false;
  // The record must lie wholly inside the published part of the ring.
  const uint64_t end = uint64_t(at) + W + length;
  bool inside = wrapped ? (t < h && end <= t) : (end <= (t >= h ? uint64_t(t) : c));
  if (!inside) return false;
  record = Front{at, length};
  return true;
}

void CCircleQueue::resynchronise(uint32_t h, uint32_t t) {
  damage_count_.fetch_add(1, std::memory_order_relaxed);
  reader_.peeked = false;
  reader_.own[kHead] = t;
  publish(reader_, kReaderStatistics);
  LOG_ERROR("queue %p damaged at head %u (tail %u): records up to the tail dropped", static_cast<void*>(memory_),
            h, t);
  store(kHead, t, __ATOMIC_RELEASE);
}

bool CCircleQueue::next_record(Front& record) {
  const uint32_t h = reader_.own[kHead];
  if (reader_.peeked && reader_.peek_head == h) {
    record.at = reader_.peek.at;
    record.length = reader_.peek.length;
    return true;
  }
  // Everything before the tail last seen is published; look again only when
  // the ring seems empty by it.
  if (h == reader_.tail_seen) {
    reader_.tail_seen = load(kTail, __ATOMIC_ACQUIRE);
    if (h == reader_.tail_seen) return false;
  }
  if (!front(h, reader_.tail_seen, record)) {
    resynchronise(h, reader_.tail_seen);
    return false;
  }
  reader_.peeked = true;
  reader_.peek_head = h;
  // Field by field: a whole-record copy of what front() just stored would
  // read it back wider than it was written, which stalls the load.
  reader_.peek.at = record.at;
  reader_.peek.length = record.length;
  return true;
}

char* CCircleQueue::get(unsigned& n) {
  n = 0;
  Front record;
  if (!memory_ || !record_mode_ || !next_record(record)) return nullptr;
  n = record.length;
  return data_ + record.at + W;
}

int CCircleQueue::pop() {
  if (!memory_) return QUEUE_OK;
  if (!record_mode_) return QUEUE_BAD_ARGUMENT;
  Front record;
  if (!next_record(record)) return QUEUE_OK;
  reader_.peeked = false;
  uint32_t* own = reader_.own;
  const bool due = count(reader_, kReadBytesHigh, kReadBytesLow, record.length, kReadCount, kLastRead);
  own[kHead] = record.at + W + record.length;
  // A reader that has read all it knows of is idle: its statistics go out.
  if (due || own[kHead] == reader_.tail_seen) publish(reader_, kReaderStatistics);
  // The reader is done with the bytes before it publishes the head past them.
  store(kHead, own[kHead], __ATOMIC_RELEASE);
  return QUEUE_OK;
}

int CCircleQueue::pop(char* dst, unsigned& capacity) {
  if (!memory_) return QUEUE_NO_QUEUE;
  if (!dst) return QUEUE_BAD_ARGUMENT;
  unsigned n = 0;
  const char* payload = get(n);
  if (!payload) return QUEUE_EMPTY;
  int rc = QUEUE_OK;
  if (n <= capacity) {
    capacity = n;
  } else {
    rc = QUEUE_TRUNCATED;
  }
  std::memcpy(dst, payload, capacity);
  pop();
  return rc;
}

bool CCircleQueue::empty() const {
  if (!memory_) return true;
  return load(kHead, __ATOMIC_ACQUIRE) == load(kTail, __ATOMIC_ACQUIRE);
}

bool CCircleQueue::full() const { return memory_ && get_freesize() == 0; }

unsigned CCircleQueue::get_freesize() const {
  if (!memory_) return 0;
  const uint32_t h = load(kHead, __ATOMIC_ACQUIRE);
  const uint32_t t = load(kTail, __ATOMIC_ACQUIRE);
  if (h > capacity_ || t > capacity_) return 0;
  return t >= h ? capacity_ - (t - h) : h - t;
}

unsigned CCircleQueue::get_codesize() const { return memory_ ? capacity_ - get_freesize() : 0; }

void CCircleQueue::forget_positions() {
  for (int word = 0; word < kWordCount; ++word) {
    const uint32_t value = memory_ ? load(word, __ATOMIC_ACQUIRE) : 0;
    writer_.own[word] = value;
    reader_.own[word] = value;
  }
  writer_.unpublished = 0;
  reader_.unpublished = 0;
  writer_.head_seen = writer_.own[kHead];
  writer_.read_bytes_seen = writer_.own[kReadBytesLow];
  reader_.tail_seen = reader_.own[kTail];
  reader_.peeked = false;
}

void CCircleQueue::set_head(unsigned head) {
  if (!memory_) return;
  store(kHead, head, __ATOMIC_RELEASE);
  forget_positions();
}

void CCircleQueue::set_tail(unsigned tail) {
  if (!memory_) return;
  store(kTail, tail, __ATOMIC_RELEASE);
  forget_positions();
}

void CCircleQueue::get_boundary(unsigned& head, unsigned& tail) const {
  head = memory_ ? load(kHead, __ATOMIC_ACQUIRE) : 0;
  tail = memory_ ? load(kTail, __ATOMIC_ACQUIRE) : 0;
}

void CCircleQueue::set_boundary(unsigned head, unsigned tail) {
  set_head(head);
  set_tail(tail);
}

long CCircleQueue::get_long(int index) const {
  if (!memory_ || index < 0 || index >= kWordCount) return -1;
  return long(load(index, __ATOMIC_RELAXED));
}

int CCircleQueue::get_queue_descript(char* buffer, unsigned size) const {
  if (!buffer || size < 64) return 0;
  if (size < 1024) return std::snprintf(buffer, size, "buffer not enough! please use buffer len 1024");
  if (!memory_) return std::snprintf(buffer, size, "=== queue not init  ===\n");
  auto w = [this](int word) { return unsigned(load(word, __ATOMIC_RELAXED)); };
  return std::snprintf(
      buffer, size,
      "=== queue info ===\n"
      "address         %p,\tlength          %u,\tversion         %X,\tsystem reverse  %u\n"
      "flag            %X,\thead            %u,\ttail            %u,\tread count      %u\n"
      "write count     %u,\tread bytes h    %u,\tread bytes l    %u,\twrite bytes h   %u,\twrite bytes l   %u\n"
      "last read       %u,\tlast write      %u,\tfull count      %u,\tcreate time     %u,\tmax cached      %u,"
      "\tmax package     %u\n"
      "===    end     ===",
      static_cast<void*>(memory_), w(kLength), w(kVersionWord), w(kCodeOffset), w(kFlags), w(kHead), w(kTail),
      w(kReadCount), w(kWriteCount), w(kReadBytesHigh), w(kReadBytesLow), w(kWriteBytesHigh), w(kWriteBytesLow),
      w(kLastRead), w(kLastWrite), w(kFullCount), w(kCreateTime), w(kMaxCached), w(kMaxPackage));
}

void CCircleQueue::force_freebuffer() {
  char* block = reset(nullptr, 0, 0);
  delete[] block;
}
