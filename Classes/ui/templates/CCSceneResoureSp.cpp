/*
 * Finds sprite frames by name and loads a sheet only when a lookup misses the frame cache. The
 * list filled by add drives both directions: lookups load from it, and clean unloads what it names
 * without shortening it. The free functions at the end work on the one shared registry.
 */
#include "Classes/ui/templates/CCSceneResoureSp.h"

#include <cstdio>

#include "engine_ext/CCDictionaryCache.h"
#include "message_queue/singleton.h"
#include "platform/engine/dictionary.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"

namespace {

bool sheet_lists(const char* plist, const char* name) {
  engine::Dictionary* sheet = CCDictionaryCache::sharedDictionaryCache()->dictionaryForKey(plist);
  if (!sheet) return false;
  engine::Dictionary* frames = sheet->dictionaryForKey("frames");
  return frames && frames->objectForKey(name);
}

}  // namespace

void CCSceneResoureSp::add(const char* plist, const char* texture) {
  if (!plist || !texture) return;
  // This check has to come before the preadd, which caches the description; after it, the sheet
  // would look registered already and never be recorded.
  if (CCDictionaryCache::sharedDictionaryCache()->dictionaryForKey(plist)) return;
  engine::SpriteFrameCache::instance()->preaddSpriteFramesWithFile(plist);
  sheet s;
  std::snprintf(s.texture, sizeof s.texture, "%s", texture);
  std::snprintf(s.plist, sizeof s.plist, "%s", plist);
  sheets_.push_back(s);
}

engine::SpriteFrame* CCSceneResoureSp::spriteFrameByName(const char* name) {
  if (!name || !*name) return nullptr;
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::instance();
  if (engine::SpriteFrame* frame = frames->spriteFrameByName(name)) return frame;
  for (const sheet& s : sheets_) {
    if (!sheet_lists(s.plist, name)) continue;
    frames->addSpriteFramesWithFile(s.plist, s.texture);
    // The search ends at the first sheet that lists the name, even if its load yields no frame;
    // later sheets are not tried.
    return frames->spriteFrameByName(name);
  }
  return nullptr;
}

void CCSceneResoureSp::clean() {
  for (const sheet& s : sheets_) {
    if (!engine::TextureCache::instance()->textureForKey(s.texture)) continue;
    engine::SpriteFrameCache::instance()->preremoveSpriteFramesWithFile(s.plist, s.texture);
  }
}

engine::SpriteFrame* ui_sprite_frame(const char* name) {
  return singleton_t<CCSceneResoureSp>::instance()->spriteFrameByName(name);
}

void show_ui_frame(engine::Sprite* sprite, const char* name) {
  if (!sprite) return;
  if (engine::SpriteFrame* frame = ui_sprite_frame(name)) sprite->setDisplayFrame(frame);
}
