#pragma once
// Window messages the widgets send, and the walk that refuses a touch on a
// hidden or input-disabled widget.

namespace engine {
class Node;
}

enum : unsigned {
  WM_SLIDER = 1028,
  WM_LIST_SUB_CLICK = 1029,
  WM_LIST_FOCUS = 1033,
  WM_PAGE_CHOSEN = 1034,
  WM_PAGE_SWIPE = 1035,
  WM_PAGE_SETTLED = 1036,
  WM_SCROLLING = 1037,
  WM_SCROLL_SETTLED = 1038,
  WM_RADIO_SWITCH = 1039,
  WM_DRAG_START = 37384,
  WM_DRAG_DROP = 37385,
  WM_DRAG_TAP = 37386,
  WM_INSERT_DONE = 37387,
};

// The node and its ancestors up to and including the first one with the
// UI-root bit are visible and none has the input-disabled bit.
bool touchable_up_to_root(const engine::Node* node);
