/*
 * Gives the rendering thread a processor whose inner queue carries window messages. Posting copies
 * a fixed-size record in; each pump call takes out at most one and hands it to the window
 * procedure, so emptying the queue takes repeated calls until one returns 0.
 */
#include "engine_ext/application_ext.h"

#include <cstring>

#include "engine_ext/rendering_handoff.h"
#include "engine_ext/window_functions.h"
#include "message_queue/thread_log.h"
#include "message_queue/thread_table.h"

namespace {
ApplicationExt* g_shared = nullptr;
// The copying peek's buffer: far above the 16-byte record, as the queue may hold anything.
constexpr unsigned kPeekBufferSize = 256;
}  // namespace

ApplicationExt::ApplicationExt() : processor_(new CProcessorBase(-1)) {
  g_shared = this;
  ext_startup();
  add_thread(processor_);
  rendering_handoff::instance().set_rendering_thread();
  processor_->InstallMessageQueue(CMessageQueue::INNER, kInnerQueueSize, nullptr);
  init_log("log/mainthread", 0, 1, "WARN");
}

ApplicationExt::~ApplicationExt() {
  rendering_handoff::instance().clear_rendering_thread();
  delete processor_;  // leaves the thread table with it
  // A later object may have replaced g_shared in its constructor, so only the current one clears
  // it.
  if (g_shared == this) g_shared = nullptr;
}

ApplicationExt* ApplicationExt::shared() { return g_shared; }

int ApplicationExt::PostInnerQueueMessage(const __INNER_MSG* msg) {
  return processor_->PostMessageN(CMessageQueue::INNER, msg, sizeof *msg);
}

int ApplicationExt::init_log(const char* name, int file_flag, int screen_flag, const char* level_name) {
  return processor_->init_log(name, file_flag, screen_flag, level_name);
}

int ApplicationExt::pump_message() {
  char buffer[kPeekBufferSize];
  tagPackage package{buffer, sizeof buffer};
  const int rc = processor_->PeekMessageN(CMessageQueue::INNER, &package, 0,
                                          CMessageQueue::kPeekRemove | CMessageQueue::kPeekCopy);
  if (rc == QUEUE_EMPTY || rc == QUEUE_NO_QUEUE) return 0;
  // The queue was not empty, so this path returns 1: a 0 would tell the caller that nothing is
  // left to pump.
  if (rc != QUEUE_OK || package.length != sizeof(__INNER_MSG)) {
    LOG_WARN("inner message of %u bytes dropped", package.length);
    return 1;
  }
  __INNER_MSG msg;
  // The char buffer is not guaranteed to be aligned for the record, so the bytes are copied into a
  // real __INNER_MSG instead of being cast.
  std::memcpy(&msg, buffer, sizeof msg);
  dispatch_inner_message(&msg);
  return 1;
}

int ApplicationExt::pre_quit() { return 0; }

int ApplicationExt::dispatch_inner_message(__INNER_MSG* msg) {
  CCWndProc(msg->hwnd, msg->message, msg->wparam, msg->lparam);
  return 0;
}
