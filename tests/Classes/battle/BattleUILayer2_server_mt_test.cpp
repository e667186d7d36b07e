// The battle HUD's in-battle exchanges over the client as it runs, logged in
// at the Python game server through the real network thread. The server
// decodes and records every in-battle request and answers it as the test's
// road lists (tests/peers/battle_exchange_road.py): rankings, the activity
// state, random players, joins, master notices and other clients' samples.
#include <gtest/gtest.h>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/panels/CCgame_dynamicUILayer.h"
#include "Classes/battle/panels/CCgame_rankUILayer.h"
#include "Classes/battle/panels/CCgame_timeUILayer.h"
#include "Classes/battle/panels/CCgroup_atk_rankUILayer.h"
#include "Classes/battle/battleman2.h"
#include "Classes/data/global_config.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/scene_dump.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/battle/hud_fixture.h"
#include "tests/Classes/data/road_fixture.h"

namespace {

// Must equal the uid in the JSON that start() hands to the server; start() asserts it after the
// login. figure() names a figure "tarvo" for this uid and "brann" for another one.
constexpr unsigned kUid = 10442, kOtherUid = 20001;
constexpr int kOwnFigure = 1, kOtherFigure = 2;
// The step that update() gets is derived from this, so a span of n seconds is written as n *
// kFramesPerSecond frames, and intervals between posts can be compared as whole frames.
constexpr int kFramesPerSecond = 30;

// One in-battle request as the HUD handed it over, stamped with the fixture's frame count rather
// than with a time, so that intervals do not depend on how fast the machine runs.
struct sent {
  int frame;
  unsigned sub_type;
};

// Watches each exchange from both ends. The hook on bm.post notes a request in posts with its
// frame and then lets it go out, and the scripted server keeps what it decoded. posted() therefore
// answers when the HUD asked, at_server() what arrived. The second lags behind the first because
// of the network thread, so tests wait for it with run_until(). start() has to run before the
// other helpers, as it makes the server and the HUD.
class ExchangeRoadTest : public road_test::RoadTest {
 protected:
  // Drops the HUD pointer before the base class tears the client down, and resets the
  // configuration that start() reloaded so that it does not carry over into the next test.
  void TearDown() override {
    hud = nullptr;
    config_::get().reset();
    RoadTest::TearDown();
  }
  // Logged in at a server playing `exchange`, then a battle of the mode with
  // the own figure (and, in group battles, another player's) and its HUD.
  void start(int mode, const std::string& exchange, const std::string& more_road = "") {
    // more_road is spliced in front of the "exchange" key, so a non-empty value has to be complete
    // JSON members ending in a comma, such as "loading": {...}, with the comma included.
    game = road_server("game_server.py", "{\"game\": {\"uid\": 10442, \"level\": 12, \"vip\": 1}, " + more_road +
                                             "\"exchange\": " + exchange + "}");
    launch();
    ASSERT_TRUE(log_in_at(game->port()));
    ASSERT_EQ(kUid, doc()->data.own.kernel.uid);
    doc()->current_group = 7;  // the room stays while the connection is made again
    global_config_t* config = singleton_t<global_config_t>::instance();
    config->reload();
    // Has to follow reload(), which would otherwise overwrite the entry for the scripted server's
    // port.
    put_server(1, 1, game->port());  // the reload read the sample's server table
    config_::get().reload();
    ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/ui_default.xml"));
    bm.set_mode(mode);
    // The figure must exist before set_me() names it as the own one. The second figure is added
    // for mode 2 alone, which is why the tests with kOtherFigure start in that mode.
    figure(kOwnFigure, kUid);
    bm.set_me(kOwnFigure);
    if (mode == 2) figure(kOtherFigure, kOtherUid);
    // Installed before the HUD is shown, so that requests made while it is being set up are
    // counted as well. Bodies that are no CGameInsideRequest are passed on without being noted.
    bm.post = [this](int id, CMessageBody* body, int channel) {
      if (auto* envelope = dynamic_cast<CGameInsideRequest*>(body)) posts.push_back({frame_count, envelope->sub_type});
      return doc()->PostServerMessage(id, body, channel);
    };
    hud = battle_test::show_battle_hud(&bm);
    // Two HUD frames run before the test body starts, so tests that measure a schedule take
    // frame_count afresh instead of counting from 0.
    step(2);
  }
  // Adds a figure with 1000 of 1000 HP. The round maximum makes later values easy to read: 500 HP
  // shows as 50% in the group rank.
  void figure(int id, unsigned uid) {
    add_role_param p;
    p.id = id;
    p.uid = uid;
    p.cfg = 14001;
    p.name = uid == kUid ? "tarvo" : "brann";
    ASSERT_EQ(0, bm.add_role(p));
    CCRole* role = bm.get_role(id);
    role->combat.max_hp = 1000;
    role->stats.hp = 1000;
  }
  // Runs the client's frame and then the HUD's with a fixed 1/30 s, however long the frame really
  // took. Thirty steps are thus one second for what update() counts.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      // The battle scene runs the HUD first in every frame.
      hud->update(1.0f / kFramesPerSecond);
      // Raised after the update, so that posts made in the client's frame and in the HUD's update
      // of one step carry the same number.
      ++frame_count;
    }
  }
  // Frames (the HUD's too) until done() or 15 s of real time.
  bool run_until(const std::function<bool()>& done) {
    // Real time and not frames, because the answers come from a server process whose delays do not
    // follow the frame count. The condition is tested before the deadline and before the first
    // step: if it already holds, no frame runs, and if the last step fulfils it, that still
    // counts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      step();
    }
    return true;
  }
  // The frames at which the HUD posted requests of a sub-type.
  std::vector<int> posted(unsigned sub_type) const {
    std::vector<int> frames;
    for (const sent& s : posts) {
      if (s.sub_type == sub_type) frames.push_back(s.frame);
    }
    return frames;
  }
  // The requests of a sub-type as the server decoded them.
  std::vector<testing_support::PeerRecord> at_server(unsigned sub_type) const {
    std::vector<testing_support::PeerRecord> out;
    for (const auto& r : game->records("exchange")) {
      if (r.number("sub_type") == sub_type) out.push_back(r);
    }
    return out;
  }
  std::size_t connections() const { return game->records("connect").size(); }
  // The text of a cell of a panel's row.
  static std::string cell(engine::Node* panel, int row, int tag) {
    // A missing panel, row or label gives "?", which keeps it apart from a label that exists but
    // is blank; tests for cleared rows compare with "" and so also prove that the label is there.
    engine::Node* r = panel ? panel->getChildByTag(row) : nullptr;
    auto* label = dynamic_cast<engine::LabelTTF*>(r ? r->getChildByTag(tag) : nullptr);
    return label ? label->getString() : "?";
  }
  // Reads the colour from the row's first cell (tag 0). Unlike cell() it needs the panel and the
  // row to exist; black stands for a child that is no label.
  static engine::Color3B colour(engine::Node* panel, int row) {
    auto* label = dynamic_cast<engine::LabelTTF*>(panel->getChildByTag(row)->getChildByTag(0));
    return label ? label->getColor() : engine::Color3B(0, 0, 0);
  }
  // The hide-other-players toggle as the role panel holds it.
  engine::MenuItemToggle* hide_toggle() {
    // Makes a new item on each call, since the toggle needs two separate ones. Each activate()
    // then switches between them and calls onToggleScreen(), so calls alternate between hiding and
    // showing.
    auto item = [] { return engine::MenuItemSprite::create(engine::Sprite::create(), nullptr); };
    engine::MenuItemToggle* toggle =
        engine::MenuItemToggle::create([this](engine::MenuItem* t) { hud->onToggleScreen(t); }, {item(), item()});
    hud->ui_layer()->addChild(toggle);
    return toggle;
  }

  std::unique_ptr<testing_support::ScriptedServer> game;
  battleman2 bm;
  // Not owned here: the HUD works on bm and is shown in the client's scene, and TearDown() only
  // clears the pointer.
  BattleUILayer2* hud = nullptr;
  int frame_count = 0;
  std::vector<sent> posts;
};

