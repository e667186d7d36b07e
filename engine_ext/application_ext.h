#pragma once
// The system's additions to the engine's application object: the rendering
// thread's processor (its thread-table entry, its typed queues and its log),
// the inner message queue (the processor's queue type 1) and the pump hooks
// that the frame callback runs.
#include "engine_ext/inner_message.h"
#include "message_queue/processor.h"
#include "platform/engine/application.h"

class ApplicationExt : public engine::Application {
 public:
  // The inner queue's ring: 896 bytes of records after the 128-byte header,
  // room for 44 messages.
  static constexpr unsigned kInnerQueueSize = 1024;

  // Registers the calling (rendering) thread with the processor and as the
  // rendering thread of rendering_handoff, gives it the inner queue and opens
  // a provisional log to standard output only.
  ApplicationExt();
  ~ApplicationExt() override;

  // The one application object, or null before the first surface creation.
  static ApplicationExt* shared();

  // Copies the record into the inner queue: 0 stored, 2 queue full (dropped).
  // Single writer: the rendering thread only. Another thread hands its post
  // over through rendering_handoff, which the pump drains.
  int PostInnerQueueMessage(const __INNER_MSG* msg);
  // Re-opens the rendering thread's log (see CProcessorBase::init_log).
  int init_log(const char* name, int file_flag, int screen_flag, const char* level_name);

  // Copies one inner message out of the queue and dispatches it: 0 when the
  // queue was empty, else 1.
  virtual int pump_message();
  virtual int pre_quit();
  // Delivers a record through the window procedure; 0.
  virtual int dispatch_inner_message(__INNER_MSG* msg);

  CProcessorBase* processor() { return processor_; }

 private:
  CProcessorBase* processor_;
};
