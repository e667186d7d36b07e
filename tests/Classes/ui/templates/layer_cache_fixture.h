#pragma once
// The layer cache lives as long as the process, and in the game nothing ever
// leaves it. Between tests a class's idle screens go, so that the next test
// builds new ones: with fresh state, and with a handle in the window registry
// that the next shell makes.
#include <typeindex>

#include "Classes/ui/templates/CCUITemplate.h"

namespace ui_test {

inline void forget_cached_screens(int template_id, std::type_index cls) {
  layer_cache_manager& cache = CCUITemplate::shareTemplate()->layer_cache();
  while (engine::Node* idle = cache.create(template_id, cls)) cache.forget(idle);
}

template <class... Screens>
void forget_cached_screens() {
  (forget_cached_screens(Screens::kTemplateId, typeid(Screens)), ...);
}

}  // namespace ui_test
