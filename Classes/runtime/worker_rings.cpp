/*
 * Lays one ring over each of two owned memory blocks and installs the same blocks in both thread
 * objects with input and output swapped, so that what one side appends the other reads. The blocks
 * are freed with this object, which must therefore outlive their users.
 */
#include "Classes/runtime/worker_rings.h"

worker_rings::worker_rings(unsigned to_worker, unsigned from_worker)
    : to_size_(to_worker), from_size_(from_worker), to_memory_(new char[to_worker]), from_memory_(new char[from_worker]) {
  to_worker_.reset(to_memory_, to_size_, CCircleQueue::kRecordMode);
  from_worker_.reset(from_memory_, from_size_, CCircleQueue::kRecordMode);
}

worker_rings::~worker_rings() {
  delete[] to_memory_;
  delete[] from_memory_;
}

int worker_rings::install(CThreadBase& worker) {
  if (worker.InstallMessageQueue(CMessageQueue::INPUT, to_size_, to_memory_) != 0) return 1;
  if (worker.InstallMessageQueue(CMessageQueue::SERVER, from_size_, from_memory_) != 0) return 1;
  return 0;
}

int worker_rings::install_crosswise(CThreadBase& local) {
  if (local.InstallMessageQueue(CMessageQueue::SERVER, to_size_, to_memory_) != 0) return 1;
  if (local.InstallMessageQueue(CMessageQueue::INPUT, from_size_, from_memory_) != 0) return 1;
  return 0;
}

int worker_rings::post(const void* data, unsigned n) {
  const int rc = to_worker_.append(data, n);
  // Signalled only once the record is in the ring; a refused record wakes nobody.
  if (rc == QUEUE_OK) wake_.signal();
  return rc;
}

int worker_rings::peek(tagPackage& package) {
  unsigned n = 0;
  char* data = from_worker_.get(n);
  if (!data) return QUEUE_EMPTY;
  package.data = data;
  package.length = n;
  // The record stays in front until remove() is called.
  return QUEUE_OK;
}