// The empty road gives no answers, so what is measured is the HUD's own schedule.
TEST_F(ExchangeRoadTest, TheWorldBossHearsTheHurtEverySecondAfterAFirstDrawnDelay) {
  start(3, "{}");
  ASSERT_EQ(1u, posted(GI_GAME_GET_ACTIVITY_STATE_REQUEST).size()) << "asked at once";
  ASSERT_EQ(1u, posted(GI_GAME_GET_RAND_PLAYER_REQUEST).size());
  const int begin = frame_count;
  hud->count_down(false);
  bm.get_role(kOwnFigure)->stats.damage_dealt = 250;
  // Five seconds are 150 frames. With the first report at frame 33 at the latest and the next ones
  // 30 frames apart, the fourth falls at 123, so at least four must be there.
  step(5 * kFramesPerSecond);
  const std::vector<int> reports = posted(GI_GAME_HURT_SYNC_REQUEST);
  ASSERT_GE(reports.size(), 4u);
  EXPECT_LE(reports[0] - begin, kFramesPerSecond + 3) << "within the first second";
  for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_EQ(kFramesPerSecond, reports[i] - reports[i - 1]) << i;
  // The reports were posted during the steps above but cross the network thread, so the server may
  // not have recorded them yet.
  ASSERT_TRUE(run_until([&] { return at_server(GI_GAME_HURT_SYNC_REQUEST).size() >= reports.size(); }));
  const auto decoded = at_server(GI_GAME_HURT_SYNC_REQUEST);
  EXPECT_EQ(0, decoded[0].number("role"));
  EXPECT_EQ(1000, decoded[0].number("hp"));
  EXPECT_EQ(250, decoded[0].number("dealt")) << "the damage since the last report";
  // The counter on the figure stays at 250, but a report carries the difference: 250 - 0 in the
  // first, 250 - 250 in the second.
  EXPECT_EQ(0, decoded[1].number("dealt"));
  EXPECT_EQ(10, at_server(GI_GAME_GET_RAND_PLAYER_REQUEST).at(0).number("count"));
}

