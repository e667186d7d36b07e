/*
 * Does its work in destructors, so dropping the last reference to an object triggers it. One class
 * gives back a sheet or a single texture by name. The other removes a window handle, unless
 * cancel() has marked the object through the shared table of pending removals.
 */
#include "Classes/ui/templates/release_delegates.h"

#include <cstdio>

#include "engine_ext/window_functions.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"

CCResoureDelegate* CCResoureDelegate::create(const char* plist, const char* texture) {
  auto* d = new CCResoureDelegate();
  std::snprintf(d->plist_, sizeof d->plist_, "%s", plist ? plist : "");
  std::snprintf(d->texture_, sizeof d->texture_, "%s", texture ? texture : "");
  d->autorelease();
  return d;
}

CCResoureDelegate::~CCResoureDelegate() {
  if (!texture_[0]) return;
  if (plist_[0]) {
    engine::SpriteFrameCache::instance()->preremoveSpriteFramesWithFile(plist_, texture_);
    return;
  }
  engine::TextureCache* textures = engine::TextureCache::instance();
  engine::Texture2D* texture = textures->textureForKey(texture_);
  // A count of 1 is the cache's own reference; a texture that something else still holds stays
  // cached.
  if (texture && texture->retainCount() == 1) textures->removeTextureForKey(texture_);
}

std::multimap<int, CCRemoveMessageWndDelegate*>& CCRemoveMessageWndDelegate::pending() {
  static std::multimap<int, CCRemoveMessageWndDelegate*> all;
  return all;
}

CCRemoveMessageWndDelegate::CCRemoveMessageWndDelegate(int handle) : handle_(handle) {
  pending().emplace(handle, this);
}

CCRemoveMessageWndDelegate* CCRemoveMessageWndDelegate::create(int handle) {
  auto* d = new CCRemoveMessageWndDelegate(handle);
  d->autorelease();
  return d;
}

// Marks only the objects that exist now; one created later for the same handle acts as usual. The
// entries stay until their destructors take them out.
void CCRemoveMessageWndDelegate::cancel(int handle) {
  auto range = pending().equal_range(handle);
  for (auto it = range.first; it != range.second; ++it) it->second->cancelled_ = true;
}

CCRemoveMessageWndDelegate::~CCRemoveMessageWndDelegate() {
  auto range = pending().equal_range(handle_);
  for (auto it = range.first; it != range.second; ++it) {
    // Several objects can share a handle, so the pointer decides. The entry has to go, or a later
    // cancel() would write to a destroyed object.
    if (it->second == this) {
      pending().erase(it);
      break;
    }
  }
  if (!cancelled_) CCRemoveMessageWnd(handle_);
}
