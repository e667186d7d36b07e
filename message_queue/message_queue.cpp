/*
 * Routes messages to five typed rings, adding posting gates, peek modes and a record of the type
 * last peeked. Posting checks the gates and appends; peeking resolves the type, records it and
 * reads the ring. A ring needs memory from one of the install calls before it can carry messages.
 */
#include "message_queue/message_queue.h"

#include <new>

namespace {

// Only both bits together select the copying pop; the copy bit alone still peeks in place and
// leaves the record.
int peek_ring(CCircleQueue& queue, tagPackage* package, unsigned flags) {
  if (flags & CMessageQueue::kPeekRemove && flags & CMessageQueue::kPeekCopy) {
    return queue.pop(package->data, package->length);
  }
  unsigned n = 0;
  char* payload = queue.get(n);
  if (!payload) return QUEUE_EMPTY;
  package->data = payload;
  package->length = n;
  if (flags & CMessageQueue::kPeekRemove) queue.pop();
  return QUEUE_OK;
}

}  // namespace

CMessageQueue::~CMessageQueue() { delete[] owned_inner_; }

int CMessageQueue::Install(int type, char* memory, unsigned length) {
  CCircleQueue* queue = ring(type);
  if (!queue || !CCircleQueue::usable(memory, length)) return QUEUE_BAD_ARGUMENT;
  queue->reset(memory, length, CCircleQueue::kRecordMode);
  return QUEUE_OK;
}

int CMessageQueue::InstallDefaultInner(unsigned size) {
  if (size < CCircleQueue::kMinimumLength) return QUEUE_BAD_ARGUMENT;
  char* block = new (std::nothrow) char[size];
  if (!block) return QUEUE_BAD_ARGUMENT;
  if (Install(INNER, block, size) != QUEUE_OK) {
    delete[] block;
    return QUEUE_BAD_ARGUMENT;
  }
  // The old block is freed only once the ring points at the new one, so a failed install leaves
  // the ring on valid memory.
  delete[] owned_inner_;
  owned_inner_ = block;
  return QUEUE_OK;
}

int CMessageQueue::PostMessageN(int type, const void* data, unsigned n) {
  CCircleQueue* queue = ring(type);
  if (!queue) return QUEUE_NO_QUEUE;
  const uint32_t gates = flags();
  // Only posting is gated; records already queued can still be peeked.
  if ((type == GATED && !(gates & kAllowGated)) || (type == INPUT && !(gates & kAllowInput))) return QUEUE_NO_QUEUE;
  return queue->append(data, n);
}

int CMessageQueue::PeekMessageN(int type, tagPackage* package, int, unsigned flags) {
  if (type < ANY || type > SERVER) return QUEUE_NO_QUEUE;
  if (!package) return QUEUE_BAD_ARGUMENT;
  if (type == ANY) {
    // When all three are empty the choice falls to INPUT, which is then recorded although the peek
    // reports empty.
    type = !rings_[INNER - 1].empty() ? INNER : !rings_[GATED - 1].empty() ? GATED : INPUT;
  }
  last_peek_type_.store(type, std::memory_order_relaxed);
  return peek_ring(*ring(type), package, flags);
}

int CMessageQueue::ModifyFlag(uint32_t set, uint32_t clear) {
  uint32_t old = flags_.load(std::memory_order_relaxed);
  // A failed exchange reloads old, so concurrent changes are kept. A bit in both masks ends up
  // set.
  while (!flags_.compare_exchange_weak(old, set | (old & ~clear), std::memory_order_relaxed)) {
  }
  return 0;
}

CCircleQueue* CMessageQueue::GetQueueAddress(int type) {
  CCircleQueue* queue = ring(type);
  if (queue) last_peek_type_.store(type, std::memory_order_relaxed);
  return queue;
}

int CMessageQueue::get_descript(char* buffer, unsigned size, int type) const {
  const CCircleQueue* queue = ring(type);
  return queue ? queue->get_queue_descript(buffer, size) : 0;
}
