// The client host: plays the part of the Android activity. It prepares a
// writable directory, creates the surface and draws frames at 30 a second on
// a fixed 1/30 s step while the road through the scenes runs (and, with an
// input script, until the script's last frame, replaying its touches and keys
// and printing the scene where it asks), then reports how it ended: exit 0
// once the town was shown, 1 when the road stopped or ran out of time, or
// when the client could not launch (a setting it cannot connect without).
#include <chrono>
#include <cstdio>
#include <thread>

#include "Classes/runtime/AppShell.h"
#include "engine_ext/application_ext.h"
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

// A frame drawn and the script replayed around it.
void run_frame(const input_script& script, unsigned frame) {
  script.before_frame(frame, stdout);
  renderer_draw_frame();
  script.after_frame(frame, stdout);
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
  input_script script;
  if (!options.input_script.empty() && !script.load(options.input_script, &error)) {
    std::fprintf(stderr, "zub_host: %s\n", error.c_str());
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  engine::FileUtils::instance()->setAssetsRoot(options.data_dir);
  engine::FileUtils::instance()->setWritablePath(options.writable_dir);
  std::printf("host: data %s, writable %s\n", options.data_dir.c_str(), options.writable_dir.c_str());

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
  auto* road = new scene_road(stdout, road_options{options.user_id, options.channel_id});
  const auto frame_time = std::chrono::microseconds(1000000 / 30);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds);
  auto next = std::chrono::steady_clock::now();
  for (unsigned frame = 1; road->result() == scene_road::outcome::running || frame <= script.last_frame(); ++frame) {
    if (road->result() == scene_road::outcome::stopped) break;
    if (std::chrono::steady_clock::now() > deadline) {
      road->stop("no town within " + std::to_string(options.seconds) + " s");
      break;
    }
    run_frame(script, frame);
    if (frame == 1 && options.overlay) show_overlay_sample(stdout);
    road->step();
    next += frame_time;
    std::this_thread::sleep_until(next);
  }
  road->print_scene("at the end");
  const bool in_town = road->result() == scene_road::outcome::in_town;
  if (in_town) {
    std::printf("host: in town: %s\n", road->player().c_str());
  } else {
    std::printf("host: stopped: %s\n", road->reason().c_str());
  }
  std::printf("host: %u frames\n", engine::Director::instance()->getTotalFrames());
  road->release();
  // The shell ends its worker threads before the process ends.
  delete ApplicationExt::shared();
  engine::Director::instance()->purge();
  return in_town ? 0 : 1;
}
