// Building the largest sample screen (template 9001 of data/sample/ui/ui_default.xml,
// every element type of the builder) from its template, against handing the
// same screen out of the layer cache.
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/data/global_config.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUILayer.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "message_queue/singleton.h"
#include "platform/engine/autorelease_pool.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/gl_view.h"

namespace {

constexpr int kLargest = 9001;

void use_sample_screens() {
  // The root is set first because the file names given below are relative to it.
  engine::FileUtils::instance()->setAssetsRoot(std::string(ZUB_SOURCE_DIR) + "/data/sample/");
  engine::Director* director = engine::Director::instance();
  // The library may enter a benchmark function several times, and both benchmarks run this setup,
  // so a view is made only when the director has none.
  if (!director->getOpenGLView()) {
    auto* view = new engine::GLView();
    view->setFrameSize(960, 640);
    director->setOpenGLView(view);
  }
  singleton_t<global_config_t>::instance()->load_string_table("string_table.xml", false);
  CCUITemplate::shareTemplate()->addTemplate("ui/ui_default.xml");
  singleton_t<CCSceneResoureSp>::instance()->add("ui/tmpl_a.plist", "ui/tmpl_a.png");
  singleton_t<CCSceneResoureSp>::instance()->add("ui/tmpl_b.plist", "ui/tmpl_b.png");
}

// A new screen built from its template, as create_ui_screen builds one on a cache miss.
CCUILayer* build_screen() {
  // The caller owns the reference that new gives and has to release it.
  auto* screen = new CCUILayer(kLargest);
  screen->init();
  return screen;
}

// Times construction and init only. Tearing the screen down is paused out of the measurement.
void BM_ScreenFromTemplate(benchmark::State& state) {
  use_sample_screens();
  for (auto _ : state) {
    CCUILayer* screen = build_screen();
    benchmark::DoNotOptimize(screen);
    state.PauseTiming();
    screen->release();
    // No frame loop runs here to empty the pool, so without this drain the objects autoreleased by
    // a build would pile up over the iterations.
    engine::AutoreleasePool::instance().drain();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ScreenFromTemplate);

void BM_ScreenFromLayerCache(benchmark::State& state) {
  use_sample_screens();
  CCUITemplate* templates = CCUITemplate::shareTemplate();
  // The cache is filled before the timed loop, so no iteration pays for a build. When an earlier
  // run has already left the screen there, the build is skipped.
  if (!templates->create_from_cache(kLargest)) {
    CCUILayer* built = build_screen();
    templates->layer_cache().restoreLayer(kLargest, built);
    // Drops the reference from build_screen; the loop below asks the cache and never uses this
    // pointer again.
    built->release();
  }
  for (auto _ : state) {
    engine::Node* screen = templates->create_from_cache(kLargest);
    if (!screen) state.SkipWithError("the cache did not hand the screen out");
    benchmark::DoNotOptimize(screen);
  }
}
BENCHMARK(BM_ScreenFromLayerCache);

}  // namespace
