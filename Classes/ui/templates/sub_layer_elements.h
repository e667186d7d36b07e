#pragma once
// Template elements of sub-layers (type 1) and the plain screen container (kind 1).
class ui_element_registry;
void register_sub_layer_elements(ui_element_registry& registry);
