#pragma once
// Template elements of the engine's own widgets: sprites, labels, menus and
// their items, nine-slice sprites and progress bars.
#include <functional>

#include "Classes/ui/templates/ui_element_registry.h"
#include "platform/engine/label_ttf.h"

namespace engine {
class LabelBMFont;
}

void register_basic_elements(ui_element_registry& registry);

// A bitmap-font label element (type 4 and its kin): the text of string ref0,
// the font of ref1 bits 4-7 (font 0 past the list), width w, ref1 bits 0-3 the
// alignment, bits 8-15 a scale in percent, colour and opacity from ref2
// (0xAARRGGBB), placed by its alignment. make builds the label.
using bitmap_label_maker =
    std::function<engine::LabelBMFont*(const char* text, const char* font, float width, engine::TextAlignment)>;
engine::Node* build_bitmap_label(const ui_build_context& ctx, const ui_element_t& e, const bitmap_label_maker& make);
// The text of a string id, and the font list's entry (font 0 past its end).
const char* element_text(int string_id);
const char* element_font(int index);
