#pragma once
// The template builder's table: for each element type the factory that builds
// it, and for each container kind the factory of an empty container. The
// modules that own the widgets fill it (ui_toolkit_elements.cpp); a type or a
// kind nobody registered builds nothing.
#include <functional>
#include <map>

#include "Classes/ui/templates/ui_template_records.h"

namespace engine {
class Node;
}

// What an element is built into.
struct ui_build_context {
  int template_id;
  engine::Node* container;
  bool in_menu;  // the container is an engine menu
};

// Builds the element, adds it to the container and returns the node that takes
// the element id as its window id; null when nothing was added.
using ui_element_factory = std::function<engine::Node*(const ui_build_context&, const ui_element_t&)>;
// An empty container (autoreleased), or null.
using ui_container_factory = std::function<engine::Node*()>;

class ui_element_registry {
 public:
  void set_element(int type, ui_element_factory factory) { elements_[type] = std::move(factory); }
  void set_container(int kind, ui_container_factory factory) { containers_[kind] = std::move(factory); }
  // Null when the type or kind has no factory.
  const ui_element_factory* element(int type) const;
  const ui_container_factory* container(int kind) const;

 private:
  std::map<int, ui_element_factory> elements_;
  std::map<int, ui_container_factory> containers_;
};

// Fills the table with every element type and container kind the toolkit has.
void register_toolkit_elements(ui_element_registry& registry);
