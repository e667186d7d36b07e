/*
 * Creates a text label in the shared font and leaves the rest to MenuItemLabel. The shared name
 * and size are read when an item is initialised, so changing them leaves existing items alone.
 */
#include "platform/engine/menu_item_font.h"

#include <string>

#include "platform/engine/label_ttf.h"

namespace engine {

namespace {
std::string g_font_name = "Marker Felt";
float g_font_size = MenuItemFont::kDefaultFontSize;
}  // namespace

MenuItemFont* MenuItemFont::create(const char* text, Callback callback) {
  return create_node<MenuItemFont>(text, std::move(callback));
}

bool MenuItemFont::init(const char* text, Callback callback) {
  return MenuItemLabel::init(LabelTTF::create(text ? text : "", g_font_name.c_str(), g_font_size), std::move(callback));
}

void MenuItemFont::setFontName(const char* name) { g_font_name = name ? name : ""; }
// Points into the shared string, so a later setFontName may invalidate it.
const char* MenuItemFont::fontName() { return g_font_name.c_str(); }
void MenuItemFont::setFontSize(float size) { g_font_size = size; }
float MenuItemFont::fontSize() { return g_font_size; }

}  // namespace engine
