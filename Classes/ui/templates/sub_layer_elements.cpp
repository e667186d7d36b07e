/*
 * Builds nested layers for templates and registers the plain screen container. ref0 selects the
 * source: 0 makes an empty layer, and another value names a template, built by the enclosing
 * screen when ref1 is set and the container is a screen, else by the shared template object.
 */
#include "Classes/ui/templates/sub_layer_elements.h"

#include "Classes/ui/templates/CCUILayer.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/templates/ui_colors.h"
#include "Classes/ui/templates/ui_placement.h"
#include "platform/engine/layer_color.h"

namespace {

engine::Node* sub_layer(const ui_build_context& ctx, const ui_element_t& e) {
  engine::Node* layer = nullptr;
  auto* screen = dynamic_cast<CCUILayer*>(ctx.container);
  if (e.ref0 == 0) {
    // A ref2 of 0 means no colour and gives a plain layer.
    layer = e.ref2 != 0 ? static_cast<engine::Node*>(engine::LayerColor::create(int_to_color4b(e.ref2)))
                        : engine::Layer::create();
    // Its buttons report to the enclosing frame.
    layer->ModifyStyle(WS_FRAME, 0);
  } else if (e.ref1 != 0 && screen) {
    layer = screen->create_sub_layer(e.ref0, e.tag);
    if (layer) layer->ModifyStyle(WS_TOP, 0);
  } else {
    layer = CCUITemplate::shareTemplate()->create(e.ref0, CCUITemplate::kKindLayer);
  }
  // place_box() sets the element's size, replacing the one the layer was built with.
  return layer ? place_box(ctx, layer, e) : nullptr;
}

}  // namespace

void register_sub_layer_elements(ui_element_registry& registry) {
  registry.set_container(CCUITemplate::kKindLayer, [] { return CCUILayer::create(); });
  registry.set_element(1, sub_layer);
}
