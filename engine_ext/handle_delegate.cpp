/*
 * Hands out window handles from a free list and maps them back to window pointers, which it does
 * not own. Destroying a handle clears its table slot, broadcast entry and timers together, so a
 * reused number does not inherit them.
 */
#include "engine_ext/handle_delegate.h"

#include "engine_ext/CCTimerManager.h"

namespace {
handle_delegate* g_instance = nullptr;
}

handle_delegate* handle_delegate::instance() {
  if (!g_instance) g_instance = new handle_delegate();
  return g_instance;
}

void handle_delegate::destroy() {
  delete g_instance;
  g_instance = nullptr;
}

// Slot 0 exists but is not handed out, so a handle indexes the table directly and 0 can mean
// failure.
handle_delegate::handle_delegate() : windows_(kMaxHandle + 1, nullptr) {
  for (int h = 1; h <= kMaxHandle; ++h) free_.push_back(h);
}

int handle_delegate::create_handle(CCWnd* window) {
  if (free_.empty()) return 0;
  int h = free_.front();
  free_.pop_front();
  windows_[h] = window;
  return h;
}

CCWnd* handle_delegate::destroy_handle(int handle) {
  // The empty-slot test also stops a second destroy from putting the handle on the free list
  // twice.
  if (handle <= 0 || handle > kMaxHandle || !windows_[handle]) return nullptr;
  CCWnd* window = windows_[handle];
  windows_[handle] = nullptr;
  broadcast_.erase(handle);
  free_.push_back(handle);
  CCTimerManager::shareTimerManager()->remove_timer(handle);
  return window;
}

CCWnd* handle_delegate::from_handle(int handle) const {
  if (handle <= 0 || handle > kMaxHandle) return nullptr;
  return windows_[handle];
}

void handle_delegate::add_broadcast(int handle) {
  CCWnd* w = from_handle(handle);
  if (w) broadcast_.emplace(handle, w);
}

void handle_delegate::remove_broadcast(int handle) { broadcast_.erase(handle); }

bool handle_delegate::is_broadcast(int handle) const { return broadcast_.count(handle) != 0; }

CCWnd* handle_delegate::next_broadcast(int after, int* handle) const {
  // Searching by number keeps no iterator between calls, so windows may join or leave during a
  // broadcast. With 3, 7 and 9 registered, 3 leads to 7, or to 9 if 7 has gone.
  auto it = broadcast_.upper_bound(after);
  if (it == broadcast_.end()) return nullptr;
  *handle = it->first;
  return it->second;
}
