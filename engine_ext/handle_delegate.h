#pragma once
// The registry of window handles. Handles run from 1 to 65000; a freed handle goes
// to the back of the free list, so it is used again only after every other free one.
#include <cstddef>
#include <deque>
#include <map>
#include <vector>

class CCWnd;

class handle_delegate {
 public:
  static constexpr int kMaxHandle = 65000;

  static handle_delegate* instance();
  static void destroy();

  // The next free handle, recorded for the window; 0 when none is left.
  int create_handle(CCWnd* window);
  // Forgets the handle, its broadcast entry and its timers; the window it named or null.
  CCWnd* destroy_handle(int handle);
  CCWnd* from_handle(int handle) const;

  // Broadcast membership.
  void add_broadcast(int handle);
  void remove_broadcast(int handle);
  bool is_broadcast(int handle) const;
  // The registered window with the smallest handle above `after`, or null.
  CCWnd* next_broadcast(int after, int* handle) const;
  std::size_t broadcast_count() const { return broadcast_.size(); }

 private:
  handle_delegate();

  std::deque<int> free_;
  std::vector<CCWnd*> windows_;  // indexed by handle
  std::map<int, CCWnd*> broadcast_;
};
