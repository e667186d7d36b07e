#pragma once
// Template elements of the widgets: tab and check groups (and their
// containers), text menu items, lists, pagers, edit boxes and the coloured and
// outlined bitmap labels.
class ui_element_registry;
void register_widget_elements(ui_element_registry& registry);
