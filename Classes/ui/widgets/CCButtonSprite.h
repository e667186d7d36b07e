#pragma once
// The buttons built from sprite-frame names (frames through the registry).
#include "Classes/ui/widgets/CCButtonBase.h"
#include "engine_ext/object_pool.h"

namespace engine {
class SpriteFrame;
}

// One frame whatever its state; a missing frame gives an empty sprite. Disabled
// turns it grey.
class CCButtonSimpleSprite : public CCButtonBase {
 public:
  static constexpr int kNameSize = 128;
  static CCButtonSimpleSprite* createWithSpriteFrameName(const char* name);
  void setEnabled(bool enabled) override;
  const char* typeName() const override { return "CCButtonSimpleSprite"; }

 protected:
  char m_frame_name[kNameSize] = {};
};

// The normal frame (creation fails without it), the pressed frame ("_p") while
// selected and the disabled frame ("_d") when they exist; grey when disabled
// without a disabled frame.
class CCButtonSprite : public CCButtonBase {
 public:
  static constexpr int kNameSize = 128;
  static CCButtonSprite* createWithSpriteFrameName(const char* name);
  bool initWithFrameName(const char* name);
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  const char* typeName() const override { return "CCButtonSprite"; }

 protected:
  // The frame of the current state on target, its colour grey when disabled
  // without a disabled frame.
  void show_state(engine::Sprite* target);
  bool has_disabled_frame() const;
  char m_frame_name[kNameSize] = {};
};

// An empty sprite holding the frame as a child (tag 0, z 5) that grows by a
// tenth while selected.
class CCButtonScaleSprite : public CCButtonSprite {
 public:
  static CCButtonScaleSprite* createWithSpriteFrameName(const char* name);
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  const char* typeName() const override { return "CCButtonScaleSprite"; }
};

// A button background with a text sprite (tag 0) centred on it; the text moves
// by the offset while selected.
class CCButtonWithTextSprite : public CCButtonSprite {
  CC_POOLED_CLASS(CCButtonWithTextSprite)
 public:
  static CCButtonWithTextSprite* createWithSpriteFrameName(const char* text_frame, const char* background,
                                                           const engine::Point& offset);
  // Shows another text frame and lays the button out again; nothing when the
  // frame or the text child is missing.
  void changeSpriteFrameName(const char* text_frame);
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  const char* typeName() const override { return "CCButtonWithTextSprite"; }

 private:
  void layout_text();
  engine::Point m_offset;
};
