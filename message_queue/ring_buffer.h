#pragma once
// A lock-free byte ring of length-prefixed records between exactly one writing
// thread and one reading thread. The ring lives in one block of memory that
// starts with a 128-byte header (head, tail, statistics); the block may be
// shared by two CCircleQueue objects, one on each side.
//
// Header words (32-bit, machine order):
//   0 length L   4 code offset (128)   8 version 0x01000000   12 flags (bit 0 record mode)
//  16 head (reader)   20 tail (writer)   24 read count   28 write count   32 full count
//  36/40 read bytes high/low   44/48 write bytes high/low   52 create time
//  56 last read   60 last write   64 max cached   68 max package   72..127 0xFF
// Record: a 32-bit length n > 0, then n payload bytes, unpadded. A length of 0
// is the wrap marker: the next record starts at the beginning of the data area.
//
// The statistics words reach the header in batches: a side publishes its
// counts after every 32 records, at the turn of a second, when the writer is
// refused and when the reader has read everything written so far. A writer
// that stops mid-batch leaves up to 31 records out of the header's counts until
// it writes again; only the text dump reads them.
//
// A record never wraps inside itself and the tail never reaches the head, so a
// record that takes more than half the data area can be refused even by an
// empty ring, depending on where head and tail stand: keep records well below
// half the ring (the system's largest are about an eighth).
#include <atomic>
#include <cstddef>
#include <cstdint>

// Results of the queue calls.
enum queue_result : int {
  QUEUE_OK = 0,
  QUEUE_BAD_ARGUMENT = 1,
  QUEUE_FULL = 2,
  QUEUE_EMPTY = 3,
  QUEUE_TRUNCATED = 4,  // the record was longer than the reader's buffer
  QUEUE_NO_QUEUE = 5,   // no such queue, or no memory attached
};

// A record peeked from a queue: on a copying peek the caller's buffer and its
// capacity (length receives the record's length); on a non-copying peek a
// pointer to the payload inside the ring, valid until the record is removed.
struct tagPackage {
  char* data;
  unsigned length;
};

class CCircleQueue {
 public:
  static constexpr unsigned kHeaderSize = 128;
  static constexpr uint32_t kVersion = 0x01000000;
  static constexpr uint32_t kRecordMode = 1;
  static constexpr unsigned kLengthWordSize = 4;
  // A block too small for a one-byte record is refused.
  static constexpr unsigned kMinimumLength = kHeaderSize + kLengthWordSize + 1;

  CCircleQueue() = default;
  CCircleQueue(const CCircleQueue&) = delete;
  CCircleQueue& operator=(const CCircleQueue&) = delete;

  // Attaches a block (4-byte aligned, at least kMinimumLength bytes), writes
  // its header and empties it. Set-up only: when two objects share a block
  // (one per side), attach both before either side uses the ring. Returns the block attached before (or null). A
  // null, short or misaligned block leaves the queue with nothing attached.
  char* reset(char* memory, unsigned length, unsigned flags);
  // Whether reset would take the block.
  static bool usable(const char* memory, unsigned length);
  // Empties the ring: head, tail and statistics 0, reserved bytes 0xFF.
  // Set-up only: neither side may be using the ring meanwhile.
  void initialize();

  // Writer side. 0, 1 (n = 0, null data, or not in record mode), 2 (full:
  // nothing written, counted in the full count), 5 (no memory).
  int append(const void* data, unsigned n);

  // Reader side. The front record's payload inside the ring (n = its length),
  // or null when empty, not in record mode or no memory is attached.
  char* get(unsigned& n);
  // Removes the front record: 0 (also when empty), 1 when not in record mode.
  int pop();
  // Copies the front record into dst and removes it: 0 with capacity set to
  // its length; 4 when it was longer (capacity bytes copied, still removed);
  // 3 when empty; 5 when no memory is attached; 1 for a null dst.
  int pop(char* dst, unsigned& capacity);

