#pragma once
// A text as a menu item: a label item over a TrueType label of the font name
// and size shared by every font item (until changed).
#include "platform/engine/menu_item.h"

namespace engine {

class MenuItemFont : public MenuItemLabel {
 public:
  static constexpr float kDefaultFontSize = 32;
  static MenuItemFont* create(const char* text, Callback callback = nullptr);
  using MenuItemLabel::init;
  bool init(const char* text, Callback callback);

  // The font of the items made from now on.
  static void setFontName(const char* name);
  static const char* fontName();
  static void setFontSize(float size);
  static float fontSize();

  const char* typeName() const override { return "MenuItemFont"; }
};

}  // namespace engine
