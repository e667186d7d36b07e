#pragma once
// Template elements of the buttons and the item icon.
#include "Classes/ui/templates/ui_element_registry.h"

class CCButtonBase;
namespace engine {
class Node;
}

void register_button_elements(ui_element_registry& registry);
// The button placement of the builder: command id = element id, position
// (x, y), hidden for ref1 = 1, added with (z, tag). Null without a button.
engine::Node* place_button(const ui_build_context& ctx, CCButtonBase* button, const ui_element_t& e);
