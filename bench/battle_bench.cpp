// One frame of the battle simulation in its steady state: two sides fighting
// on the AI with chains, skills and multi-hit bullets, at 50 roles and at 10
// for the growth. Reported beside the time: its share of a 33.3 ms frame and
// the bullet pool's block count before and after, which must stay the same.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Classes/battle/battleman2.h"
#include "Classes/data/global_config.h"
#include "bench/battle_fighters.h"
#include "message_queue/singleton.h"
#include "platform/engine/file_utils.h"

namespace {

constexpr float kFrame = 1.0f / 30;

void load_sample() {
  static bool loaded = [] {
    engine::FileUtils::instance()->setAssetsRoot(std::string(ZUB_SOURCE_DIR) + "/data/sample");
    singleton_t<global_config_t>::instance()->init("etc/");
    singleton_t<global_config_t>::instance()->reload();
    return config_::get().reload();
  }();
  (void)loaded;
}

void set_up(battleman2& bm, int per_side) {
  bm.set_seed(5);
  bm.start();
  bench_battle::add_fighters(bm, per_side);
  for (int i = 0; i < 600; ++i) bm.update(kFrame);
}

void BM_BattleFrame(benchmark::State& state) {
  load_sample();
  battleman2 bm;
  set_up(bm, static_cast<int>(state.range(0)) / 2);
  const int blocks_before = bullet_pool_t::instance()->get_alloc_amount();
  const int serial_before = bm.atk_serial;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    bm.update(kFrame);
    benchmark::DoNotOptimize(bm.state);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  const double frames = static_cast<double>(state.iterations());
  state.counters["roles"] = static_cast<double>(bm.roles.size());
  state.counters["bullets"] = static_cast<double>(bm.bullets[0].size() + bm.bullets[1].size());
  state.counters["pool_blocks_before"] = blocks_before;
  state.counters["pool_blocks_after"] = bullet_pool_t::instance()->get_alloc_amount();
  state.counters["attacks_per_frame"] = (bm.atk_serial - serial_before) / frames;
  // Time per frame over the 33.3 ms a frame has, in percent.
  state.counters["frame_share_pct"] = seconds / frames / (1.0 / 30) * 100;
}
BENCHMARK(BM_BattleFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
