#pragma once
// Loads and releases the texture sheets behind the armatures. A sheet's state
// is kept under its paths, which stay the same when a reload of the armature
// table renumbers the sheets.
#include <map>
#include <string>

class armature_resource_manager {
 public:
  enum : int { kUnknown = 0, kReleased = 2, kLoaded = 3 };

  // Makes sure the sheet of the armature is loaded; an id without a table
  // record does nothing. Returns 1.
  int loadArmature(int id);
  // Drops a loaded sheet's frames and texture when nothing but the frames holds
  // the texture: the sheet is released.
  void release_armature_texture(int id);
  // The state of the armature's sheet.
  int state(int id) const;

 private:
  static std::string key_of(int id);
  std::map<std::string, int> states_;
};
