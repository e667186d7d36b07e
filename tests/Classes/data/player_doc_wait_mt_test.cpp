// The overlay's wait for an answer as the player document frames a request,
// against the Python game server on loopback: the connection to the chosen
// server waits for the player data, the spinner after 0.6 s and 15 s in all;
// the data end the wait, a withheld answer ends it with 1349 carrying the id.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Classes/ui/CCNotificationLayer.h"
#include "tests/Classes/data/road_fixture.h"

namespace {

constexpr int kPlayerInfo = 0x2007;

class WaitRoadTest : public road_test::RoadTest {
 protected:
  // The state machine's step for a chosen server: connect it and wait for the data.
  void connect_chosen(uint16_t port) {
    launch();
    std::strcpy(doc()->login.game_server_ip, "127.0.0.1");
    doc()->login.game_server_port = port;
    doc()->set_channel_account("u1042", "tarvo");
    doc()->login.net_state = NET_SERVER_CHOSEN;
    doc()->do_net_next();
  }
  const std::string road = "{\"game\": {\"uid\": 10442, \"name\": \"Zhao Yun\", \"level\": 12}}";
};

TEST_F(WaitRoadTest, ThePlayerDataEndTheWait) {
  auto game = road_server("game_server.py", road);
  connect_chosen(game->port());
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  EXPECT_EQ(kPlayerInfo, overlay->awaited_message());
  EXPECT_TRUE(overlay->is_input_limited()) << "every touch waits";
  ASSERT_TRUE(frames_until([&] { return doc()->net_state() == NET_READY; }));
  EXPECT_EQ(0, overlay->awaited_message());
  EXPECT_FALSE(overlay->is_spinner_shown());
  EXPECT_FALSE(overlay->is_input_limited());
  EXPECT_TRUE(journal->of(WM_WAIT_RESPONSE_TIMEOUT).empty());
}

TEST_F(WaitRoadTest, AWithheldAnswerEndsTheWaitAtFifteenSecondsWithTheAwaitedId) {
  auto game = road_server("game_server.py", road, "{\"on_message\": {\"0x2006\": []}}");
  connect_chosen(game->port());
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  int spinner_at = -1, timed_out_at = -1;
  for (int n = 1; n <= 600 && timed_out_at < 0; ++n) {
    frame();
    if (spinner_at < 0 && overlay->is_spinner_shown()) spinner_at = n;
    if (!journal->of(WM_WAIT_RESPONSE_TIMEOUT).empty()) timed_out_at = n;
  }
  EXPECT_NEAR(18, spinner_at, 1) << "0.6 s on the frames' clock";
  EXPECT_NEAR(450, timed_out_at, 1);
  const auto timed_out = journal->of(WM_WAIT_RESPONSE_TIMEOUT);
  ASSERT_EQ(1u, timed_out.size());
  EXPECT_EQ(kPlayerInfo, timed_out[0].wparam);
  EXPECT_EQ(0, timed_out[0].lparam);
  EXPECT_EQ(0, overlay->awaited_message());
  EXPECT_FALSE(overlay->is_input_limited()) << "the player can touch again";
  EXPECT_EQ(NET_LOGGED_IN, doc()->net_state()) << "logged in, the data never came";
}

}  // namespace