TEST_F(ExchangeRoadTest, ARankAnswerFillsItsRowsAndTheOwnRowAndStateSevenStopsBothSchedules) {
  // A plain list under a sub-type holds the messages sent for one request. The second rank message
  // is held back 0.3 s so that the first one's rows can be checked before state 7 ends the
  // activity.
  start(3, R"({"16": [{"activity": {"state": 0, "seconds": 600, "value": 14001}}],
               "14": [{"rank": {"items": [{"rank": 1, "level": 30, "name": "ayla", "damage": 9000, "share": 4500},
                                          {"rank": 2, "level": 28, "name": "brann", "damage": 6000, "share": 3000},
                                          {"rank": 3, "level": 25, "name": "cato", "damage": 5000, "share": 2500}],
                                "own": {"rank": 2, "level": 12, "name": "tarvo", "damage": 6000, "share": 3000},
                                "boss_hp": 70000, "state": 0}},
                      {"rank": {"items": [], "own": {}, "state": 7}, "delay": 0.3}]})");
  ASSERT_TRUE(run_until([&] { return hud->game_rank_panel() != nullptr; })) << "made by the first activity answer";
  engine::Node* panel = hud->game_rank_panel();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(BattleUILayer2::kActivityRunning, hud->activity_state);
  EXPECT_EQ(14001, bm.world_boss_cfg);
  // The two calls start different schedules: after count_down(true) the ranking is polled, after
  // count_down(false) the hurt is reported. Both must run here so that state 7 has both to stop.
  hud->count_down(true);
  hud->count_down(false);
  ASSERT_TRUE(run_until([&] { return panel->isVisible(); })) << "timer 22, then a poll a second later";
  const std::string rows = engine::dump_tree(panel);
  EXPECT_EQ("ayla", cell(panel, 0, 0));
  EXPECT_EQ("9000", cell(panel, 0, 1));
  // The share arrives in hundredths of a percent: 4500 becomes 45.00%, and the own 3000 becomes
  // 30.00%.
  EXPECT_EQ("45.00%", cell(panel, 0, 2));
  EXPECT_EQ("30", cell(panel, 0, 3));
  EXPECT_EQ("cato", cell(panel, 2, 0));
  const auto& ranks = singleton_t<global_config_t>::instance()->color.rank;
  for (int row = 0; row < 3; ++row) {
    // The first three rows take their colours from the loaded configuration, so the test compares
    // with that table instead of fixed values.
    const engine::Color3B c = colour(panel, row);
    EXPECT_EQ(ranks.items[row].r, c.r) << row;
    EXPECT_EQ(ranks.items[row].g, c.g) << row;
    EXPECT_EQ(ranks.items[row].b, c.b) << row;
  }
  // The answer had three items; the labels of the remaining rows must exist and be blank.
  for (int row = 3; row < BattleUILayer2::kRankRows; ++row) {
    for (int tag = 0; tag < 4; ++tag) EXPECT_EQ("", cell(panel, row, tag)) << row << " " << tag;
  }
  // The own entry has a fixed row of its own and shows "Me" in place of the name "tarvo" from the
  // answer, although rank 2 is also listed above under another name.
  EXPECT_EQ("Me", cell(panel, BattleUILayer2::kOwnRankRow, 0));
  EXPECT_EQ("6000", cell(panel, BattleUILayer2::kOwnRankRow, 1));
  EXPECT_EQ("30.00%", cell(panel, BattleUILayer2::kOwnRankRow, 2));
  const engine::Color3B own = colour(panel, BattleUILayer2::kOwnRankRow);
  EXPECT_EQ(102, own.r);
  EXPECT_EQ(227, own.g);
  EXPECT_EQ(40, own.b);
  // The second answer of the same poll reports the activity over.
  ASSERT_TRUE(run_until([&] { return hud->activity_state == BattleUILayer2::kActivityNone; })) << rows;
  EXPECT_EQ(0, hud->rank_poll_count);
  EXPECT_EQ(0, hud->hurt_sync_count);
  const std::size_t polls = posted(GI_GAME_GET_RANK_REQUEST).size();
  const std::size_t reports = posted(GI_GAME_HURT_SYNC_REQUEST).size();
  // At one request a second, a schedule still running would add about three of each kind in this
  // time.
  step(3 * kFramesPerSecond);
  EXPECT_EQ(polls, posted(GI_GAME_GET_RANK_REQUEST).size()) << "no more polls";
  EXPECT_EQ(reports, posted(GI_GAME_HURT_SYNC_REQUEST).size()) << "no more hurt reports";
  EXPECT_EQ(1, at_server(GI_GAME_GET_RANK_REQUEST).at(0).number("role"));
  // The world boss's result asks for the reward once the activity is over.
  hud->OnWndMsg(BattleUILayer2::kMsgTimer, BattleUILayer2::kTimerActivityReward, 0);
  ASSERT_TRUE(run_until([&] { return !at_server(GI_GAME_GET_ACTIVITY_REWARD_REQUEST).empty(); }));
  EXPECT_EQ(1, at_server(GI_GAME_GET_ACTIVITY_REWARD_REQUEST).at(0).number("role"));
}

