/*
 * Tracks for each texture sheet whether its frames are loaded, and loads or gives them up by
 * armature id. The id leads through its record to a sheet, whose three file names form the key, so
 * armatures on one sheet share one state.
 */
#include "Classes/ui/displays/armature_resource_manager.h"

#include "Classes/data/global_config.h"
#include "Classes/ui/armature/ArmatureDataManager.h"
#include "message_queue/singleton.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"

namespace {

const plist_file_item* sheet_of(int id) {
  const global_config_t* config = singleton_t<global_config_t>::instance();
  const armature_item* item = config->get_armature_item(id);
  return item ? config->get_plist_file_item(static_cast<int>(item->sheet)) : nullptr;
}

bool texture_loaded(const plist_file_item* sheet) {
  return engine::TextureCache::instance()->textureForKey(sheet->pn) != nullptr;
}

}  // namespace

std::string armature_resource_manager::key_of(int id) {
  const plist_file_item* sheet = sheet_of(id);
  if (!sheet) return std::string();
  // For example, "a.png|a.plist|a.xml"; sheets that differ in any one name are tracked apart.
  return std::string(sheet->pn) + "|" + sheet->pl + "|" + sheet->xml;
}

int armature_resource_manager::loadArmature(int id) {
  const plist_file_item* sheet = sheet_of(id);
  if (!sheet) return 1;
  int& s = states_[key_of(id)];
  if (s == kLoaded) return 1;
  // A released sheet needs only its frames back, because its armature data was added on the first
  // load.
  bool frames = s == kReleased;
  if (s == kUnknown) {
    SPArmature::ArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(sheet->pn, sheet->pl,
                                                                                      sheet->xml);
    // A file decoded before (the store adds frames once per file) gets its frames again.
    frames = !texture_loaded(sheet);
  }
  if (frames) engine::SpriteFrameCache::instance()->addSpriteFramesWithFile(sheet->pl, sheet->pn);
  s = kLoaded;
  return 1;
}

void armature_resource_manager::release_armature_texture(int id) {
  const plist_file_item* sheet = sheet_of(id);
  if (!sheet) return;
  auto it = states_.find(key_of(id));
  if (it == states_.end() || it->second != kLoaded) return;
  // Figures still on screen keep the texture, and with it the frames.
  engine::SpriteFrameCache::instance()->preremoveSpriteFramesWithFile(sheet->pl, sheet->pn);
  // While the texture is still cached the state stays loaded, so a later release tries again and
  // loadArmature skips the sheet.
  if (!texture_loaded(sheet)) it->second = kReleased;
}

int armature_resource_manager::state(int id) const {
  // find adds no entry for a mere query. An id without a sheet gives an empty key, which
  // loadArmature never stores, so it reads as unknown.
  auto it = states_.find(key_of(id));
  return it == states_.end() ? kUnknown : it->second;
}
