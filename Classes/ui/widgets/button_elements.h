#pragma once
// Template elements of the buttons and the item icon.
class ui_element_registry;
void register_button_elements(ui_element_registry& registry);