TEST_F(ExchangeRoadTest, TheActivitysEndPhaseHidesTheTitleAndWatchesTheRankingForTenSeconds) {
  // The extra road makes the server send the game state notice [5, 0] once the client reports
  // state 3, which the test does further down.
  start(3, R"({"16": [{"activity": {"state": 6, "seconds": 20, "value": 14001}}]})",
        R"("loading": {"room": 7, "on_state": {"3": [{"game_state": [5, 0]}]}}, )");
  ASSERT_TRUE(run_until([&] { return hud->activity_state == BattleUILayer2::kActivityEnding; }));
  EXPECT_NE(nullptr, hud->relife_layer) << "the last chance to revive";
  // count_down() is not called in this test, so the polling must have been started by the state
  // answer itself.
  EXPECT_EQ(1, hud->rank_poll_count);
  // The watchdog runs down from its start value; half a second is allowed for frames that passed
  // before the check.
  EXPECT_GT(hud->rank_watchdog, 9.5f) << "ten seconds, not five";
  step(3);
  engine::Node* time = hud->game_time_panel();
  ASSERT_NE(nullptr, time);
  EXPECT_FALSE(time->getChildByTag(1)->isVisible());
  EXPECT_FALSE(time->getChildByTag(2)->isVisible());
  // The room's game state 5: the activity ends in the notice's seconds.
  doc()->set_game_state(3);
  // A range and not exactly 7, because time may already have run off between the notice and the
  // check. The earlier answer gave 20 seconds, so a value here shows that the notice replaced it.
  ASSERT_TRUE(run_until([&] { return hud->activity_seconds > 6.5f && hud->activity_seconds <= 7.0f; }));
  EXPECT_EQ(BattleUILayer2::kActivityEnding, hud->activity_state);
}

