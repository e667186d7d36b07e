// Random bytes as a property list, taken once as they are and once with each
// byte below the token count standing for a piece of sheet markup (so that
// the reader meets nested, broken and well-formed sheets, not only bytes that
// are no XML). The reader refuses or returns one dictionary without crashing,
// overrunning or leaking, and a sheet's frames added on a texture and removed
// again leave the frame cache empty and the texture with its own reference only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/autorelease_pool.h"
#include "platform/engine/dictionary.h"
#include "platform/engine/plist_reader.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"

namespace {

const char* const kTokens[] = {
    "<plist>", "</plist>", "<dict>", "</dict>", "<key>", "</key>", "<array>", "</array>", "<string>",
    "</string>", "<integer>", "</integer>", "<true/>", "<false/>", "<real>1.5</real>", "frames", "frame",
    "offset", "sourceSize", "rotated", "metadata", "format", "2", "{{0,0},{8,8}}", "{1,-1}", "{8,8}", "{",
    "}", ",", "-", "a.png", "<string/>", "<!-- -->", "&amp;", "&#x10FFFF;", "<dict/>",
};
constexpr std::size_t kTokenCount = sizeof kTokens / sizeof kTokens[0];

void check(bool ok) {
  if (!ok) std::abort();
}

std::string with_tokens(const uint8_t* data, size_t size) {
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] < kTokenCount) {
      text += kTokens[data[i]];
    } else {
      text += char(data[i]);
    }
  }
  return text;
}

void run(const char* text, size_t size) {
  engine::Dictionary* sheet = engine::parse_plist(text, size);
  if (!sheet) return;
  check(sheet->retainCount() == 1);
  auto* texture = new engine::Texture2D("fuzz.png", 64, 64);
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::instance();
  frames->addSpriteFramesWithDictionary(sheet, texture);
  frames->removeSpriteFramesFromDictionary(sheet);
  engine::AutoreleasePool::instance().drain();
  check(frames->count() == 0);
  check(texture->retainCount() == 1);
  texture->release();
  sheet->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  run(reinterpret_cast<const char*>(data), size);
  const std::string tokens = with_tokens(data, size);
  run(tokens.data(), tokens.size());
  return 0;
}
