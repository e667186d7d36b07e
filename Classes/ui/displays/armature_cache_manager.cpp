/*
 * Reuses displays with the reference count as the in-use mark: a listed display is free once only
 * the cache's reference remains. restoreArmature lists a display, loadArmature hands out a free
 * one but leaves it listed, and releaseArmature drops the free ones. The first two expect an id
 * already resolved by getRealArmatureId; releaseArmature resolves it itself.
 */
#include "Classes/ui/displays/armature_cache_manager.h"

#include <typeinfo>

#include "Classes/data/global_config.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"

armature_cache_manager::~armature_cache_manager() {
  for (auto& entry : entries_) {
    for (ArmatureDisplay* d : entry.second.displays) d->release();
  }
}

bool armature_cache_manager::idle(const ArmatureDisplay* display) { return display->retainCount() == 1; }

ArmatureDisplay* armature_cache_manager::loadArmature(int r, const std::type_info* kind) {
  auto it = entries_.find(r);
  if (it == entries_.end()) return nullptr;
  for (ArmatureDisplay* d : it->second.displays) {
    // No reference is added, so the caller must retain the display before another request can find
    // it idle. The class must match exactly; a derived class does not count.
    if (idle(d) && (!kind || typeid(*d) == *kind)) return d;
  }
  return nullptr;
}

void armature_cache_manager::restoreArmature(int r, ArmatureDisplay* display) {
  if (!display) return;
  // List a display only once: a second listing adds a second reference, and its count could then
  // never read as idle.
  display->retain();
  display_cache_info& info = entries_[r];
  info.displays.push_back(display);
  info.last_use = static_cast<int>(get_cache_time().tv_sec);
}

void armature_cache_manager::releaseArmature(int id) {
  auto it = entries_.find(getRealArmatureId(id));
  if (it == entries_.end()) return;
  std::vector<ArmatureDisplay*>& list = it->second.displays;
  std::vector<ArmatureDisplay*> kept;
  for (ArmatureDisplay* d : list) {
    if (idle(d)) {
      d->release();
    } else {
      kept.push_back(d);
    }
  }
  list.swap(kept);
}

int armature_cache_manager::getArmatureleastUsedt(int id) const {
  auto it = entries_.find(getRealArmatureId(id));
  return it == entries_.end() ? 0 : it->second.last_use;
}

int armature_cache_manager::getRealArmatureId(int id) {
  const armature_item* item = singleton_t<global_config_t>::instance()->get_armature_item(id);
  return item && item->alias != 0 ? item->alias : id;
}

std::size_t armature_cache_manager::listed(int r) const {
  auto it = entries_.find(r);
  return it == entries_.end() ? 0 : it->second.displays.size();
}