TEST_F(ExchangeRoadTest, ASilentServerMakesTheWatchdogReconnectEveryFiveSeconds) {
  start(3, "{}");
  hud->count_down(true);
  ASSERT_TRUE(run_until([&] { return hud->rank_poll_count > 0; }));
  const int armed = frame_count;
  std::vector<int> fired;
  float last = hud->rank_watchdog;
  // The watchdog falls from frame to frame, so a rise means that it fired and was set again. Two
  // rounds of five seconds need about 300 frames; the limit of 360 ends the loop if it stops
  // firing.
  while (fired.size() < 2 && frame_count - armed < 12 * kFramesPerSecond) {
    step();
    if (hud->rank_watchdog > last) fired.push_back(frame_count - armed);
    last = hud->rank_watchdog;
  }
  ASSERT_EQ(2u, fired.size());
  EXPECT_NEAR(5 * kFramesPerSecond, fired[0], 3);
  EXPECT_NEAR(5 * kFramesPerSecond, fired[1] - fired[0], 3);
  EXPECT_NE(std::string::npos, engine::dump_tree(CCNotificationLayer::instance()).find("Connecting again..."));
  // The login's connection and one for each of the two firings make three.
  EXPECT_TRUE(run_until([&] { return connections() >= 3; })) << "connected again each time";
  EXPECT_GE(at_server(GI_GAME_GET_RANK_REQUEST).size(), 5u) << "polled every second meanwhile";
}

TEST_F(ExchangeRoadTest, AfterTheActivityTimeTheTenthSilentStepReconnectsAndTheThirtiethAsksAgain) {
  start(3, R"({"16": [{"activity": {"state": 0, "seconds": 1, "value": 14001}}]})");
  ASSERT_TRUE(run_until([&] { return hud->activity_state == BattleUILayer2::kActivityRunning; }));
  // Stops one step short of the reconnect to show that the first nine leave the connection alone.
  // At 100 ms a step is three frames, so the tenth does not fall into the same frame.
  ASSERT_TRUE(run_until([&] { return hud->activity_poll_count >= 9; })) << "2 s, then steps of 100 ms";
  EXPECT_EQ(1u, connections());
  engine::Node* time = hud->game_time_panel();
  ASSERT_NE(nullptr, time);
  auto* clock = dynamic_cast<engine::LabelTTF*>(time->getChildByTag(0));
  ASSERT_NE(nullptr, clock);
  // By now the activity's single second is long over, so an unclamped clock would show a negative
  // time.
  EXPECT_EQ(std::string("00:00"), clock->getString()) << "never below 0";
  EXPECT_FALSE(time->getChildByTag(1)->isVisible()) << "the title stays hidden";
  ASSERT_TRUE(run_until([&] { return connections() >= 2; }));
  EXPECT_GE(hud->activity_poll_count, 10);
  // The first request was sent when the HUD started, so the second one is the repeat.
  EXPECT_TRUE(run_until([&] { return at_server(GI_GAME_GET_ACTIVITY_STATE_REQUEST).size() >= 2; }))
      << "the state asked again at the 30th step";
}

