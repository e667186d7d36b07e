#pragma once
// Textures and the texture cache. A headless texture knows only its image's
// size, read from the real file (PNG or JPEG). The synchronous load reads the file
// through the system's image reader, which deciphers enciphered PNG heads.
#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "platform/engine/geometry.h"
#include "platform/engine/object.h"

namespace engine {

class Texture2D : public Object {
 public:
  Texture2D(std::string path, int wide, int high) : path_(std::move(path)), wide_(wide), high_(high) {}
  int getPixelsWide() const { return wide_; }
  int getPixelsHigh() const { return high_; }
  // The size in points: pixels over the director's content scale factor.
  Size getContentSize() const;
  const std::string& getPath() const { return path_; }

 private:
  std::string path_;
  int wide_;
  int high_;
};

// The width and height of a PNG image from its header; false for anything
// that is not a PNG image with a well-formed header chunk.
bool read_png_size(const unsigned char* data, std::size_t n, int* wide, int* high);
// The width and height of a JPEG image from its frame header (the first
// start-of-frame segment); false for anything that is not a JPEG image whose
// segments up to that header lie whole in the data.
bool read_jpeg_size(const unsigned char* data, std::size_t n, int* wide, int* high);

class TextureCache {
 public:
  static TextureCache* instance();

  // The texture of the file (found through the search paths), loaded now and
  // kept under its full path; null when the file cannot be read or is no image.
  Texture2D* addImage(const std::string& file);
  Texture2D* textureForKey(const std::string& file) const;
  void removeTextureForKey(const std::string& file);
  // Drops every texture that nothing but the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  // One log line per texture (key, references, size in pixels), then the count.
  void dumpCachedTextureInfo() const;
  std::size_t count() const { return textures_.size(); }

 private:
  std::map<std::string, Texture2D*> textures_;  // each holds one reference
};

}  // namespace engine
