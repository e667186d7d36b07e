// Adding a 200-frame sheet (data/sample/ui/items) to the sprite-frame cache:
// from the dictionary cache against a fresh parse of the property list.
#include <benchmark/benchmark.h>

#include <string>

#include "engine_ext/CCDictionaryCache.h"
#include "engine_ext/client_settings.h"
#include "platform/engine/autorelease_pool.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"

namespace {

void use_sample_data() {
  // The trailing slash is needed because the settings path below is made by plain concatenation.
  const std::string root = std::string(ZUB_SOURCE_DIR) + "/data/sample/";
  client_settings::instance().load(root + "settings.ini");
  engine::FileUtils::instance()->setAssetsRoot(root);
}

// Only the add is timed; the count check, the removal and the drain run while timing is paused.
// With keepDictionary the dictionary cache is left alone between iterations, so at most the first
// add of a run has to parse; without it every later add starts from an emptied cache.
void add_and_remove(benchmark::State& state, bool keepDictionary) {
  use_sample_data();
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::instance();
  for (auto _ : state) {
    frames->addSpriteFramesWithFile("ui/items.plist", "ui/items.png");
    state.PauseTiming();
    if (frames->count() != 200) state.SkipWithError("the sample sheet did not load");
    frames->removeSpriteFrames();
    if (!keepDictionary) CCDictionaryCache::sharedDictionaryCache()->removeAllDictionarys();
    engine::AutoreleasePool::instance().drain();
    state.ResumeTiming();
  }
  // The loop never empties the texture cache, so that is done here. Purging the dictionary cache
  // too makes the next run start with nothing parsed.
  engine::TextureCache::instance()->removeAllTextures();
  CCDictionaryCache::purgeSharedDictionaryCache();
}

void BM_SheetFromDictionaryCache(benchmark::State& state) { add_and_remove(state, true); }
BENCHMARK(BM_SheetFromDictionaryCache);

void BM_SheetFreshParse(benchmark::State& state) { add_and_remove(state, false); }
BENCHMARK(BM_SheetFreshParse);

}  // namespace