TEST_F(ExchangeRoadTest, NoticesSwitchTheMasterAndTheHosting) {
  // The delays keep the notices in different frames. Notice 28 undoes what 27 did, and without a
  // gap both could be handled between two checks, so that run_until() would never see the hosted
  // state.
  start(2, R"({"20": [{"master": [26, 10442]}, {"master": [27, 20001], "delay": 0.3},
                      {"master": [28, 20001], "delay": 0.3}, {"master": [26, 20001], "delay": 0.3}]})");
  hud->count_down(false);
  ASSERT_EQ(1, hud->master_wait_armed) << "no group bit: the wait for a master runs";
  // The notices are this request's answer; the call serves to set them off.
  hud->get_game_rand_player_info();
  ASSERT_TRUE(run_until([&] { return (bm.group_word & GROUP_AI_MASTER) != 0; })) << "26 with the own uid";
  EXPECT_EQ(0, hud->master_wait_armed) << "the server chose";
  ASSERT_TRUE(run_until([&] { return (bm.get_role(kOtherFigure)->flags & ROLE_HOSTED) != 0; }))
      << "27: this client hosts the disconnected player's figure";
  ASSERT_TRUE(run_until([&] { return (bm.get_role(kOtherFigure)->flags & ROLE_HOSTED) == 0; }))
      << "28: back to its owner";
  EXPECT_EQ(-1, bm.get_role(kOtherFigure)->ai_level);
  ASSERT_TRUE(run_until([&] { return (bm.group_word & GROUP_AI_MASTER) == 0; })) << "26 with another uid";
}

TEST_F(ExchangeRoadTest, ARelayedHurtEntryChangesOnlyFiguresOfOtherPlayers) {
  // Both entries travel in one message, the one for the own figure first. Once the other figure's
  // HP has changed, the own entry has been passed over and is not merely late.
  start(2, R"({"20": [{"sync": {"uid": 20001, "hurts": [{"role": 1, "dealt": 40, "hp": 100, "taken": 500},
                                                       {"role": 2, "dealt": 70, "hp": 700, "taken": 300}]}}]})");
  hud->get_game_rand_player_info();
  ASSERT_TRUE(run_until([&] { return bm.get_role(kOtherFigure)->stats.hp < 1000; }));
  EXPECT_EQ(700, bm.get_role(kOtherFigure)->stats.hp);
  EXPECT_EQ(70, bm.get_role(kOtherFigure)->stats.damage_dealt);
  EXPECT_EQ(1000, bm.get_role(kOwnFigure)->stats.hp) << "the own figure's HP is the local simulation's";
  EXPECT_EQ(0, bm.get_role(kOwnFigure)->stats.damage_dealt);
}

