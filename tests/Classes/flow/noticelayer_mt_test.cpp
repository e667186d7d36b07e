// The notice ticker as a developer meets it: notices the Python game server
// sends reach it through the network thread and the player document's
// broadcast, and show one at a time, rising and fading, for two seconds each.
#include "Classes/flow/noticelayer.h"

#include <gtest/gtest.h>

#include <sys/time.h>

#include <atomic>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "engine_ext/CCTimerManager.h"
#include "engine_ext/client_settings.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"
#include "tests/Classes/data/road_fixture.h"

namespace {

struct Notice {
  int marquee;
  std::string text;
};

// The window timers' clock, moved on by the test's frames only.
std::atomic<long long> g_clock_us{0};
timeval frame_clock() {
  const long long us = g_clock_us.load();
  return timeval{time_t(us / 1000000), suseconds_t(us % 1000000)};
}

class NoticeLayerTest : public road_test::RoadTest {
 protected:
  void SetUp() override {
    timeval now;
    gettimeofday(&now, nullptr);
    g_clock_us = (long long)now.tv_sec * 1000000 + now.tv_usec;
    CCTimerManager::set_clock_source(&frame_clock);
    // Its timers start on the frame clock.
    CCTimerManager::destroy();
    RoadTest::SetUp();
  }
  void TearDown() override {
    RoadTest::TearDown();
    CCTimerManager::destroy();
    CCTimerManager::set_clock_source(nullptr);
  }
  // One frame of 1/30 s for the timers as for the actions.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      g_clock_us += 1000000 / 30;
      frame();
    }
  }
  // Frames until the label shows the text (at most 200); how many it took.
  int steps_until_shown(const std::string& text) {
    int n = 0;
    while (label_line().find("\"" + text + "\"") == std::string::npos && n < 200) {
      step();
      ++n;
    }
    return n;
  }
  // The label's position in the dump.
  static std::pair<float, float> label_at() {
    float x = -1, y = -1;
    const std::string line = label_line();
    const std::size_t at = line.find("pos=(");
    if (at != std::string::npos) std::sscanf(line.c_str() + at, "pos=(%f,%f)", &x, &y);
    return {x, y};
  }
  // The ticker alone in a scene, and a game server that sends the notices as the slot connects.
  noticelayer* open_with(const std::vector<Notice>& notices, int min_level) {
    std::string fields = "[[\"u16\", " + std::to_string(notices.size()) + "]";
    for (const Notice& n : notices) {
      fields += ", [\"u32\", 7], [\"str\", 36, \"gm\"], [\"u16\", " + std::to_string(n.marquee) +
                "], [\"u16\", 0], [\"u16\", 0], [\"u32\", 1], [\"str\", 2048, \"" + n.text + "\"]";
    }
    game = scripted_server("game_server.py",
                           "{\"on_connect\": [{\"send\": [{\"id\": \"0x2064\", \"fields\": " + fields + "]}]}]}");
    launch();
    doc()->developer_flags = int(client_settings::instance().number("developer_access_code", 0) << 16);
    noticelayer* layer = noticelayer::create();
    if (!layer) return nullptr;
    layer->set_min_level(min_level);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    engine::Director::instance()->replaceScene(scene);
    frames(2);
    copy_field(doc()->login.game_server_ip, "127.0.0.1");
    doc()->login.game_server_port = game->port();
    doc()->set_server(1, 0);
    return layer;
  }
  // The ticker's label line of the scene dump ("" while none is shown).
  static std::string label_line() {
    static const std::regex line("\\n *LabelTTF [^\\n]*");
    std::smatch m;
    const std::string dump = engine::Director::instance()->dumpScene();
    return std::regex_search(dump, m, line) ? m.str().substr(1) : std::string();
  }
  std::unique_ptr<testing_support::ScriptedServer> game;
};

TEST_F(NoticeLayerTest, WithoutTheLockThereIsNoTicker) {
  launch();
  doc()->developer_flags = 0;
  EXPECT_EQ(nullptr, noticelayer::create());
}

TEST_F(NoticeLayerTest, NoticesShowOneAtATimeRisingAndFading) {
  noticelayer* layer = open_with({{0, "first"}, {2, "second"}, {0, "third"}}, 0);
  ASSERT_NE(nullptr, layer);
  EXPECT_NE(std::string::npos, engine::Director::instance()->dumpScene().find("LayerColor tag=-1 z=0 pos=(480,480) size=(640,30)"))
      << engine::Director::instance()->dumpScene();
  // The network thread brings them in real time; the display runs on frames.
  ASSERT_TRUE(frames_until([&] { return !label_line().empty(); }));
  EXPECT_NE(std::string::npos, label_line().find("\"first\"")) << label_line();
  EXPECT_EQ(480, label_at().first);
  EXPECT_NEAR(384, label_at().second, 4) << "low at first";
  EXPECT_EQ(3u, layer->queue().size());

  step(29);  // one second: half way up, still opaque
  EXPECT_NEAR(480, label_at().second, 4) << label_line();
  EXPECT_EQ(std::string::npos, label_line().find("opacity")) << label_line();
  step(24);  // 1.8 s: fading
  EXPECT_NE(std::string::npos, label_line().find("opacity=")) << label_line();

  // Each of the others after the display time (60 frames) of the one before, starting low again.
  EXPECT_NEAR(60, 53 + steps_until_shown("second"), 2);
  EXPECT_NEAR(384, label_at().second, 4) << label_line();
  EXPECT_NEAR(60, steps_until_shown("third"), 2);
  EXPECT_EQ(1u, layer->queue().size());
  step(62);
  EXPECT_TRUE(layer->queue().empty());
  step(60);
  EXPECT_NE(std::string::npos, label_line().find("\"third\"")) << "the last stays where it faded";
}

TEST_F(NoticeLayerTest, NoticesBelowTheMinimumLevelAreNotQueued) {
  noticelayer* layer = open_with({{0, "chat"}, {1, "event"}, {3, "maintenance"}}, 1);
  ASSERT_NE(nullptr, layer);
  ASSERT_TRUE(frames_until([&] { return !label_line().empty(); }));
  EXPECT_EQ((std::deque<std::string>{"event", "maintenance"}), layer->queue());
  EXPECT_NE(std::string::npos, label_line().find("\"event\"")) << label_line();
}

}  // namespace
