#pragma once
// The template element of the rich-text label.
class ui_element_registry;
void register_rich_text_elements(ui_element_registry& registry);
