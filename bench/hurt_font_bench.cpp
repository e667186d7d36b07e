// A battle-like frame: 20 figures each showing 8 new damage numbers with their
// animations, then the frame stepped. The figures take their numbers from the
// idle-number cache; against the same with every number a new node.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <vector>

#include "Classes/ui/actions/CCHurtNumberAction.h"
#include "Classes/ui/actions/hurt_font.h"
#include "Classes/ui/displays/playerDisplay.h"
#include "message_queue/singleton.h"
#include "platform/engine/autorelease_pool.h"
#include "platform/engine/director.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/label_bmfont.h"
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"

namespace {

// Times two ways of showing 160 damage numbers per frame, 20 figures with 8 hits each. Both build
// a Battle first, which sets up the shared director with a scene and one layer, then add the
// numbers and step one frame per iteration. One goes through playerDisplay, the other creates
// labelled nodes itself and drops the oldest.
constexpr int kFigures = 20;
constexpr int kHits = 8;

struct Battle {
  Battle() {
    engine::Director* director = engine::Director::instance();
    auto* view = new engine::GLView();
    view->setFrameSize(960, 640);
    director->setOpenGLView(view);
    director->setFixedStep(1.0f / 30);
    engine::Scene* scene = engine::Scene::create();
    stage = engine::Layer::create();
    scene->addChild(stage);
    director->runWithScene(scene);
    // Runs the first frame here so that entering the scene stays out of the timed loop.
    director->mainLoop();
  }
  ~Battle() {
    engine::Director::instance()->purge();
    // Drained after the purge, so objects it leaves in the pool are gone before the next run sets
    // up its own scene.
    engine::AutoreleasePool::instance().drain();
  }
  static void frame() { engine::Director::instance()->mainLoop(); }
  engine::Layer* stage = nullptr;
};

void BM_NumbersFromTheCache(benchmark::State& state) {
  Battle battle;
  std::vector<playerDisplay*> figures;
  for (int i = 0; i < kFigures; ++i) {
    playerDisplay* figure = playerDisplay::create();
    figure->setPosition(float(40 * i), 100);
    battle.stage->addChild(figure);
    figures.push_back(figure);
  }
  int value = 0;
  for (auto _ : state) {
    for (playerDisplay* figure : figures) {
      // The value rises with each hit, so no two numbers in a run show the same text.
      for (int h = 0; h < kHits; ++h) figure->play_hurt(++value);
    }
    Battle::frame();
  }
  // The figures give up their numbers first, then the cache goes, both while the scene still
  // exists: Battle is destroyed only on return.
  for (playerDisplay* figure : figures) figure->clean_hurt_font();
  singleton_t<hurt_font_cache_t>::destroy();
}
BENCHMARK(BM_NumbersFromTheCache)->Unit(benchmark::kMicrosecond);

void BM_NumbersNewEachHit(benchmark::State& state) {
  Battle battle;
  std::vector<std::deque<engine::Node*>> shown(kFigures);
  int value = 0;
  char text[16];
  for (auto _ : state) {
    for (int f = 0; f < kFigures; ++f) {
      for (int h = 0; h < kHits; ++h) {
        // Caps each figure at 8 nodes. The first frame only fills the queue; from the second on,
        // each new hit removes one from the frame before.
        if (shown[std::size_t(f)].size() >= std::size_t(kHits)) {
          shown[std::size_t(f)].front()->removeFromParentAndCleanup(true);
          shown[std::size_t(f)].pop_front();
        }
        battle_normal_hurt_font_t* node = battle_normal_hurt_font_t::create();
        std::snprintf(text, sizeof text, "%d", ++value);
        node->getLabel()->setString(text);
        node->getLabel()->setScale(0.5f);
        node->setPosition(float(40 * f + h), 160);
        battle.stage->addChild(node, 3000);
        node->getLabel()->runAction(CCHurtNumberAction::create(1.0f, 0));
        shown[std::size_t(f)].push_back(node);
      }
    }
    Battle::frame();
  }
}
BENCHMARK(BM_NumbersNewEachHit)->Unit(benchmark::kMicrosecond);

}  // namespace
