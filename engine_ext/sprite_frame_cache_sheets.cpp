// The sprite-frame cache's sheet files, through the dictionary cache: a sheet's
// property list is parsed once while its dictionary stays cached, and a sheet
// is unloaded only when nothing but its own frames holds its texture.
#include "engine_ext/CCDictionaryCache.h"
#include "platform/engine/dictionary.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/plist_reader.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"

namespace engine {

namespace {

Dictionary* cached_sheet(const std::string& plist) {
  return CCDictionaryCache::sharedDictionaryCache()->dictionaryForKey(plist.c_str());
}

// The sheet's dictionary, parsed and cached when it is not cached yet; null when unreadable.
Dictionary* load_sheet(const std::string& plist) {
  if (Dictionary* dict = cached_sheet(plist)) return dict;
  Dictionary* parsed = read_plist_file(FileUtils::instance()->fullPathForFilename(plist));
  if (!parsed) return nullptr;
  CCDictionaryCache::sharedDictionaryCache()->addDictionary(plist.c_str(), parsed);
  Dictionary* kept = cached_sheet(plist);
  parsed->release();  // the parse's own reference; the cache holds the dictionary now
  return kept;
}

}  // namespace

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
  if (!texture) return;
  if (Dictionary* sheet = load_sheet(plist)) addSpriteFramesWithDictionary(sheet, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  Texture2D* texture = TextureCache::instance()->addImage(textureFile);
  if (texture) addSpriteFramesWithFile(plist, texture);
}

void SpriteFrameCache::preaddSpriteFramesWithFile(const std::string& plist) { load_sheet(plist); }

void SpriteFrameCache::preremoveSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  Dictionary* sheet = cached_sheet(plist);
  const Dictionary* frames = sheet ? sheet->dictionaryForKey("frames") : nullptr;
  const std::size_t n = frames ? frames->count() : 0;
  Texture2D* texture = TextureCache::instance()->addImage(textureFile);
  if (!texture || texture->retainCount() > n + 1) return;
  if (sheet) removeSpriteFramesFromDictionary(sheet);
  TextureCache::instance()->removeTextureForKey(textureFile);
}

}  // namespace engine
