/*
 * Finds factories by number; the returned pointers aim into the maps and survive later insertions
 * of other numbers.
 */
#include "Classes/ui/templates/ui_element_registry.h"

const ui_element_factory* ui_element_registry::element(int type) const {
  auto hit = elements_.find(type);
  return hit == elements_.end() ? nullptr : &hit->second;
}

const ui_container_factory* ui_element_registry::container(int kind) const {
  auto hit = containers_.find(kind);
  return hit == containers_.end() ? nullptr : &hit->second;
}
