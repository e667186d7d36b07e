// The element table as the toolkit's modules fill it.
#include "Classes/ui/templates/sub_layer_elements.h"
#include "Classes/ui/templates/ui_element_registry.h"
#include "Classes/ui/text/rich_text_elements.h"
#include "Classes/ui/widgets/basic_elements.h"
#include "Classes/ui/widgets/button_elements.h"

// Passes the same registry to one module after another; a module whose elements are to join the
// table needs its own call here.
void register_toolkit_elements(ui_element_registry& registry) {
  register_sub_layer_elements(registry);
  register_basic_elements(registry);
  register_button_elements(registry);
  register_rich_text_elements(registry);
}
