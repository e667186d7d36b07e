/*
 * Windows here are thin fronts over two registries: one maps a numeric handle to its window, the
 * other keys timers by that handle. A window holds its handle from construction to destruction,
 * and giving it back also drops its broadcast entry and timers. Sending runs the handler before it
 * returns, while posting passes on the handle rather than the object.
 */
#include "engine_ext/CCWnd.h"

#include "engine_ext/CCTimerManager.h"
#include "engine_ext/handle_delegate.h"
#include "engine_ext/window_functions.h"

CCWnd::CCWnd() : handle_(handle_delegate::instance()->create_handle(this)) {}

CCWnd::~CCWnd() { handle_delegate::instance()->destroy_handle(handle_); }

long CCWnd::OnWndMsg(unsigned, long, long) { return 0; }

long CCWnd::SendMessage(unsigned message, long wparam, long lparam) { return OnWndMsg(message, wparam, lparam); }

int CCWnd::PostMessage(unsigned message, long wparam, long lparam) {
  CCPostMessage(handle_, message, wparam, lparam);
  return 0;
}

long CCWnd::SendParentFrameMessage(unsigned message, long wparam, long lparam) {
  // The walk starts at the parent, so a frame window's own call skips itself. The first frame's
  // answer is final, even when it is 0.
  for (CCWnd* w = GetParentWnd(); w; w = w->GetParentWnd()) {
    if (w->style_ & WS_FRAME) return w->SendMessage(message, wparam, lparam);
  }
  return 0;
}

CCWnd* CCWnd::GetParentWnd() const { return nullptr; }

void CCWnd::SetTimer(long id, unsigned milliseconds, TIMER_CALLBACK callback) {
  CCTimerManager::shareTimerManager()->add_timer(handle_, id, milliseconds, callback);
}

void CCWnd::KillTimer(long id) { CCTimerManager::shareTimerManager()->remove_timer(handle_, id); }

void CCWnd::AddToMessageWnd() { handle_delegate::instance()->add_broadcast(handle_); }

void CCWnd::RemoveMessageWnd() { handle_delegate::instance()->remove_broadcast(handle_); }

bool CCWnd::IsMessageWnd() const { return handle_delegate::instance()->is_broadcast(handle_); }

CCWnd* CCWnd::FromHandle(int handle) { return handle_delegate::instance()->from_handle(handle); }
