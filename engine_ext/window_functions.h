#pragma once
// The C-style window functions used by game code and the script bindings, and
// the frame clock every thread reads as "now".
#include <sys/time.h>

#include "engine_ext/CCWnd.h"

long CCSendMessage(int handle, unsigned message, long wparam, long lparam);
// Posts {handle, message, wparam, lparam} to the inner queue; returns 0 whatever
// the queue answered.
int CCPostMessage(int handle, unsigned message, long wparam, long lparam);
// OnWndMsg, then CCDefault when the window did not handle the message.
void CCWndProc(int handle, unsigned message, long wparam, long lparam);
// Message 24 sets a live window's visibility; everything else does nothing.
long CCDefault(int handle, unsigned message, long wparam, long lparam);
// Calls every registered window in ascending handle order.
int CCNotifyAllMessageWnd(unsigned message, long wparam, long lparam);
int CCAddToMessageWnd(int handle);
int CCRemoveMessageWnd(int handle);
int CCIsMessageWnd(int handle);
// Timers need no window: a bare handle number works (with a callback).
int CCSetTimer(int handle, long id, unsigned milliseconds, TIMER_CALLBACK callback);
int CCKillTimer(int handle, long id);
void CCTimerManagerUpdate();

// The frame clock plus the server-time adjustment.
timeval get_cache_time();
// The frame clock alone.
timeval get_cache_rawtime();
// adjustment = server seconds - frame clock seconds; returns it.
int adjust_time(int server_seconds);

// The engine extensions' start-up hook, run by the application object's
// constructor; nothing needs starting.
void ext_startup();
// Releases the shared log settings, the timer manager and the handle registry.
void ext_shutdown();
