/*
 * Keeps built layers in lists by template id and class, and hands out one that nobody else holds.
 * A layer stays in its list while it is in use, so nothing has to be called to give it back:
 * dropping the other references makes it idle again.
 */
#include "Classes/ui/templates/layer_cache_manager.h"

#include "Classes/ui/templates/CCUILayer.h"

layer_cache_manager::~layer_cache_manager() {
  for (auto& entry : layers_) {
    for (engine::Node* layer : entry.second) layer->release();
  }
}

void layer_cache_manager::restoreLayer(int template_id, engine::Node* layer) {
  layer->retain();
  // typeid of the dereferenced pointer gives the run-time class, which create() must be asked for
  // exactly; a base class does not match.
  layers_[{template_id, std::type_index(typeid(*layer))}].push_back(layer);
}

engine::Node* layer_cache_manager::create(int template_id, std::type_index cls) {
  auto hit = layers_.find({template_id, cls});
  if (hit == layers_.end()) return nullptr;
  for (engine::Node* layer : hit->second) {
    if (layer->retainCount() != 1) continue;
    if (auto* screen = dynamic_cast<CCUILayer*>(layer)) screen->reInit();
    return layer;
  }
  return nullptr;
}

void layer_cache_manager::forget(engine::Node* layer) {
  for (auto& entry : layers_) {
    for (auto it = entry.second.begin(); it != entry.second.end(); ++it) {
      if (*it != layer) continue;
      entry.second.erase(it);
      layer->release();
      return;
    }
  }
}

std::size_t layer_cache_manager::size(int template_id) const {
  std::size_t n = 0;
  for (const auto& entry : layers_) {
    if (entry.first.first == template_id) n += entry.second.size();
  }
  return n;
}
