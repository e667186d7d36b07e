// The loading scene as a player meets it: through the real director, frames,
// window timers and network thread, with the player document logged in at the
// Python game server, which plays the room, the roles notice and the members'
// loading states by rule (tests/peers/loading_road.py). The frame clock moves
// 1/30 s a frame, so the one-second timers tick every 30 frames.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Classes/battle/BattleLayer2.h"
#include "Classes/battle/bullet_pool.h"
#include "Classes/data/global_config.h"
#include "Classes/flow/loading_precreate.h"
#include "Classes/flow/loadinglayer.h"
#include "Classes/flow/precreate_rows.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/actions/hurt_font.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "engine_ext/CCTimerManager.h"
#include "platform/engine/director.h"
#include "platform/engine/texture_cache.h"
#include "tests/Classes/data/road_fixture.h"

namespace {

using testing_support::PeerRecord;

constexpr unsigned kUid = 10442;
constexpr unsigned kMate = 20002;
constexpr long kFrameUs = 1000000 / 30;

timeval fake_now;
timeval fake_clock() { return fake_now; }

class LoadingTest : public road_test::RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    gettimeofday(&fake_now, nullptr);
    CCTimerManager::set_clock_source(&fake_clock);
  }
  void TearDown() override {
    if (layer) layer->release();
    layer = nullptr;
    RoadTest::TearDown();
    CCTimerManager::set_clock_source(nullptr);
  }

  // Logs in at the game server playing the login road with `loading` as its
  // battle rules; the town is the sample's scene 1.
  void log_in(const std::string& loading = "{}") {
    game = road_server("game_server.py", "{\"game\": {\"uid\": " + std::to_string(kUid) +
                                             ", \"name\": \"Zhao Yun\", \"level\": 12}, \"loading\": " + loading + "}");
    launch();
    // Every table, as the start-up scene has them when the login scene opens.
    singleton_t<global_config_t>::instance()->reload();
    put_server(1, 1, game->port());
    doc()->set_channel_account("u1042", "tarvo");
    ASSERT_EQ(0, doc()->connect_master_server(1, 0, true));
    ASSERT_TRUE(run_until([&] { return doc()->net_state() == NET_READY; }));
    doc()->current_town = 1;
  }

  // One frame, the frame clock 1/30 s on.
  void tick() {
    fake_now.tv_usec += kFrameUs;
    fake_now.tv_sec += fake_now.tv_usec / 1000000;
    fake_now.tv_usec %= 1000000;
    frame();
  }
  template <class F>
  bool run_until(F done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      tick();
    }
    return done();
  }

  // The loading scene (target, source) replaces the running scene; the layer
  // is kept by the test so that it can be read after it handed over.
  void load(int target, int source) {
    if (layer) layer->release();
    engine::Scene* scene = LoadingLayer::scene();
    layer = static_cast<LoadingLayer*>(scene->getChildByTag(LoadingLayer::kTag));
    layer->retain();
    layer->set_context(target, source);
    engine::Director::instance()->replaceScene(scene);
    tick();
    ASSERT_EQ(layer, running_layer());
  }
  static engine::Node* running_layer() {
    engine::Scene* scene = engine::Director::instance()->getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren()[0] : nullptr;
  }
  static std::string running_type() {
    engine::Node* node = running_layer();
    return node ? node->typeName() : "";
  }
  bool loading_runs() const { return running_layer() == layer; }

  // Frames until the loading handed over; the number of frames each step kept.
  std::vector<int> frames_per_step() {
    std::vector<int> frames(LoadingLayer::kLastStep + 1, 0);
    run_until([&] {
      if (!loading_runs()) return true;
      ++frames[std::size_t(layer->step())];
      return false;
    });
    return frames;
  }

  // The game states the peer has recorded once it has `n` (waiting without
  // frames, up to 5 s), in order.
  std::vector<std::string> states_sent_at_least(std::size_t n) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (states_sent().size() < n && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return states_sent();
  }
  // The game states the client sent, in order.
  std::vector<std::string> states_sent() const {
    std::vector<std::string> out;
    for (const PeerRecord& r : game->records("package")) {
      if (r.number("id") == 0x205b) out.push_back(r.text("body"));
    }
    return out;
  }

  std::unique_ptr<testing_support::ScriptedServer> game;
  LoadingLayer* layer = nullptr;
};

