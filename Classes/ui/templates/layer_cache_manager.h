#pragma once
// Built screens of cacheable templates, kept for reuse. Every cached layer
// carries one reference held by the cache; a layer is idle when that is its
// only one. Layers are keyed by template id and by the class that built them,
// so an idle layer goes back only to its own class (a plain sub-layer container
// and a screen of a shared template never mix).
#include <list>
#include <map>
#include <typeindex>
#include <utility>

namespace engine {
class Node;
}

class layer_cache_manager {
 public:
  ~layer_cache_manager();
  // Takes a reference and appends the layer under (template id, its class).
  void restoreLayer(int template_id, engine::Node* layer);
  // The first idle layer of the template and class, re-initialised when it is a
  // screen; null when none is idle.
  engine::Node* create(int template_id, std::type_index cls);
  // Drops the layer and the cache's reference (a screen whose initialiser failed).
  void forget(engine::Node* layer);
  std::size_t size(int template_id) const;

 private:
  std::map<std::pair<int, std::type_index>, std::list<engine::Node*>> layers_;
};
