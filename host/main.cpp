// The client host: plays the part of the Android activity. It prepares a
// writable directory, creates the surface and draws frames at 30 a second on
// a fixed 1/30 s step while the road through the scenes runs (and, with an
// input script, until the script's last frame, replaying its touches and keys
// and printing the scene where it asks), then reports how it ended: exit 0
// once the town was shown, 1 when the road stopped or ran out of time, or
// when the client could not launch (a setting it cannot connect without).
// With --battle it goes on from the town through the stage map into a stage
// battle and exits 0 only once it is back in the town and took the stage
// tip's repeat.
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>

#include "Classes/runtime/AppShell.h"
#include "engine_ext/application_ext.h"
#include "host/battle_road.h"
#include "host/deterministic_clock.h"
#include "host/host_options.h"
#include "host/input_script.h"
#include "host/item_sample.h"
#include "host/overlay_sample.h"
#include "host/sample_screen.h"
#include "host/scene_road.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/renderer_callbacks.h"

namespace {

// A frame drawn and the script replayed around it (and the battle's, during a battle).
void run_frame(const input_script& script, unsigned frame, battle_road* battle = nullptr) {
  if (battle) battle->before_frame();
  script.before_frame(frame, stdout);
  deterministic_clock::advance();
  renderer_draw_frame();
  script.after_frame(frame, stdout);
  if (battle) battle->after_frame();
}

// The road through the scenes and, with --battle, the stage battle from the
// town and back: 0 once it reached its end in the town.
int run_road(const HostOptions& options, const input_script& script, input_script battle_script) {
  auto* road = new scene_road(stdout, road_options{options.user_id, options.channel_id});
  std::unique_ptr<battle_road> battle;
  if (options.battle_map > 0) {
    battle = std::make_unique<battle_road>(
        stdout, *road, battle_options{options.battle_map, options.seed, options.seed > 0}, std::move(battle_script));
  }
  auto running = [&] {
    if (road->result() == scene_road::outcome::stopped) return false;
    return battle ? battle->result() == battle_road::outcome::running
                  : road->result() == scene_road::outcome::running;
  };
  // The jitter stands for a busy machine: real time that must not reach the run.
  std::minstd_rand jitter(std::random_device{}());
  const auto frame_time = std::chrono::microseconds(1000000 / 30);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds);
  auto next = std::chrono::steady_clock::now();
  for (unsigned frame = 1; running() || frame <= script.last_frame(); ++frame) {
    if (road->result() == scene_road::outcome::stopped) break;
    if (std::chrono::steady_clock::now() > deadline) {
      const std::string why = "no " + std::string(battle ? "way back to the town" : "town") + " within " +
                              std::to_string(options.seconds) + " s";
      road->stop(why);
      if (battle) battle->stop(why);
      break;
    }
    run_frame(script, frame, battle.get());
    if (frame == 1 && options.overlay) show_overlay_sample(stdout);
    road->step();
    if (battle) battle->step();
    next += frame_time;
    if (options.jitter_ms > 0) next += std::chrono::milliseconds(jitter() % unsigned(options.jitter_ms + 1));
    std::this_thread::sleep_until(next);
  }
  road->print_scene("at the end");
  const bool done = battle ? battle->result() == battle_road::outcome::back_in_town
                           : road->result() == scene_road::outcome::in_town;
  if (done) {
    std::printf("host: in town: %s\n", road->player().c_str());
  } else {
    std::printf("host: stopped: %s\n", battle && !battle->reason().empty() ? battle->reason().c_str()
                                                                            : road->reason().c_str());
  }
  std::printf("host: %u frames\n", engine::Director::instance()->getTotalFrames());
  battle.reset();
  road->release();
  return done ? 0 : 1;
}

// The sample screen or item icon over the start-up scene, driven by the
// script; without one, its scene once it has entered.
int show_screen(const HostOptions& options, const input_script& script) {
  run_frame(script, 1);
  const bool opened = options.item_id > 0 ? open_item_sample(options.item_id, stdout)
                                          : open_sample_screen(options.screen_id, stdout) != nullptr;
  if (!opened && options.item_id > 0) {
    std::printf("host: no item %d\n", options.item_id);
  } else if (!opened) {
    std::printf("host: no template screen %d\n", options.screen_id);
  } else {
    for (unsigned frame = 2; frame <= script.last_frame(); ++frame) run_frame(script, frame);
    if (script.last_frame() == 0) {
      run_frame(script, 2);
      std::printf("%s", engine::Director::instance()->dumpScene().c_str());
    }
  }
  delete ApplicationExt::shared();
  engine::Director::instance()->purge();
  return opened ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  std::string error;
  if (!parse_host_options(argc, argv, &options, &error)) {
    std::fprintf(stderr, "zub_host: %s\n%s", error.c_str(), host_usage());
    return 2;
  }
  if (options.help) {
    std::fputs(host_usage(), stdout);
    return 0;
  }
  input_script script, battle_script;
  for (auto [path, into] : {std::pair{&options.input_script, &script}, {&options.battle_input, &battle_script}}) {
    if (!path->empty() && !into->load(*path, &error)) {
      std::fprintf(stderr, "zub_host: %s\n", error.c_str());
      return 2;
    }
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  engine::FileUtils::instance()->setAssetsRoot(options.data_dir);
  engine::FileUtils::instance()->setWritablePath(options.writable_dir);
  std::printf("host: data %s, writable %s\n", options.data_dir.c_str(), options.writable_dir.c_str());

  if (options.fixed_clock) deterministic_clock::install();
  if (options.seed > 0) AppShell::seed_process_random(options.seed);
  renderer_surface_created(options.width, options.height);
  const AppShell* shell = AppShell::instance();
  if (!shell || !shell->startup_error().empty()) {
    std::printf("host: stopped: %s\n", shell ? shell->startup_error().c_str() : "the client did not launch");
    delete ApplicationExt::shared();
    engine::Director::instance()->purge();
    return 1;
  }
  const engine::Size design = engine::Director::instance()->getWinSize();
  std::printf("host: surface %dx%d, design resolution %gx%g\n", options.width, options.height, design.width,
              design.height);
  engine::Director::instance()->setFixedStep(1.0f / 30);

  if (options.screen_id > 0 || options.item_id > 0) return show_screen(options, script);
  const int code = run_road(options, script, std::move(battle_script));
  // The shell ends its worker threads before the process ends.
  delete ApplicationExt::shared();
  engine::Director::instance()->purge();
  return code;
}