TEST_F(LoadingTest, TheTownIsEnteredAtStepEighteenWithoutAWatchdogAndThePreCreationRunsOnce) {
  if (!loading_precreate::pending()) GTEST_SKIP() << "an earlier test of this process ran the pre-creation";
  log_in();
  srand48(7);
  load(kLoadTown, kLoadLogin);
  EXPECT_EQ(0, layer->background().compare(0, 10, "bg/loading"));
  EXPECT_FALSE(CCTimerManager::shareTimerManager()->has_timer(layer->GetHandle(), LoadingLayer::kTimerWatchdog));
  const std::vector<int> first = frames_per_step();
  EXPECT_EQ("CCValdrinaScene", running_type());
  EXPECT_EQ(LoadingLayer::kLastStep, layer->step()) << "the hand-over is the last step";
  EXPECT_EQ(layer->total(), layer->progress());
  EXPECT_EQ(0, layer->watchdog_ticks());
  EXPECT_TRUE(layer->plan().arm_precreate);
  EXPECT_EQ(41, first[11]) << "one pre-creation slice a frame, counter 40 to 1, then on";
  EXPECT_FALSE(loading_precreate::pending());

  // What the pre-creation left for the first battle and the first screens.
  layer_cache_manager& cache = CCUITemplate::shareTemplate()->layer_cache();
  const global_config_t* config = singleton_t<global_config_t>::instance();
  std::size_t achievements = 0;
  for (const achievement& a : config->achievements) achievements += a.items.size();
  const std::size_t titles = config->titles.size();
  EXPECT_EQ(16u, cache.size(CClevel_reward_itemUILayer::kTemplate));
  EXPECT_EQ(achievements, cache.size(CCachievement_itemUILayer::kTemplate));
  EXPECT_EQ(8u + 16 + 24, cache.size(CCsoul_store_itemUILayer::kTemplate));
  EXPECT_EQ(titles / 8 * (1 + 2 + 3 + 4 + 5 + 6 + 7) + titles, cache.size(CCchenghao_item1UILayer::kTemplate));
  EXPECT_EQ(16, CClevel_reward_itemUILayer::made());
  hurt_font_cache_t* fonts = singleton_t<hurt_font_cache_t>::instance();
  EXPECT_EQ(192u, fonts->idle_normal());
  EXPECT_EQ(80u, fonts->idle_baoji());
  EXPECT_GE(bullet_pool_t::instance()->get_alloc_amount(), 4);

  load(kLoadTown, kLoadLogin);
  const std::vector<int> second = frames_per_step();
  EXPECT_EQ("CCValdrinaScene", running_type());
  EXPECT_FALSE(layer->plan().arm_precreate);
  EXPECT_EQ(1, second[11]) << "the second loading from the login scene has nothing to pre-create";
  EXPECT_EQ(16, CClevel_reward_itemUILayer::made());
}

TEST_F(LoadingTest, EveryTargetEndsAtItsScene) {
  log_in();
  struct Row {
    int target, source;
    const char* scene;
  } rows[] = {
      {kLoadTown, kLoadBattle, "CCValdrinaScene"},
      {kLoadLogin, kLoadBattle, "ServerLayer"},
      {kLoadArena, kLoadTown, "BattleLayer2"},  // ready at once, and no roles to wait for
      {kLoadOpening, kLoadLogin, "BattleLayer2"},  // the opening battle
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.target) + " from " + std::to_string(row.source));
    load(row.target, row.source);
    frames_per_step();
    EXPECT_EQ(LoadingLayer::kLastStep, layer->step());
    EXPECT_EQ(row.scene, running_type());
    EXPECT_EQ(nullptr, layer->battle_scene()) << "nothing is kept after the hand-over";
    EXPECT_EQ(nullptr, engine::TextureCache::instance()->textureForKey(layer->background()))
        << "the background picture leaves the texture cache with the scene";
  }
  EXPECT_EQ(10, doc()->battle_type) << "the opening battle";
  EXPECT_EQ(14503, doc()->hero_config_id);
}

TEST_F(LoadingTest, TheLoginSceneIsAnUnknownLoadTypeWithoutATip) {
  log_in();
  doc_test::ThreadLog log;
  load(kLoadLogin, kLoadTown);
  EXPECT_NE(std::string::npos, log.text().find("unknown load type 0"));
  frames_per_step();
  EXPECT_EQ("ServerLayer", running_type());
  EXPECT_EQ(nullptr, layer->battle_scene()) << "no battle scene is built for the login scene";
}