TEST_F(ExchangeRoadTest, TheGroupRankShowsNoShareBeforeAnyDamageAndUpdatesAtMostEveryTwoSeconds) {
  start(2, R"({"20": [{"sync": {"uid": 20001, "hurts": []}}]})");
  // The information panels place the group damage rank in group battles.
  engine::Node* rank = hud->group_rank_panel;
  ASSERT_NE(nullptr, rank);
  EXPECT_FALSE(rank->isVisible());
  hud->get_game_rand_player_info();
  ASSERT_TRUE(run_until([&] { return rank->isVisible(); }));
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(std::to_string(row + 1), cell(rank, row, 5));
    EXPECT_EQ("0", cell(rank, row, 7));
    // The total damage is still 0 here, so the share must be shown as zero instead of being
    // divided.
    EXPECT_EQ("0.00%", cell(rank, row, 8)) << row;
    EXPECT_EQ("100%", cell(rank, row, 9));
  }
  EXPECT_EQ("tarvo", cell(rank, 0, 6)) << "map order while nobody has dealt damage";
  bm.get_role(kOtherFigure)->stats.damage_dealt = 300;
  bm.get_role(kOwnFigure)->stats.damage_dealt = 100;
  bm.get_role(kOwnFigure)->stats.hp = 500;
  hud->get_game_rand_player_info();
  ASSERT_TRUE(run_until([&] { return at_server(GI_GAME_GET_RAND_PLAYER_REQUEST).size() >= 2; }));
  // The server has the request, but its answer may still be on the way. These frames let it
  // arrive, so that the old text shows a held back update and not a missing notice.
  step(10);
  EXPECT_EQ("0.00%", cell(rank, 0, 8)) << "within 2 s of the last update";
  const timeval first = get_cache_time();
  // Whole seconds are compared, so a difference of 2 could be little more than one second (10.9 to
  // 12.0). A difference of 3 is more than two seconds in any case (10.9 to 13.0).
  ASSERT_TRUE(run_until([&] { return get_cache_time().tv_sec - first.tv_sec >= 3; }));
  hud->get_game_rand_player_info();
  ASSERT_TRUE(run_until([&] { return cell(rank, 0, 6) == "brann"; })) << "the next notice after 2 s";
  EXPECT_EQ("300", cell(rank, 0, 7));
  // 300 of 300 + 100 is 75.00%, and the other 100 is 25.00%. With more damage "brann" moves above
  // "tarvo", who was first by figure id before.
  EXPECT_EQ("75.00%", cell(rank, 0, 8));
  EXPECT_EQ("25.00%", cell(rank, 1, 8));
  EXPECT_EQ("50%", cell(rank, 1, 9));
}

TEST_F(ExchangeRoadTest, JoinedPlayersAreListedOnceAndAtMostTen) {
  // Ten joins with the uids 30000 to 30009. Each piece begins with a comma because it is appended
  // to the messages already in the list.
  std::string joins;
  for (int i = 0; i < 10; ++i) {
    joins += ", {\"join\": {\"uid\": " + std::to_string(30000 + i) + ", \"name\": \"j" + std::to_string(i) +
             "\", \"cfg\": 14001, \"look\": 33}}";
  }
  // Here the list is nested: the first inner list answers the first request, the second the next
  // one. The first holds the own player, 20001 twice and the ten joins, which leaves eleven
  // different candidates for ten places.
  start(3, R"({"20": [[{"players": [{"uid": 10442, "name": "tarvo", "cfg": 14001},
                                     {"uid": 20001, "name": "brann", "cfg": 14001, "look": 18}]},
                       {"join": {"uid": 20001, "name": "brann", "cfg": 14001}})" +
               joins + R"(], [{"players": [{"uid": 30100, "name": "dane", "cfg": 14001}]}]]})");
  ASSERT_TRUE(run_until([&] { return hud->robots.size() >= 10; }));
  // Gives the last join time to arrive, since the wait above ends as soon as ten are listed.
  step(10);
  ASSERT_EQ(10u, hud->robots.size()) << "the 11th player is ignored";
  EXPECT_EQ(20001u, hud->robots[0].uid) << "the own player is no robot";
  for (std::size_t i = 1; i < hud->robots.size(); ++i) EXPECT_NE(20001u, hud->robots[i].uid) << "listed once";
  // 20001 takes index 0 and 30000 to 30008 take 1 to 9, so the list is full when 30009 comes.
  EXPECT_EQ(30008u, hud->robots.back().uid) << "30009 came 11th";
  EXPECT_EQ(10, hud->robot_count);
  // Figure ids follow the list index from 1000 on. The figures carry uid 0; the player's uid stays
  // in the list. The messages give no level, so only its range is checked.
  for (int id = 1000; id < 1010; ++id) {
    CCRole* robot = bm.get_role(id);
    ASSERT_NE(nullptr, robot) << id;
    EXPECT_EQ(0u, robot->uid);
    EXPECT_GE(robot->level, 30);
    EXPECT_LT(robot->level, 70);
    EXPECT_EQ(0x65300, robot->flags & 0x65300);
  }
  EXPECT_EQ(nullptr, bm.get_role(1010));
  // Both come from the look 18 in the player list. The later join for the same uid has no look and
  // must not reset them.
  EXPECT_EQ(2, bm.get_role(1000)->weapon);
  EXPECT_EQ(1, bm.get_role(1000)->glow);
  EXPECT_NE(std::string::npos, engine::dump_tree(hud->dynamic_line()).find("joined the fight"));
  // A new list of players replaces the old one with its figures.
  hud->get_game_rand_player_info();
  ASSERT_TRUE(run_until([&] { return at_server(GI_GAME_GET_RAND_PLAYER_REQUEST).size() >= 2; }));
  ASSERT_TRUE(run_until([&] { return hud->robots.size() == 1; }));
  step(90);
  EXPECT_EQ(1, hud->robot_count);
  ASSERT_NE(nullptr, bm.get_role(1000));
  // Id 1000 is used again at once for the new list's first player.
  EXPECT_STREQ("dane", bm.get_role(1000)->name);
  for (int id = 1001; id < 1010; ++id) {
    // The old figures can still be looked up while they leave, but they are already gone from
    // their side's map.
    EXPECT_EQ(MS_DYING, bm.get_role(id)->state) << id << " leaves with the old list";
    EXPECT_EQ(0u, bm.sides[0].count(id));
  }
}

