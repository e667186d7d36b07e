#pragma once
// One step of a worker's loop over its input ring (queue type 4), whose
// records are {u32 channel, u32 message id, body} as the application shell
// builds them: the front record is handed to the worker and removed, except
// the quit message 0xF0F0FEFE, which ends the loop and stays in the ring.
#include "Classes/protocol/internal_messages.h"
#include "Classes/protocol/queue_record.h"
#include "message_queue/code_engine.h"
#include "message_queue/thread_base.h"

enum class worker_input { idle, handled, quit };

// handle(channel, id, body, body length) for the front record. A record too
// short for its channel and id is dropped (handled, without a call).
template <class F>
worker_input take_worker_input(CThreadBase& worker, F&& handle) {
  tagPackage package{nullptr, 0};
  if (worker.PeekMessageN(CMessageQueue::INPUT, &package, 0, 0) != QUEUE_OK) return worker_input::idle;
  if (package.length >= protocol::kQueueRecordHeadSize) {
    const unsigned id = wire::get32(package.data + 4);
    if (id == MSGID_NULL_MESSAGE) return worker_input::quit;
    handle(wire::get32(package.data), id, static_cast<const char*>(package.data + protocol::kQueueRecordHeadSize),
           package.length - protocol::kQueueRecordHeadSize);
  }
  worker.PeekMessageN(CMessageQueue::INPUT, &package, 0, CMessageQueue::kPeekRemove);
  return worker_input::handled;
}
