#pragma once
// Template elements of the engine's own widgets: sprites, labels, menus and
// their items, nine-slice sprites and progress bars.
class ui_element_registry;
void register_basic_elements(ui_element_registry& registry);
