/*
 * Maps template records to the project's own widgets: radio and check groups, lists, pagers, edit
 * boxes, special labels and layout views. Typically a builder creates the widget from the record's
 * size and ref fields and passes it to a placement helper. make_list and pager_element are
 * templates, so that several classes share one reading of the fields. Groups and layout views
 * involve a template kind of their own, which is why register_widget_elements sets container
 * factories as well as elements.
 */
#include "Classes/ui/widgets/widget_elements.h"

#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/templates/sub_layer_elements.h"
#include "Classes/ui/templates/ui_colors.h"
#include "Classes/ui/templates/ui_placement.h"
#include "Classes/ui/widgets/CCCellDragView.h"
#include "Classes/ui/widgets/CCCharColorLabelBMFont.h"
#include "Classes/ui/widgets/CCCheck.h"
#include "Classes/ui/widgets/CCListLayerWithFocus.h"
#include "Classes/ui/widgets/CCMyEditBox.h"
#include "Classes/ui/widgets/CCMyMenuItemSprite.h"
#include "Classes/ui/widgets/CCQuickSlidePageLayer.h"
#include "Classes/ui/widgets/CCRadio.h"
#include "Classes/ui/widgets/CCStrokeLabelBMFont.h"
#include "Classes/ui/widgets/basic_elements.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Size;

// Builds the template with id ref0 as a nested group and places the result as one box. The kind
// decides between radio and check; a template that yields null adds nothing.
Node* group_element(int kind, const ui_build_context& ctx, const ui_element_t& e) {
  Node* group = CCUITemplate::shareTemplate()->create(e.ref0, kind);
  return group ? place_box(ctx, group, e) : nullptr;
}

// A button background of the configuration; null past the list.
const focus_bg_config* entry(const std::vector<focus_bg_config>& list, int index) {
  // The pointer leads into the configuration's own vector, so use it at once and do not keep it
  // across a change to that list.
  return index >= 0 && std::size_t(index) < list.size() ? &list[std::size_t(index)] : nullptr;
}

Node* text_item_element(const ui_build_context& ctx, const ui_element_t& e) {
  const focus_bg_config* bg = entry(CCUITemplate::shareTemplate()->btn_bg, e.ref0);
  // Without a background the item is still made, with an empty name and a zero offset.
  CCMyMenuItemSprite* item = CCMyMenuItemSprite::create(e.image.c_str(), bg ? bg->name : "",
                                                        bg ? Point(bg->w, bg->h) : Point());
  return item ? place_menu_item(ctx, item, e) : nullptr;
}

// Spacing of lists: x = ref0 % 1000, y = ref0 / 1000; margins ref1 (left) and ref2 (top).
template <class List>
List* make_list(const ui_element_t& e) {
  // One integer carries both gaps: 12008 gives x = 8 and y = 12, so the x gap cannot exceed 999.
  return List::create(Size(e.w, e.h), Point(float(e.ref0 % 1000), float(e.ref0 / 1000)),
                      Point(float(e.ref1), float(e.ref2)));
}

Node* list_element(const ui_build_context& ctx, const ui_element_t& e) {
  return place_box(ctx, make_list<CCListLayer>(e), e);
}

Node* stack_list_element(const ui_build_context& ctx, const ui_element_t& e) {
  return place_box(ctx, make_list<CCStackListLayer>(e), e);
}

Node* focus_list_element(const ui_build_context& ctx, const ui_element_t& e) {
  CCListLayerWithFocus* list = make_list<CCListLayerWithFocus>(e);
  // ref0 is read twice: make_list has taken it as the spacing, and here it is the index of the
  // focus background. A value of 3 therefore means an x gap of 3 as well as entry 3. Past the end
  // of the list no focus sprite is set here.
  if (const focus_bg_config* bg = entry(CCUITemplate::shareTemplate()->focus_bg, e.ref0)) {
    list->set_focus_sprite_name(bg->name, true);
    list->set_focus_sprite_offset(Size(bg->w, bg->h));
  }
  return place_box(ctx, list, e);
}

