#pragma once
// A button shown by an armature display: made when the button enters the
// scene (child tag 0, centred, playing the button's animation), playing
// "selected" and growing by a tenth while the finger is on it, "unselected" and
// its own size again when it leaves.
#include "Classes/ui/widgets/CCButtonBase.h"
#include "platform/engine/geometry.h"

class ArmatureDisplay;

class CCAnimationButton : public CCButtonBase {
 public:
  static constexpr int kNameSize = 36;
  static constexpr int kDisplayTag = 0;

  // Autoreleased.
  static CCAnimationButton* create(int armature, const engine::Size& size, const char* animation);
  ~CCAnimationButton() override;
  // Whether selection scales the button (on by default).
  void enableScale(bool on) { m_scale = on; }
  void selected() override;
  void unselected() override;
  void onEnter() override;
  ArmatureDisplay* getDisplay() const { return m_display; }
  const char* typeName() const override { return "CCAnimationButton"; }

 private:
  int m_armature = 0;
  char m_animation[kNameSize] = {};
  bool m_scale = true;
  ArmatureDisplay* m_display = nullptr;  // child, retained
};
