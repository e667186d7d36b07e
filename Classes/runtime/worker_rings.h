#pragma once
// The two rings between the rendering thread and a worker, in memory that the
// rendering thread owns, so that they outlive a worker that deletes itself:
// the worker sees them as its queue 4 (its input) and queue 5 (its output),
// the rendering thread writes the one and reads the other through views of its
// own.
#include "message_queue/ring_buffer.h"
#include "message_queue/thread_base.h"
#include "message_queue/wake_event.h"

class worker_rings {
 public:
  // Allocates both blocks; to_worker and from_worker are their sizes.
  worker_rings(unsigned to_worker, unsigned from_worker);
  ~worker_rings();
  worker_rings(const worker_rings&) = delete;
  worker_rings& operator=(const worker_rings&) = delete;

  // Gives the worker the two rings (set-up: before either side uses them); 0, or 1.
  int install(CThreadBase& worker);
  // Gives the rendering thread's own thread object the same rings crosswise:
  // its queue 5 writes what the worker reads, its queue 4 reads what the
  // worker writes. 0, or 1.
  int install_crosswise(CThreadBase& local);

  // Rendering-thread side, with the ring codes (0 done, 2 full, ...); a
  // queued record signals the wake event.
  int post(const void* data, unsigned n);
  // The front record from the worker, in place; 3 when there is none.
  int peek(tagPackage& package);
  void remove() { from_worker_.pop(); }

  // Signalled after each record queued towards the worker, also by a writer
  // that posts through a crosswise view; the worker may wait on it.
  wake_event& wake() { return wake_; }
  CCircleQueue& to_worker() { return to_worker_; }
  CCircleQueue& from_worker() { return from_worker_; }

 private:
  unsigned to_size_, from_size_;
  char* to_memory_;
  char* from_memory_;
  CCircleQueue to_worker_;
  CCircleQueue from_worker_;
  wake_event wake_;
};
