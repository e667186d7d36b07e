/*
 * Offers windows, timers and the clock as plain functions that take handle numbers. Handles are
 * looked up at the time of the call, so a send or dispatch to a handle without a window does
 * nothing. Sending enters the window directly, posting goes through the application's inner queue,
 * and timers and clock belong to the timer manager. ext_shutdown comes last, since it destroys
 * singletons the other functions use.
 */
#include "engine_ext/window_functions.h"

#include "engine_ext/CCTimerManager.h"
#include "engine_ext/application_ext.h"
#include "engine_ext/handle_delegate.h"
#include "message_queue/processor.h"
#include "platform/engine/node.h"

long CCSendMessage(int handle, unsigned message, long wparam, long lparam) {
  CCWnd* w = CCWnd::FromHandle(handle);
  return w ? w->SendMessage(message, wparam, lparam) : 0;
}

int CCPostMessage(int handle, unsigned message, long wparam, long lparam) {
  // Each value is narrowed to 32 bits: where long has 64, 0x100000001 arrives as 1. Without an
  // application object the record is simply dropped.
  __INNER_MSG msg{int32_t(handle), uint32_t(message), int32_t(wparam), int32_t(lparam)};
  if (ApplicationExt* app = ApplicationExt::shared()) app->PostInnerQueueMessage(&msg);
  return 0;
}

void CCWndProc(int handle, unsigned message, long wparam, long lparam) {
  CCWnd* w = CCWnd::FromHandle(handle);
  if (!w) return;
  // The handler may have destroyed its window, so CCDefault gets the handle and looks it up again
  // instead of using w.
  if (w->OnWndMsg(message, wparam, lparam) == 0) CCDefault(handle, message, wparam, lparam);
}

long CCDefault(int handle, unsigned message, long wparam, long) {
  if (message != WM_SHOW) return 0;
  // The cast gives null both for a handle without a window and for a window that is not a Node.
  if (auto* node = dynamic_cast<engine::Node*>(CCWnd::FromHandle(handle))) node->setVisible(wparam != 0);
  return 0;
}

int CCNotifyAllMessageWnd(unsigned message, long wparam, long lparam) {
  // Find the next registered handle after each delivery: handlers may add,
  // remove and destroy windows, their own included.
  handle_delegate* registry = handle_delegate::instance();
  // Holds the last handle delivered to, so the search can go on from a number even when that
  // window is gone.
  int handle = 0;
  while (CCWnd* w = registry->next_broadcast(handle, &handle)) w->OnWndMsg(message, wparam, lparam);
  return 0;
}

int CCAddToMessageWnd(int handle) {
  handle_delegate::instance()->add_broadcast(handle);
  return 0;
}

int CCRemoveMessageWnd(int handle) {
  handle_delegate::instance()->remove_broadcast(handle);
  return 0;
}

int CCIsMessageWnd(int handle) { return handle_delegate::instance()->is_broadcast(handle) ? 1 : 0; }

int CCSetTimer(int handle, long id, unsigned milliseconds, TIMER_CALLBACK callback) {
  if (CCWnd* w = CCWnd::FromHandle(handle)) {
    w->SetTimer(id, milliseconds, callback);
  } else {
    CCTimerManager::shareTimerManager()->add_timer(handle, id, milliseconds, callback);
  }
  return 0;
}

int CCKillTimer(int handle, long id) { return CCTimerManager::shareTimerManager()->remove_timer(handle, id); }

void CCTimerManagerUpdate() { CCTimerManager::shareTimerManager()->update(); }

timeval get_cache_time() { return CCTimerManager::shareTimerManager()->cached_time(); }

timeval get_cache_rawtime() { return CCTimerManager::shareTimerManager()->cached_rawtime(); }

int adjust_time(int server_seconds) { return CCTimerManager::shareTimerManager()->adjust(server_seconds); }

void ext_shutdown() {
  CProcessorSettings::shutDown();
  CCTimerManager::destroy();
  handle_delegate::destroy();
}
