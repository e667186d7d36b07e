#include "Classes/ui/templates/sub_layer_elements.h"

#include "Classes/ui/templates/CCUILayer.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/templates/ui_colors.h"
#include "Classes/ui/templates/ui_placement.h"
#include "platform/engine/layer_color.h"

namespace {

engine::Node* plain_layer(const ui_element_t& e) {
  if (e.ref2 != 0) return engine::LayerColor::create(int_to_color4b(e.ref2));
  return engine::Layer::create();
}

engine::Node* sub_layer(const ui_build_context& ctx, const ui_element_t& e) {
  return build_sub_layer(ctx, e, CCUITemplate::kKindLayer, plain_layer);
}

}  // namespace

engine::Node* build_sub_layer(const ui_build_context& ctx, const ui_element_t& e, int kind,
                              engine::Node* (*empty)(const ui_element_t& e)) {
  engine::Node* layer = nullptr;
  auto* screen = dynamic_cast<CCUILayer*>(ctx.container);
  if (e.ref0 == 0) {
    layer = empty(e);
    // Its buttons report to the enclosing frame.
    if (layer) layer->ModifyStyle(WS_FRAME, 0);
  } else if (e.ref1 != 0 && screen) {
    layer = screen->create_sub_layer(e.ref0, e.tag);
    // A page of a plain sub-layer keeps its frame bit and handles its own buttons.
    if (layer && kind == CCUITemplate::kKindLayer) layer->ModifyStyle(WS_TOP, 0);
  } else {
    layer = CCUITemplate::shareTemplate()->create(e.ref0, kind);
  }
  return layer ? place_box(ctx, layer, e) : nullptr;
}

void register_sub_layer_elements(ui_element_registry& registry) {
  registry.set_container(CCUITemplate::kKindLayer, [] { return CCUILayer::create(); });
  registry.set_element(1, sub_layer);
}
