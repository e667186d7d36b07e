// One whole frame of the battle scene in its steady state, 50 roles fighting
// with their bullets: the HUD, the simulation and the stage layer with the
// headless displays (their animations, the actions and the visit of the
// tree on the director's frame). The scene's three parts are called here in
// the scene's own order, so that the simulation's time in the same frames is
// measured beside the whole. Reported: the frame and the simulation, each in
// microseconds and as a share of the 33.3 ms a frame has.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <string>

#include "Classes/battle/BattleLayer2.h"
#include "Classes/battle/BattlePlayerLayer2.h"
#include "Classes/battle/BattleUILayer2.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "bench/battle_fighters.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/gl_view.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_frame_cache.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr double kFrameSeconds = 1.0 / 30;
constexpr int kStage = 101;

// The director on a 960x640 view at a fixed step, the sample data, and the
// battle scene of the stage entered as the loading scene hands it over.
BattleLayer2* enter_battle() {
  engine::Director* director = engine::Director::instance();
  auto* view = new engine::GLView();
  view->setFrameSize(960, 640);
  director->setOpenGLView(view);
  director->setFixedStep(kFrame);
  director->setAnimationInterval(kFrameSeconds);
  char writable[] = "/tmp/zub-bench-XXXXXX";
  engine::FileUtils* files = engine::FileUtils::instance();
  files->setAssetsRoot(std::string(ZUB_SOURCE_DIR) + "/data/sample/");
  files->setWritablePath(mkdtemp(writable) ? writable : "/tmp");
  global_config_t* config = singleton_t<global_config_t>::instance();
  config->init("etc/");
  config->reload();
  config->load_armature_table("armature_table.xml");
  config_::get().reload();
  CCUITemplate::shareTemplate()->addTemplate("ui/ui_default.xml");
  CCUITemplate::shareTemplate()->addTemplate("ui/ui_boxes.xml");
  singleton_t<CCSceneResoureSp>::instance()->add("ui/displays.plist", "ui/displays.png");
  engine::SpriteFrameCache::instance()->addSpriteFramesWithFile("ui/ui_zhandou.plist", "ui/ui_zhandou.png");
  engine::SpriteFrameCache::instance()->addSpriteFramesWithFile("item/boss_head_small.plist",
                                                                "item/boss_head_small.png");
  player_doc* d = singleton_t<player_doc>::instance();
  d->data.own.kernel.uid = 7001;
  d->battle_type = 0;
  d->next_map = kStage;
  config->load_game_map(kStage);
  engine::Scene* scene = BattleLayer2::scene();
  auto* battle = dynamic_cast<BattleLayer2*>(scene->getChildByTag(BattleLayer2::kTag));
  while (battle && battle->precreate_display(0)) {
  }
  director->runWithScene(scene);
  director->mainLoop();
  return battle;
}

void BM_BattleSceneFrame(benchmark::State& state) {
  static BattleLayer2* battle = enter_battle();
  if (!battle || !battle->hud() || !battle->stage()) {
    state.SkipWithError("the battle scene did not build");
    return;
  }
  battleman2& bm = battle->battle();
  BattleUILayer2* hud = battle->hud();
  BattlePlayerLayer2* stage = battle->stage();
  engine::Director* director = engine::Director::instance();
  bm.set_seed(5);
  bench_battle::add_fighters(bm, static_cast<int>(state.range(0)) / 2);
  hud->hud_phase = BattleUILayer2::kPhaseFight;
  // The scene's frame is run below part by part; the director runs the rest.
  battle->unscheduleUpdate();
  auto frame = [&](double* simulation) {
    hud->update(kFrame);
    const auto before = std::chrono::steady_clock::now();
    bm.update(kFrame);
    *simulation += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    stage->update(kFrame);
    CCTimerManagerUpdate();
    director->mainLoop();
  };
  double warm_up = 0;
  for (int i = 0; i < 600; ++i) frame(&warm_up);
  double simulation = 0, bullets = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    frame(&simulation);
    bullets += static_cast<double>(bm.bullets[0].size() + bm.bullets[1].size());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  const double frames = static_cast<double>(state.iterations());
  state.counters["roles"] = static_cast<double>(bm.roles.size());
  state.counters["bullets_per_frame"] = bullets / frames;
  state.counters["displays"] = static_cast<double>(stage->getChildrenCount());
  state.counters["frame_us"] = seconds / frames * 1e6;
  state.counters["frame_share_pct"] = seconds / frames / kFrameSeconds * 100;
  state.counters["sim_us"] = simulation / frames * 1e6;
  state.counters["sim_share_pct"] = simulation / frames / kFrameSeconds * 100;
}
BENCHMARK(BM_BattleSceneFrame)->Arg(50)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
