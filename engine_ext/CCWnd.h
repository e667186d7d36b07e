#pragma once
// Message windows: every scene-graph node is one. A window has a numeric handle
// from the registry, a style word and the id of the template element it was
// built from. Code talks to windows by sending (a synchronous call of the
// handler), posting (a record for the next frame's pump) and broadcasting.
#include <cstdint>

#include "platform/engine/object.h"

// Style bits.
enum : uint32_t {
  WS_INPUT_DISABLED = 0x80000000u,  // menus and screens below refuse touches
  WS_FRAME = 0x40000000u,           // receives commands and unhandled clicks
  WS_MODAL = 0x20000000u,           // a modal dialog
  WS_NO_CLIP_TEST = 0x10000000u,    // read by the toolkit's hit test
  WS_ENTRANCE = 0x08000000u,        // the main HUD and the battle HUD
  WS_TOP = 0x04000000u,             // the root of a template screen
};

// Window messages the runtime itself defines.
enum : unsigned {
  WM_SHOW = 24,
  WM_NOTIFY_MSG = 78,
  WM_COMMAND_MSG = 273,
  WM_KEY_MSG = 274,
  WM_TIMER_MSG = 275,
  WM_MODAL_ENABLE = 896,
  WM_MODAL_OPENED = 897,
  WM_MODAL_CLOSED = 898,
  WM_ENTER_BACKGROUND = 1350,
  WM_SDK_USER_RESULT = 1429,
  WM_SDK_PAY_RESULT = 1430,
};

// A timer's callback: (handle, timer id, interval in ms, 0).
typedef void (*TIMER_CALLBACK)(int handle, long id, unsigned long interval_ms, long reserved);

class CCWnd : public engine::Object {
 public:
  CCWnd();
  ~CCWnd() override;

  // 0 means not handled; anything else means handled.
  virtual long OnWndMsg(unsigned message, long wparam, long lparam);

  long SendMessage(unsigned message, long wparam, long lparam);
  int PostMessage(unsigned message, long wparam, long lparam);
  // Sends to the nearest ancestor with the frame bit; 0 when there is none.
  long SendParentFrameMessage(unsigned message, long wparam, long lparam);

  void SetTimer(long id, unsigned milliseconds, TIMER_CALLBACK callback = nullptr);
  void KillTimer(long id);

  void AddToMessageWnd();
  void RemoveMessageWnd();
  bool IsMessageWnd() const;

  static CCWnd* FromHandle(int handle);

  int GetHandle() const { return handle_; }
  uint32_t GetStyle() const { return style_; }
  void SetStyle(uint32_t style) { style_ = style; }
  void ModifyStyle(uint32_t remove, uint32_t add) { style_ = (style_ & ~remove) | add; }
  bool HasStyle(uint32_t bits) const { return (style_ & bits) == bits; }
  int GetWndID() const { return wnd_id_; }
  void SetWndID(int id) { wnd_id_ = id; }

 protected:
  // The window's parent in the scene graph; the node supplies it.
  virtual CCWnd* GetParentWnd() const;

 private:
  int handle_;
  uint32_t style_ = 0;
  int wnd_id_ = 0;
};