TEST_F(ExchangeRoadTest, WithOtherPlayersHiddenJoinersAreListedWithoutFiguresUntilTheToggleIsCleared) {
  // The HUD asks for players as soon as it starts, so the first join waits 0.5 s to arrive after
  // the toggle below has been set.
  start(3, R"({"20": [{"join": {"uid": 30001, "name": "ayla", "cfg": 14001}, "delay": 0.5},
                      {"join": {"uid": 30002, "name": "cato", "cfg": 14001}}]})");
  engine::MenuItemToggle* toggle = hide_toggle();
  toggle->activate();
  ASSERT_EQ(1, hud->hide_others);
  ASSERT_TRUE(run_until([&] { return hud->robots.size() == 2; }));
  // robots lists the players and robot_count counts their figures; while others are hidden the two
  // differ, here 2 and 0.
  EXPECT_EQ(0, hud->robot_count);
  EXPECT_EQ(nullptr, bm.get_role(1000));
  EXPECT_EQ(nullptr, bm.get_role(1001));
  // No frame runs between this and the checks: the figures are made from the list within the
  // toggle's callback.
  toggle->activate();
  EXPECT_EQ(2, hud->robot_count);
  ASSERT_NE(nullptr, bm.get_role(1000));
  EXPECT_STREQ("ayla", bm.get_role(1000)->name);
  ASSERT_NE(nullptr, bm.get_role(1001));
  toggle->activate();
  EXPECT_EQ(0, hud->robot_count) << "hidden again";
  EXPECT_EQ(MS_DYING, bm.get_role(1000)->state) << "fading out";
  // The hidden figure still holds id 1000, as no frame has passed. Showing must replace or revive
  // it and put it back into the side's map, or the player would vanish when the fade ends.
  toggle->activate();
  ASSERT_NE(nullptr, bm.get_role(1000));
  EXPECT_NE(MS_DYING, bm.get_role(1000)->state) << "shown again though the hidden figure was still fading out";
  EXPECT_EQ(1u, bm.sides[0].count(1000));
}

}  // namespace
