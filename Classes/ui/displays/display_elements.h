#pragma once
// Template elements of the armature displays: type 17 an armature display,
// type 22 an animated button.
class ui_element_registry;
void register_display_elements(ui_element_registry& registry);
