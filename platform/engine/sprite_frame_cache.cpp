/*
 * Builds SpriteFrame objects from a sheet's dictionary and keeps them in a map by name. Each
 * entry's text values are parsed strictly, its rectangle is checked against the texture, and the
 * resulting frame goes through addSpriteFrame, which takes the cache's reference. The removal
 * methods take the entry out and give that reference back. A malformed entry is logged and skipped
 * on its own, while a wrong format or a null texture refuses the whole sheet.
 */
#include "platform/engine/sprite_frame_cache.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/android/system_log.h"
#include "platform/engine/dictionary.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/texture_cache.h"

namespace engine {

namespace {

// "{a,b}" and "{{a,b},{c,d}}" with optional blanks; false for anything else.
bool parse_numbers(const std::string& text, int count, float* out) {
  // The cursor p moves through the text once. With count 4, "{{2,3},{40,50}}" fills out[0..1] from
  // the first pair and out[2..3] from the second; with count 2 there is one pair and no outer
  // brace. A failure may leave out partly written, so callers parse into a local array.
  const char* p = text.c_str();
  auto skip = [&p] {
    while (*p == ' ' || *p == '\t') ++p;
  };
  auto expect = [&p, &skip](char c) {
    skip();
    if (*p != c) return false;
    ++p;
    return true;
  };
  const bool nested = count == 4;
  if (nested && !expect('{')) return false;
  for (int pair = 0; pair < count / 2; ++pair) {
    if (pair > 0 && !expect(',')) return false;
    if (!expect('{')) return false;
    for (int i = 0; i < 2; ++i) {
      if (i > 0 && !expect(',')) return false;
      skip();
      char* end = nullptr;
      const float v = std::strtof(p, &end);
      // strtof leaves end at p when it finds no number, and it accepts "inf" and "nan", so both
      // tests are needed.
      if (end == p || !std::isfinite(v)) return false;
      out[pair * 2 + i] = v;
      p = end;
    }
    if (!expect('}')) return false;
  }
  if (nested && !expect('}')) return false;
  skip();
  return *p == '\0';
}

bool read_point(const Dictionary* d, const char* key, Point* out) {
  const String* s = d->valueForKey(key);
  float v[2];
  if (!s || !parse_numbers(s->getString(), 2, v)) return false;
  *out = Point(v[0], v[1]);
  return true;
}

bool read_rect(const Dictionary* d, const char* key, Rect* out) {
  const String* s = d->valueForKey(key);
  float v[4];
  // A negative width or height fails here; a negative origin passes and is caught later by
  // inside().
  if (!s || !parse_numbers(s->getString(), 4, v) || v[2] < 0 || v[3] < 0) return false;
  *out = Rect(v[0], v[1], v[2], v[3]);
  return true;
}

// Whether the frame's rectangle (stored unrotated) lies inside the texture.
bool inside(const Rect& rect, bool rotated, const Texture2D* texture) {
  const Size size = texture->getContentSize();
  // A rotated frame covers its height across and its width upward: a 40 by 20 rectangle at (100,
  // 0) spans x 100 to 120 and y 0 to 40.
  const float w = rotated ? rect.size.height : rect.size.width;
  const float h = rotated ? rect.size.width : rect.size.height;
  return rect.origin.x >= 0 && rect.origin.y >= 0 && rect.origin.x + w <= size.width &&
         rect.origin.y + h <= size.height;
}

bool read_true(const Dictionary* d, const char* key) {
  const String* s = d->valueForKey(key);
  return s && s->getString() == "true";
}

// The sheet's format: 1 and 2 are read (1 has no rotation); 0 without metadata.
int sheet_format(const Dictionary* sheet) {
  const Dictionary* meta = sheet->dictionaryForKey("metadata");
  const String* format = meta ? meta->valueForKey("format") : nullptr;
  return format ? std::atoi(format->getCString()) : 0;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::instance() {
  static SpriteFrameCache* cache = new SpriteFrameCache();
  return cache;
}

void SpriteFrameCache::purge() { instance()->removeSpriteFrames(); }

bool SpriteFrameCache::addSpriteFramesWithDictionary(const Dictionary* sheet, Texture2D* texture) {
  const Dictionary* frames = sheet ? sheet->dictionaryForKey("frames") : nullptr;
  const int format = sheet ? sheet_format(sheet) : 0;
  if (!frames || !texture || (format != 1 && format != 2)) {
    system_log(LOG_PRIO_ERROR, "sprite", "not a sprite sheet of format 1 or 2 (format %d)", format);
    return false;
  }
  for (const auto& entry : frames->elements()) {
    const std::string& name = entry.first;
    // Tested before parsing, so a repeated name costs nothing and is not logged. addSpriteFrame by
    // itself would replace the earlier frame.
    if (frames_.count(name)) continue;
    const auto* d = dynamic_cast<const Dictionary*>(entry.second->getObject());
    Rect rect;
    Point offset;
    Point source;
    if (!d || !read_rect(d, "frame", &rect) || !read_point(d, "offset", &offset) ||
        !read_point(d, "sourceSize", &source)) {
      system_log(LOG_PRIO_WARN, "sprite", "frame %s is malformed and left out", name.c_str());
      continue;
    }
    // In format 1 a "rotated" key is ignored.
    const bool rotated = format == 2 && read_true(d, "rotated");
    if (!inside(rect, rotated, texture)) {
      system_log(LOG_PRIO_WARN, "sprite", "frame %s lies outside its texture and is left out", name.c_str());
      continue;
    }
    SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, Size(source.x, source.y));
    addSpriteFrame(frame, name);
  }
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  // Retained before the old entry is released: when the same frame is stored again under its name,
  // the release could otherwise destroy it.
  frame->retain();
  frame->setName(name);
  auto it = frames_.find(name);
  if (it != frames_.end()) {
    it->second->release();
    it->second = frame;
    return;
  }
  frames_.emplace(name, frame);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  // The pointer is borrowed; a caller that keeps it past a removal must retain it.
  return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto it = frames_.find(name);
  if (it == frames_.end()) return;
  SpriteFrame* frame = it->second;
  frames_.erase(it);
  frame->release();
}

void SpriteFrameCache::removeSpriteFramesFromDictionary(const Dictionary* sheet) {
  const Dictionary* frames = sheet ? sheet->dictionaryForKey("frames") : nullptr;
  if (!frames) return;
  for (const auto& entry : frames->elements()) removeSpriteFrameByName(entry.first);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  // Names are gathered first because removal erases from the map that the loop walks. A count of 1
  // means that only the cache's own reference is left.
  std::vector<std::string> unused;
  for (const auto& entry : frames_) {
    if (entry.second->retainCount() == 1) unused.push_back(entry.first);
  }
  for (const std::string& name : unused) removeSpriteFrameByName(name);
}

void SpriteFrameCache::removeSpriteFrames() {
  std::map<std::string, SpriteFrame*> frames;
  // The member map is emptied before the first release, so code run by a frame's destruction finds
  // no entry for a dying frame.
  frames.swap(frames_);
  for (auto& entry : frames) entry.second->release();
}

}  // namespace engine
