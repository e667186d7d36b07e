#pragma once
// How template elements are placed in their container: by their centre, by a
// box's lower-left corner, as menu items with a command, as buttons with a
// command, or by a horizontal alignment. Each adds the node with the element's
// z order and tag.
#include "Classes/ui/templates/ui_element_registry.h"

namespace engine {
class Node;
}

engine::Node* place_centre(const ui_build_context& ctx, engine::Node* node, const ui_element_t& e);
engine::Node* place_box(const ui_build_context& ctx, engine::Node* node, const ui_element_t& e);
// The node must be an engine menu item.
engine::Node* place_menu_item(const ui_build_context& ctx, engine::Node* node, const ui_element_t& e);
// Alignment a (ref1 bits 0-3): 0 left edge at x - w/2, 1 centre, 2 right edge at x + w/2.
engine::Node* place_aligned(const ui_build_context& ctx, engine::Node* node, const ui_element_t& e, int a);
