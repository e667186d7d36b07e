#pragma once
// A button: a sprite with a command id, a selected and a disabled state and a
// click sound. Presses, releases and clicks go to the nearest frame as window
// messages 1031, 1032 and 1030 with (command id, the button's tag).
#include "platform/engine/sprite.h"

class CCButtonBase : public engine::Sprite {
 public:
  static constexpr int kDefaultSound = 506;
  enum : int { kSelected = 0x1, kDisabled = 0x2 };

  // An empty button (no frame; give it a content size to be hit); autoreleased.
  static CCButtonBase* create();

  virtual void selected() { m_state |= kSelected; }
  virtual void unselected() { m_state &= ~kSelected; }
  virtual void setEnabled(bool enabled);
  virtual void onButtonDown();
  virtual void onButtonUp();
  // Plays the sound (ids 1..99999), then reports the click.
  virtual void onClick();
  virtual void updateButtonState() {}
  bool isSelected() const { return m_state & kSelected; }
  bool isEnabled() const { return !(m_state & kDisabled); }
  void setButtonSound(int id) { m_sound = id; }
  int getButtonSound() const { return m_sound; }
  void setCommand(int command) { m_command = command; }
  int getCommand() const { return m_command; }
  const char* typeName() const override { return "CCButtonBase"; }
  // The frame name, then "cmd=N" and the state.
  std::string describe() const override;

 protected:
  int m_command = 0;
  int m_state = 0;
  int m_sound = kDefaultSound;
};