TEST_F(LoadingTest, ATipIsShownFromTheListAndNoneWhenTheListIsEmpty) {
  log_in();
  global_config_t* config = singleton_t<global_config_t>::instance();
  std::vector<std::string> tips;
  for (int id : config->lite_tips) tips.push_back(config->get_string(unsigned(id)));
  ASSERT_FALSE(tips.empty());
  load(kLoadTown, kLoadBattle);
  const std::string shown = engine::Director::instance()->dumpScene();
  bool listed = false;
  for (const std::string& t : tips) listed = listed || shown.find(t) != std::string::npos;
  EXPECT_TRUE(listed) << shown;

  config->lite_tips.clear();
  load(kLoadTown, kLoadBattle);
  const std::string none = engine::Director::instance()->dumpScene();
  for (const std::string& t : tips) EXPECT_EQ(std::string::npos, none.find(t)) << none;
}

TEST_F(LoadingTest, WithoutTheRolesAGroupBattleWaitsAtStepNineUntilTheWatchdogTakesThePlayerToTheTown) {
  log_in();
  const unsigned own_uid = doc()->quick.m_uid;
  const int arena_flag = doc()->arena_flag;
  doc()->battle_type = 2;
  doc()->current_group = -1;
  doc()->next_map = 101;
  load(kLoadBattle, kLoadTown);  // no room: timer 3, which only stops itself
  ASSERT_TRUE(CCTimerManager::shareTimerManager()->has_timer(layer->GetHandle(), LoadingLayer::kTimerNoGroup));
  ASSERT_TRUE(run_until([&] { return layer->watchdog_ticks() == LoadingLayer::kWatchdogBound; }));
  EXPECT_FALSE(CCTimerManager::shareTimerManager()->has_timer(layer->GetHandle(), LoadingLayer::kTimerNoGroup));
  EXPECT_EQ(own_uid, doc()->quick.m_uid) << "no demonstration fight without the developer switch";
  EXPECT_EQ(arena_flag, doc()->arena_flag);
  EXPECT_TRUE(loading_runs()) << "the 30th tick does not act";
  EXPECT_EQ(9, layer->step());
  EXPECT_FALSE(doc()->battle_armatures.empty());
  ASSERT_TRUE(run_until([&] { return !loading_runs(); }, 40));
  EXPECT_EQ(LoadingLayer::kWatchdogBound + 1, layer->watchdog_ticks());
  EXPECT_EQ("CCValdrinaScene", running_type());
  EXPECT_TRUE(doc()->battle_armatures.empty()) << "the watchdog releases the roles loaded for the battle";
  EXPECT_EQ(nullptr, layer->battle_scene());
  EXPECT_TRUE(states_sent().empty()) << "nothing was loaded";
}

TEST_F(LoadingTest, OnlyTheDeveloperSwitchTurnsAMissingRoomIntoADemonstrationFight) {
  log_in();
  singleton_t<global_config_t>::instance()->custom.debug0 = 1;
  doc()->battle_type = 2;
  doc()->current_group = -1;
  load(kLoadBattle, kLoadTown);
  auto* battle = static_cast<BattleLayer2*>(layer->battle_scene()->getChildByTag(BattleLayer2::kTag));
  ASSERT_TRUE(run_until([&] { return unsigned(battle->battle().group_word) == 0xf0000000u; }, 40))
      << "the battle is marked as a local demonstration";
  EXPECT_EQ(1u, doc()->quick.m_uid) << "the first made-up role";
  EXPECT_EQ(1, doc()->arena_flag);
  EXPECT_FALSE(singleton_t<sound_manager_t>::instance()->is_music_enabled());
  EXPECT_FALSE(singleton_t<sound_manager_t>::instance()->is_effect_enabled());
  singleton_t<sound_manager_t>::instance()->enable_music(true);
  singleton_t<sound_manager_t>::instance()->enable_effect(true);
}

