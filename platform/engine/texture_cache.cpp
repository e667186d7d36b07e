/*
 * Finds the pixel size of PNG and JPEG images from their leading bytes and keeps one texture per
 * resolved path. addImage resolves the name, looks in the map, and only on a miss reads the file
 * and tries the PNG reader, then the JPEG reader. The map owns one reference to each texture,
 * which the removal methods release; callers receive borrowed pointers.
 */
#include "platform/engine/texture_cache.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine_ext/image_head.h"
#include "platform/android/system_log.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"

namespace engine {

namespace {

// Each byte is widened before its shift, since a first byte of 0x80 or more would not fit a signed
// int shifted by 24. The bytes 00 00 01 2C give 300.
uint32_t be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Signature, then the header chunk: length 13, type "IHDR", width, height.
constexpr std::size_t kIhdrEnd = 8 + 4 + 4 + 8;
// Sides up to 2^24 fit an int and are exact as a float, so the later conversions lose nothing.
constexpr uint32_t kMaxSide = 1u << 24;

}  // namespace

Size Texture2D::getContentSize() const {
  // Worked out on each call, so it follows the current factor: 2048 pixels at factor 2 are 1024
  // points.
  const float scale = Director::instance()->getContentScaleFactor();
  return Size(wide_ / scale, high_ / scale);
}

bool read_png_size(const unsigned char* data, std::size_t n, int* wide, int* high) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The length test comes before the reads, which reach up to data[23].
  if (!data || n < kIhdrEnd || std::memcmp(data, kSignature, 8) != 0) return false;
  if (be32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  const uint32_t w = be32(data + 16);
  const uint32_t h = be32(data + 20);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
  *wide = int(w);
  *high = int(h);
  return true;
}

bool read_jpeg_size(const unsigned char* data, std::size_t n, int* wide, int* high) {
  if (!data || n < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  // Starts after the two-byte start marker. The loop condition guarantees that a marker and its
  // length field can be read.
  std::size_t p = 2;
  while (p + 4 <= n) {
    if (data[p] != 0xFF) return false;
    const unsigned char marker = data[p + 1];
    if (marker == 0xFF) {  // fill byte before a marker
      ++p;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      p += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame header
    // The length counts its own two bytes but not the marker, so a segment at 2 with length 16 is
    // followed by one at 20.
    const std::size_t length = std::size_t(data[p + 2]) << 8 | data[p + 3];
    if (length < 2 || p + 2 + length > n) return false;
    // C4, C8 and CC lie within the range of the frame markers but do not start a frame.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // length, precision, height, width
      if (length < 7) return false;
      // The minimum length of 7 covers everything up to data[p + 8]; height is stored before
      // width.
      const int h = int(data[p + 5]) << 8 | data[p + 6];
      const int w = int(data[p + 7]) << 8 | data[p + 8];
      if (w == 0 || h == 0) return false;
      *wide = w;
      *high = h;
      return true;
    }
    p += 2 + length;
  }
  return false;
}

TextureCache* TextureCache::instance() {
  static TextureCache* cache = new TextureCache();
  return cache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
  // The full path is the key, so different names that resolve to the same file share one texture.
  const std::string path = FileUtils::instance()->fullPathForFilename(file);
  auto hit = textures_.find(path);
  if (hit != textures_.end()) return hit->second;
  std::vector<unsigned char> image;
  // Failures are not remembered; the next call for the file tries again.
  if (!read_image_file(path, image)) return nullptr;
  int wide = 0, high = 0;
  if (!read_png_size(image.data(), image.size(), &wide, &high) &&
      !read_jpeg_size(image.data(), image.size(), &wide, &high)) {
    system_log(LOG_PRIO_ERROR, "texture", "%s is not an image the engine can load", path.c_str());
    return nullptr;
  }
  // The reference from construction becomes the cache's own, so there is no retain here.
  auto* texture = new Texture2D(path, wide, high);
  textures_[path] = texture;
  return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& file) const {
  auto hit = textures_.find(FileUtils::instance()->fullPathForFilename(file));
  return hit == textures_.end() ? nullptr : hit->second;
}

// A texture still held elsewhere, by a sprite frame for example, lives on after this, and a later
// addImage of the file makes a second object.
void TextureCache::removeTextureForKey(const std::string& file) {
  auto hit = textures_.find(FileUtils::instance()->fullPathForFilename(file));
  if (hit == textures_.end()) return;
  hit->second->release();
  textures_.erase(hit);
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->retainCount() == 1) {
      it->second->release();
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::dumpCachedTextureInfo() const {
  for (const auto& entry : textures_) {
    const Texture2D* t = entry.second;
    system_log(LOG_PRIO_DEBUG, "texture", "\"%s\" rc=%u %dx%d", entry.first.c_str(), t->retainCount(),
               t->getPixelsWide(), t->getPixelsHigh());
  }
  system_log(LOG_PRIO_DEBUG, "texture", "%zu textures", textures_.size());
}

void TextureCache::removeAllTextures() {
  for (auto& entry : textures_) entry.second->release();
  textures_.clear();
}

}  // namespace engine
