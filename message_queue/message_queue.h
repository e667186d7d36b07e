#pragma once
// The five typed rings that every thread object carries, with the posting
// gates and the peek modes the workers use.
#include <atomic>
#include <cstdint>

#include "message_queue/ring_buffer.h"

class CMessageQueue {
 public:
  enum msg_queue_type : int {
    ANY = 0,     // peeks only: the inner ring, then type 2, then type 4
    INNER = 1,   // window messages of the rendering thread
    GATED = 2,   // posting allowed only while flags bit 0 is set
    CLIENT = 3,  // sound commands
    INPUT = 4,   // the thread's input from its peer; posting gated by flags bit 1
    SERVER = 5,  // the thread's output towards its peer
  };
  // Flag bits.
  static constexpr uint32_t kAllowGated = 1;
  static constexpr uint32_t kAllowInput = 2;
  // Peek flags: bit 0 removes the record, bit 16 with it copies it out first.
  static constexpr unsigned kPeekRemove = 0x1;
  static constexpr unsigned kPeekCopy = 0x10000;

  CMessageQueue() = default;
  virtual ~CMessageQueue();
  CMessageQueue(const CMessageQueue&) = delete;
  CMessageQueue& operator=(const CMessageQueue&) = delete;

  // Attaches memory to the ring of a type (1..5) in record mode: 0, or 1 (the
  // ring left as it was) for another type or a block the ring refuses.
  int Install(int type, char* memory, unsigned length);
  // Gives the inner ring size bytes of this object's own; the block a previous
  // call allocated is freed (a block someone else installed is not). 0, or 1.
  int InstallDefaultInner(unsigned size);

  // Appends to the ring of the type: the ring's code, or 5 for a type outside
  // 1..5 and for a gated type whose gate is closed.
  virtual int PostMessageN(int type, const void* data, unsigned n);
  // Peeks the ring of the type (0 = any, see msg_queue_type) by the flags:
  // bit 0 clear: in place, the record stays (0, or 3 when empty);
  // bits 0 and 16: copied into the package's buffer and removed (ring's pop);
  // bit 0 alone: in place, then removed (the payload stays readable until the
  // writer reuses the space). Records the type it peeked; 5 for a type
  // outside 0..5, 1 for a null package.
  virtual int PeekMessageN(int type, tagPackage* package, int reserved, unsigned flags);
  // The type the last peek answered from (-1 before any). When two threads
  // peek the same object, each must remove by its own type instead.
  int GetLeastMessageType() const { return last_peek_type_.load(std::memory_order_relaxed); }
  // flags = set | (flags & ~clear); returns 0.
  int ModifyFlag(uint32_t set, uint32_t clear);
  uint32_t flags() const { return flags_.load(std::memory_order_relaxed); }

  // The ring of a type (recorded as the last peek type), null for others.
  CCircleQueue* GetQueueAddress(int type);
  int get_descript(char* buffer, unsigned size, int type) const;

 private:
  CCircleQueue* ring(int type) { return type >= INNER && type <= SERVER ? &rings_[type - 1] : nullptr; }
  const CCircleQueue* ring(int type) const {
    return type >= INNER && type <= SERVER ? &rings_[type - 1] : nullptr;
  }

  CCircleQueue rings_[5];
  std::atomic<uint32_t> flags_{kAllowGated | kAllowInput};
  std::atomic<int> last_peek_type_{-1};
  char* owned_inner_ = nullptr;
};
