#pragma once
// Template elements of sub-layers (type 1) and the plain screen container (kind 1).
#include "Classes/ui/templates/ui_element_registry.h"

void register_sub_layer_elements(ui_element_registry& registry);

// The sub-layer rule of a container kind: with ref0 = 0, empty() makes the
// layer (it loses the frame bit, so its buttons report to the enclosing
// frame); with ref0 and ref1 set in a screen, the screen's create_sub_layer;
// otherwise a new container of the kind filled from template ref0. Placed as a
// box; null when no layer was made.
engine::Node* build_sub_layer(const ui_build_context& ctx, const ui_element_t& e, int kind,
                              engine::Node* (*empty)(const ui_element_t& e));
