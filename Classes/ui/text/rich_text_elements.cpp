#include "Classes/ui/text/rich_text_elements.h"

#include "Classes/ui/templates/ui_element_registry.h"
#include "Classes/ui/templates/ui_placement.h"
#include "engine_ext/CCHtmlTTF.h"

namespace {

// Empty at the element's size, touch enabled; ref1 bits 8-15 a default font
// size (0 keeps the label's own).
engine::Node* rich_text_element(const ui_build_context& ctx, const ui_element_t& e) {
  CCHtmlTTF* label = CCHtmlTTF::create("", engine::Size(e.w, e.h));
  if (!label) return nullptr;
  const int size = (e.ref1 >> 8) & 0xFF;
  if (size) label->set_default_font_size(float(size));
  label->setTouchEnabled(true);
  return place_centre(ctx, label, e);
}

}  // namespace

void register_rich_text_elements(ui_element_registry& registry) { registry.set_element(5, rich_text_element); }
