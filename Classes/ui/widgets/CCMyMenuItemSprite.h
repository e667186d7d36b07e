#pragma once
// A menu item of three looks cut from one button background, each carrying
// the same text sprite (tag 0) in its middle; the pressed look's text is
// shifted by the text offset.
#include <string>

#include "platform/engine/menu_item.h"

class CCMyMenuItemSprite : public engine::MenuItemSprite {
 public:
  static constexpr int kTextTag = 0;
  static constexpr std::size_t kNameCapacity = 511;  // kept in 512 bytes

  // Null when the background frame is missing.
  static CCMyMenuItemSprite* create(const char* text_frame, const char* background_frame, const engine::Point& offset);
  using MenuItemSprite::init;
  bool init(const char* text_frame, const char* background_frame, const engine::Point& offset);

  // Replace the text sprite of one look; nothing when the frame is missing.
  void changeNormalSpriteByName(const char* text_frame) { replace_text(getNormalImage(), text_frame, false); }
  void changeSelectSpriteByName(const char* text_frame) { replace_text(getSelectedImage(), text_frame, true); }
  void changeDisabledSpriteByName(const char* text_frame) { replace_text(getDisabledImage(), text_frame, false); }

  const std::string& getBackgroundName() const { return background_; }
  const engine::Point& getTextOffset() const { return offset_; }
  const char* typeName() const override { return "CCMyMenuItemSprite"; }

 private:
  void replace_text(engine::Node* look, const char* text_frame, bool shifted);

  std::string background_;
  engine::Point offset_;
};
