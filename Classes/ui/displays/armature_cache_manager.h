#pragma once
// Idle displays of cacheable armatures, by armature id after the alias rule.
// Each listed display holds one reference of the cache; it is idle when that
// is its only one.
#include <map>
#include <typeinfo>
#include <vector>

class ArmatureDisplay;

class armature_cache_manager {
 public:
  struct display_cache_info {
    int last_use = 0;  // seconds of the frame clock
    std::vector<ArmatureDisplay*> displays;
  };

  ~armature_cache_manager();
  // The first idle display of r whose class is `kind` (any class when null), or null.
  ArmatureDisplay* loadArmature(int r, const std::type_info* kind = nullptr);
  // Retains the display and lists it under r, stamping the last use.
  void restoreArmature(int r, ArmatureDisplay* display);
  // Lets go of every idle display of the id (after the alias rule); displays in use stay.
  void releaseArmature(int id);
  int getArmatureleastUsedt(int id) const;
  // The alias of the id's table record, or the id itself.
  static int getRealArmatureId(int id);
  std::size_t listed(int r) const;

 private:
  static bool idle(const ArmatureDisplay* display);
  std::map<int, display_cache_info> entries_;
};
