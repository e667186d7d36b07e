#pragma once
// The sprite-frame cache: every frame of every loaded sheet by name. A sheet is
// a property-list file whose "frames" dictionary holds one entry per frame
// ("frame" {{x,y},{w,h}}, "offset" {x,y}, "rotated", "sourceSize" {w,h}; format 1
// or 2 in "metadata"). The cache holds one reference to each frame. The loading
// and unloading of whole sheet files through the dictionary cache are the
// runtime's own operations (engine_ext/).
#include <map>
#include <string>

#include "platform/engine/object.h"

namespace engine {

class Dictionary;
class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
 public:
  static SpriteFrameCache* instance();
  // Forgets every frame.
  static void purge();

  // The frames described by a sheet's dictionary, on the texture; a frame name
  // already present keeps its first frame. False when the dictionary is no sheet.
  bool addSpriteFramesWithDictionary(const Dictionary* sheet, Texture2D* texture);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null when there is no frame of that name.
  SpriteFrame* spriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  // Removes the frames that the sheet's dictionary names.
  void removeSpriteFramesFromDictionary(const Dictionary* sheet);
  // Removes the frames held by nothing but the cache.
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();
  std::size_t count() const { return frames_.size(); }

  // Sheet files, through the dictionary cache: parsed once while the dictionary
  // stays cached, however often their frames are added and removed.
  void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
  // The texture is loaded (or found) in the texture cache; nothing happens when that fails.
  void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  // Parses and caches the sheet's dictionary only.
  void preaddSpriteFramesWithFile(const std::string& plist);
  // Removes the sheet's frames and its texture when nothing but those frames and
  // the texture cache holds the texture; otherwise leaves both for a later try.
  void preremoveSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);

 private:
  SpriteFrameCache() = default;
  std::map<std::string, SpriteFrame*> frames_;
};

}  // namespace engine
