// The client host: plays the part of the Android activity. It prepares a
// writable directory, creates the surface, draws frames on a fixed 1/30 s step
// and prints the scene tree at the end.
#include <cstdio>

#include "host/host_options.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/renderer_callbacks.h"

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
  engine::FileUtils::instance()->setAssetsRoot(options.data_dir);
  engine::FileUtils::instance()->setWritablePath(options.writable_dir);
  std::printf("host: data %s, writable %s\n", options.data_dir.c_str(), options.writable_dir.c_str());

  renderer_surface_created(options.width, options.height);
  const engine::Size design = engine::Director::instance()->getWinSize();
  std::printf("host: surface %dx%d, design resolution %gx%g\n", options.width, options.height, design.width,
              design.height);
  engine::Director::instance()->setFixedStep(1.0f / 30);
  for (int frame = 0; frame < options.frames; ++frame) renderer_draw_frame();

  std::printf("host: %d frames\n%s", options.frames, engine::Director::instance()->dumpScene().c_str());
  return 0;
}
