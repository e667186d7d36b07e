/*
 * Loads armature files into name-keyed stores and remembers for each file what it brought, so that
 * it can be taken out again. addArmatureFileInfo registers the file, decodes it and then adds its
 * sprite frames; during decoding, current_ tells the decode methods which file they work for.
 * Armature effects come from a separate table and are keyed by configuration path, then armature
 * name. The manager is made on first use, and again if asked for after a shutdown.
 */
#include "Classes/ui/armature/ArmatureDataManager.h"

#include "Classes/data/config_reader.h"
#include "message_queue/thread_log.h"
#include "platform/engine/sprite_frame_cache.h"

namespace SPArmature {

namespace {

ArmatureDataManager* g_manager = nullptr;

// Takes out of store the entries that `brought` holds, where the store still
// holds the very object the file brought.
template <class T>
void remove_brought(RefDict<T>& store, const RefDict<T>& brought) {
  for (const auto& entry : brought) {
    // If another file's object has taken the name since, it must survive the removal of this file.
    if (store.get(entry.first) == entry.second) store.erase(entry.first);
  }
}

}  // namespace

ArmatureDataManager* ArmatureDataManager::sharedArmatureDataManager() {
  if (!g_manager) g_manager = new ArmatureDataManager();
  return g_manager;
}

void ArmatureDataManager::shutdown() {
  delete g_manager;
  g_manager = nullptr;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configFilePath) {
  // Only the configuration path counts: a second call with other image or plist paths returns true
  // without loading them.
  if (fileInfos_.contains(configFilePath)) return true;
  _ArmatureFileInfo* info = _ArmatureFileInfo::create(imagePath, plistPath, configFilePath);
  // Registered before decoding and taken out again on failure; otherwise the check above would
  // report an unread file as loaded.
  fileInfos_.set(configFilePath, info);
  if (!addDataFromXML(info)) {
    LOG_WARN("armature file %s cannot be read, nothing added", configFilePath.c_str());
    fileInfos_.erase(configFilePath);
    return false;
  }
  engine::SpriteFrameCache::instance()->addSpriteFramesWithFile(plistPath, imagePath);
  return true;
}

bool ArmatureDataManager::addDataFromXML(_ArmatureFileInfo* info) {
  config_xml xml;
  if (!xml.load(info->configFilePath, nullptr)) return false;
  addDataFromDocument(info, xml.root());
  return true;
}

void ArmatureDataManager::addDataFromDocument(_ArmatureFileInfo* info, const tinyxml2::XMLElement* root) {
  // Armatures are decoded first because decoding a movement takes the armature's data. current_ is
  // valid only during these three loops.
  current_ = info;
  for (const tinyxml2::XMLElement* e : children_named(child(root, "armatures"), "armature")) decodeArmature(e);
  for (const tinyxml2::XMLElement* e : children_named(child(root, "animations"), "animation")) decodeAnimation(e);
  for (const tinyxml2::XMLElement* e : children_named(child(root, "TextureAtlas"), "SubTexture")) decodeTexture(e);
  current_ = nullptr;
}

// Looks up the path by armature name, then the file info by path. The name's entry outlives a
// removed file, but the second lookup then gives null.
_ArmatureFileInfo* ArmatureDataManager::getArmatureFileInfo(const std::string& armatureName) const {
  auto it = armatureFiles_.find(armatureName);
  return it == armatureFiles_.end() ? nullptr : fileInfos_.get(it->second);
}

bool ArmatureDataManager::loadExtEffectData(const std::string& path) {
  config_xml xml;
  if (!xml.load(path, nullptr)) return false;
  // Cleared only once the new table has loaded, so a failed read keeps the old effects.
  effects_.clear();
  for (const tinyxml2::XMLElement* file : children_named(child(xml.root(), "effect"), "file")) {
    const char* config = attr_text(file, "xml");
    if (!config) continue;
    // Two file elements with the same path share one map, and a repeated armature name in it takes
    // the later entry.
    std::map<std::string, armature_effect>& armatures = effects_[config];
    for (const tinyxml2::XMLElement* a : children_named(file, "armature")) {
      armature_effect effect;
      // If either name cannot be copied whole, only this armature is skipped and the rest of the
      // table still loads.
      if (!xml.copy_whole_text(effect.aname, attr_text(a, "aname"), "armature effect aname") ||
          !xml.copy_whole_text(effect.bname, attr_text(a, "bname"), "armature effect bname")) {
        continue;
      }
      effect.all = attr_int(a, "all");
      effect.bl = attr_int(a, "bl");
      for (const tinyxml2::XMLElement* i : children_named(a, "item")) {
        effect.items.push_back({attr_int(i, "all"), attr_int(i, "bl")});
      }
      armatures[effect.aname] = effect;
    }
  }
  return true;
}

const armature_effect* ArmatureDataManager::getArmatureEffect(const std::string& configFilePath,
                                                              const std::string& armature) const {
  auto file = effects_.find(configFilePath);
  if (file == effects_.end()) return nullptr;
  auto entry = file->second.find(armature);
  // The pointer leads into the map, so it must not be kept across loadExtEffectData or removeAll.
  return entry == file->second.end() ? nullptr : &entry->second;
}

void ArmatureDataManager::removeArmatureFile(const std::string& configFilePath) {
  _ArmatureFileInfo* info = fileInfos_.get(configFilePath);
  if (!info) return;
  // The info's own lists say what to remove, so its entry is erased last. Effects for the path
  // stay.
  remove_brought(armatures_, info->armatures);
  remove_brought(animations_, info->animations);
  remove_brought(textures_, info->textures);
  fileInfos_.erase(configFilePath);
}

void ArmatureDataManager::removeAll() {
  armatures_.clear();
  animations_.clear();
  textures_.clear();
  fileInfos_.clear();
  effects_.clear();
}

void ArmatureDataManager::addTextureDataFromXML(const std::string& path) {
  config_xml xml;
  if (!xml.load(path, nullptr)) return;
  int walked = 0;
  for (const tinyxml2::XMLElement* e : children_named(child(xml.root(), "TextureAtlas"), "SubTexture")) {
    (void)e;
    // The count serves only the log line below.
    ++walked;
  }
  LOG_DEBUG("texture atlas %s: %d textures", path.c_str(), walked);
}

}  // namespace SPArmature