  bool empty() const;
  bool full() const;
  // Bytes of the data area not holding records: C - (t - h), or h - t when the
  // used part wraps.
  unsigned get_freesize() const;
  // Bytes in use: the data area less the free size.
  unsigned get_codesize() const;
  char* get_codebuffer() const { return data_; }
  unsigned code_offset() const { return code_offset_; }
  // The data area's size C.
  unsigned capacity() const { return capacity_; }
  bool attached() const { return memory_ != nullptr; }

  // Position setters for set-up and inspection; set_head belongs to the
  // reader, set_tail to the writer. Both make this object read the header
  // again.
  void set_head(unsigned head);
  void set_tail(unsigned tail);
  void get_boundary(unsigned& head, unsigned& tail) const;
  void set_boundary(unsigned head, unsigned tail);

  // A text dump of the header; needs a 1024-byte buffer. Returns its length.
  int get_queue_descript(char* buffer, unsigned size) const;
  // Header word 0..17, -1 beyond (or with nothing attached).
  long get_long(int index) const;
  // Frees the attached block (it must come from new[]) and detaches it.
  void force_freebuffer();

  // How often this reader met a damaged ring and skipped to the tail.
  unsigned damage_count() const { return damage_count_.load(std::memory_order_relaxed); }

 private:
  struct Front {
    uint32_t at;      // where the length word is
    uint32_t length;  // payload bytes
  };
  uint32_t load(int word, int order) const;
  void store(int word, uint32_t value, int order);
  // The front record between head h and tail t; false when the ring is damaged.
  bool front(uint32_t h, uint32_t t, Front& record) const;
  // The front record as the reader sees it now; false when the ring is empty
  // or was found damaged (and resynchronised).
  bool next_record(Front& record);
  // The reader drops everything up to the tail; the writer's state is not
  // touched, so a writer running meanwhile stays consistent.
  void resynchronise(uint32_t h, uint32_t t);
  struct Side;
  // One more record of n payload bytes in a side's statistics; true when they
  // are due in the header.
  bool count(Side& side, int high_word, int low_word, uint32_t n, int count_word, int time_word);
  // Stores a side's statistics words into the header.
  template <std::size_t N>
  void publish(Side& side, const int (&words)[N]);
  // Where a record of n bytes goes with head h and tail t, or -1 when it does
  // not fit.
  int64_t place(uint64_t h, uint64_t t, unsigned n) const;
  // Reloads what each side remembers from the header (set-up only).
  void forget_positions();

  char* memory_ = nullptr;
  uint32_t* header_ = nullptr;
  char* data_ = nullptr;
  uint32_t capacity_ = 0;
  uint32_t code_offset_ = 0;
  bool record_mode_ = false;
  std::atomic<unsigned> damage_count_{0};

  static constexpr int kHeaderWords = 18;
  // Each side counts every record at once but stores its statistics into the
  // header in batches: the header line is the one both sides write for every
  // record (head and tail), and each extra store there costs the other side.
  static constexpr uint32_t kPublishEvery = 32;
  // What a side remembers, so that it need not read the header line the other
  // side keeps writing: its own words (position and statistics, which it alone
  // writes), how many records its header statistics lag behind, and the other
  // side's position as last seen. Each belongs to one side's thread and sits
  // on cache lines of its own; a side uses one CCircleQueue object for a ring.
  struct Side {
    uint32_t own[kHeaderWords] = {};
    uint32_t unpublished = 0;
  };
  struct alignas(64) WriterState : Side {
    uint32_t head_seen = 0;
    uint32_t read_bytes_seen = 0;
  } writer_;
  struct alignas(64) ReaderState : Side {
    uint32_t tail_seen = 0;
    // The front record get() found, so that the pop() after it needs no
    // second look.
    bool peeked = false;
    uint32_t peek_head = 0;
    Front peek{0, 0};
  } reader_;
};
