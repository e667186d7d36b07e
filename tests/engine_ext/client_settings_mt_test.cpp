// The settings read on other threads (the Java side's calls read the channel's
// keys there) while the rendering thread loads them: each read sees one whole
// set of settings, the one before the load or the one after.
#include "engine_ext/client_settings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

TEST(ClientSettings, AReadOnAnotherThreadSeesOneWholeLoad) {
  client_settings& settings = client_settings::instance();
  settings.load_text("a = 1\nb = 1\n");
  std::atomic<bool> done{false};
  std::atomic<int> odd{0};
  std::thread reader([&] {
    while (!done.load()) {
      const std::string a = settings.text("a");
      if (a != "1" && a != "2") ++odd;
      if (settings.number("b", 0) < 1) ++odd;
    }
  });
  for (int i = 0; i < 2000; ++i) settings.load_text(i % 2 ? "a = 1\nb = 1\n" : "a = 2\nb = 2\n");
  done = true;
  reader.join();
  EXPECT_EQ(0, odd.load());
  settings.clear();
}

}  // namespace
