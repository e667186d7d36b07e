#pragma once
// Makes the display of an armature id from the armature table: the class its
// type names, an idle cached display of a cacheable armature when there is
// one, with its texture sheet loaded first. Process-wide through
// singleton_t<armature_display_factory>.
#include "Classes/ui/displays/armature_cache_manager.h"
#include "Classes/ui/displays/armature_resource_manager.h"

class ArmatureDisplay;

class armature_display_factory {
 public:
  // Record types: 1 plain display, 2 non-player character, 3 simple role, any other a battle figure.
  enum : int { kPlain = 1, kNpc = 2, kSimpleRole = 3 };

  // Autoreleased (or held by the cache only); null for an id without a record
  // or an armature that cannot be built.
  ArmatureDisplay* createArmature(int id);
  void loadArmature(int id) { resources_.loadArmature(id); }
  void release_armature_texture(int id) { resources_.release_armature_texture(id); }
  void releaseArmature(int id) { cache_.releaseArmature(id); }
  // releaseArmature and release_armature_texture for every armature on every
  // sheet of that picture.
  void release_texture(const char* png);

  armature_cache_manager& cache() { return cache_; }
  armature_resource_manager& resources() { return resources_; }

 private:
  armature_cache_manager cache_;
  armature_resource_manager resources_;
};