// The class is the only difference between types 16 and 24, so a change to how the fields are read
// affects both pagers.
template <class Pager>
Node* pager_element(const ui_build_context& ctx, const ui_element_t& e) {
  return place_box(ctx, Pager::create(Size(e.w, e.h), Point(float(e.ref1), float(e.ref2))), e);
}

Node* edit_box_element(const ui_build_context& ctx, const ui_element_t& e) {
  CCMyEditBox* box = CCMyEditBox::create(Size(e.w, e.h), e.image.c_str());
  if (!box) return nullptr;
  // ref0 must already be the number of an EditBox return type, because the cast does not check its
  // range.
  box->setReturnType(static_cast<engine::EditBox::ReturnType>(e.ref0));
  box->setFontColor(int_to_color3b(e.ref2));
  return place_box(ctx, box, e);
}

Node* colour_label_element(const ui_build_context& ctx, const ui_element_t& e) {
  // Reading the record and placing the label are left to build_bitmap_label; the lambda only
  // decides which class is created.
  return build_bitmap_label(ctx, e, [](const char* text, const char* font, float width, engine::TextAlignment a) {
    return CCCharColorLabelBMFont::create(text, font, width, a);
  });
}

Node* stroke_label_element(const ui_build_context& ctx, const ui_element_t& e) {
  // Bits 4-7 choose the font and the low four bits the alignment. Unlike the bitmap label of type
  // 4, no bits are read as a scale.
  CCStrokeLabelBMFont* label =
      CCStrokeLabelBMFont::create(element_text(e.ref0), element_font((e.ref1 >> 4) & 0xF), e.w);
  if (!label) return nullptr;
  // The colour is read as 0xRRGGBB, so 0xFF8000 becomes 255, 128, 0. The top byte is ignored and
  // the opacity stays as created.
  const uint32_t rgb = uint32_t(e.ref2);
  label->setColor(engine::Color3B((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
  return place_aligned(ctx, label, e, e.ref1 & 0xF);
}

// These two match the factory signature build_sub_layer takes, which is why they accept a record
// they do not use.
Node* empty_layout_view(const ui_element_t&) { return CCLayoutView::create(); }
Node* empty_cell_drag_view(const ui_element_t&) { return CCCellDragView::create(); }

}  // namespace

void register_widget_elements(ui_element_registry& registry) {
  // Radio and check are the kinds group_element passes to the template builder, layout and cell
  // drag those given to build_sub_layer. A new kind used by either needs its container factory
  // here.
  registry.set_container(CCUITemplate::kKindRadio, [] { return CCRadio::create(); });
  registry.set_container(CCUITemplate::kKindCheck, [] { return CCCheck::create(); });
  registry.set_container(CCUITemplate::kKindLayout, [] { return CCLayoutView::create(); });
  registry.set_container(CCUITemplate::kKindCellDrag, [] { return CCCellDragView::create(); });
  // A builder receives just the context and the record, so the lambda supplies the kind that tells
  // the two groups apart.
  registry.set_element(10, [](const ui_build_context& ctx, const ui_element_t& e) {
    return group_element(CCUITemplate::kKindRadio, ctx, e);
  });
  registry.set_element(11, [](const ui_build_context& ctx, const ui_element_t& e) {
    return group_element(CCUITemplate::kKindCheck, ctx, e);
  });
  registry.set_element(13, text_item_element);
  registry.set_element(14, list_element);
  registry.set_element(15, focus_list_element);
  registry.set_element(16, pager_element<CCSlidePageLayer>);
  registry.set_element(24, pager_element<CCQuickSlidePageLayer>);
  registry.set_element(25, edit_box_element);
  registry.set_element(26, [](const ui_build_context& ctx, const ui_element_t& e) {
    return build_sub_layer(ctx, e, CCUITemplate::kKindLayout, empty_layout_view);
  });
  registry.set_element(27, [](const ui_build_context& ctx, const ui_element_t& e) {
    return build_sub_layer(ctx, e, CCUITemplate::kKindCellDrag, empty_cell_drag_view);
  });
  registry.set_element(28, colour_label_element);
  registry.set_element(29, stack_list_element);
  registry.set_element(30, stroke_label_element);
}