// The room of two: the own player and a mate whose data the loading asks for.
// The server sends the roles when a group is made, answers the own "loaded"
// (16) with the own uid's 16, and starts the battle (4) when asked; the mate
// never reports.
const char* const kRoom =
    "{\"room\": 7, \"battle_type\": 2, \"map\": 101,"
    " \"members\": [{\"uid\": 10442, \"name\": \"Zhao Yun\"}, {\"uid\": 20002, \"name\": \"Ma Chao\"}],"
    " \"roles\": [{\"role\": 1, \"uid\": 10442, \"cfg\": 14001}, {\"role\": 2, \"uid\": 20002, \"cfg\": 14002},"
    "             {\"role\": 3, \"general\": 4, \"uid\": 20002, \"cfg\": 14011}],"
    " \"on_new_group\": [{\"roles\": true}],"
    " \"on_state\": {\"16\": [{\"game_state\": [16, 10442]}], \"4\": [{\"game_state\": [4, 0]}]}}";

TEST_F(LoadingTest, TheGroupHandshakeWithTheServer) {
  log_in(kRoom);
  doc()->new_group(0, 101);
  ASSERT_TRUE(run_until([&] { return doc()->current_group == 7; }));
  doc()->get_group_info(2, 0);
  ASSERT_TRUE(run_until([&] { return doc()->groups.count(7) == 1; }));
  EXPECT_EQ(2, doc()->battle_type) << "the room answer's";
  doc()->cleared_stage_count = 0;
  doc()->battle_armatures.clear();

  load(kLoadBattle, kLoadTown);
  EXPECT_EQ("bg/guide2.jpg", layer->background()) << "no stage cleared yet";
  const int planned = layer->total();
  EXPECT_EQ(LoadingLayer::kInitialReserved, layer->reserved());
  // The mate's data is asked for; once it is in, the client says it has loaded.
  ASSERT_TRUE(run_until([&] { return states_sent().size() == 1; }));
  EXPECT_EQ("00000003", states_sent()[0]);
  EXPECT_EQ(1u, doc()->other_players.count(kMate));
  ASSERT_TRUE(run_until([&] { return layer->step() == 9; }));
  tick();
  tick();
  EXPECT_EQ(9, layer->step()) << "the roles are not known yet";
  EXPECT_FALSE(layer->roles_known());

  auto* battle = static_cast<BattleLayer2*>(layer->battle_scene()->getChildByTag(BattleLayer2::kTag));
  const int displays_before = battle->calc_precreate_display_amount();
  doc()->new_group(0, 101);  // the server sends the roles again
  ASSERT_TRUE(run_until([&] { return layer->roles_known(); }));
  // The roles' armatures add displays to build: 2 x (old - new + 4) units stay reserved.
  const int added = battle->calc_precreate_display_amount() - displays_before;
  EXPECT_GT(added, 0);
  EXPECT_EQ(2 * (4 - added), layer->reserved());
  EXPECT_EQ(planned - layer->reserved(), layer->total());
  EXPECT_EQ((std::set<unsigned>{kUid, kMate}), layer->wait_set());
  EXPECT_EQ(1u, doc()->battle_armatures.count(14011)) << "the roles' armatures join the battle's set";
  ASSERT_TRUE(run_until([&] { return layer->step() > 9; }));
  const std::vector<std::string> sent = states_sent_at_least(2);
  ASSERT_EQ(2u, sent.size());
  EXPECT_EQ("00000003", sent[1]) << "step 9 sends state 3 once the roles are known";

  ASSERT_TRUE(run_until([&] { return layer->step() == 15; }));
  ASSERT_TRUE(run_until([&] { return states_sent().size() == 3; }));
  EXPECT_EQ("00000010", states_sent()[2]) << "step 14 sends state 16";
  ASSERT_TRUE(run_until([&] { return layer->wait_set().size() == 1; }));
  EXPECT_EQ((std::set<unsigned>{kMate}), layer->wait_set()) << "the own 16 came back";
  ASSERT_TRUE(run_until([&] { return layer->step() != 15; }, 600));
  EXPECT_EQ(LoadingLayer::kWaitFrameLimit, layer->wait_frames()) << "the wait for the mate gives up";

  ASSERT_TRUE(run_until([&] { return layer->step() == LoadingLayer::kLastStep; }));
  for (int i = 0; i < 20; ++i) tick();
  EXPECT_TRUE(loading_runs()) << "without the ready flag the battle is not entered";
  EXPECT_FALSE(layer->ready());
  EXPECT_LT(layer->watchdog_ticks(), LoadingLayer::kWatchdogBound);

  doc()->set_game_state(4);  // the server starts the battle
  ASSERT_TRUE(run_until([&] { return !loading_runs(); }));
  EXPECT_TRUE(layer->ready());
  EXPECT_EQ("BattleLayer2", running_type());
}

}  // namespace
