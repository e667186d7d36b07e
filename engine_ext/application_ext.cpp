#include "engine_ext/application_ext.h"

#include "engine_ext/window_functions.h"

namespace {
ApplicationExt* g_shared = nullptr;
}

ApplicationExt::ApplicationExt() { g_shared = this; }

ApplicationExt::~ApplicationExt() {
  if (g_shared == this) g_shared = nullptr;
}

ApplicationExt* ApplicationExt::shared() { return g_shared; }

int ApplicationExt::PostInnerQueueMessage(const __INNER_MSG* msg) {
  if (inner_.size() >= kInnerCapacity) return 2;
  inner_.push_back(*msg);
  return 0;
}

int ApplicationExt::pump_message() {
  if (inner_.empty()) return 0;
  __INNER_MSG msg = inner_.front();
  inner_.pop_front();
  dispatch_inner_message(&msg);
  return 1;
}

int ApplicationExt::pre_quit() { return 0; }

int ApplicationExt::dispatch_inner_message(__INNER_MSG* msg) {
  CCWndProc(msg->hwnd, msg->message, msg->wparam, msg->lparam);
  return 0;
}
