// The battle result over the client as it runs, logged in at the Python game
// server through the real network thread: the request of each mode as the
// server decodes it (tests/peers/battle_result.py), and the server's verdict
// (the game-over notice and the reward notice) as the HUD takes it.
#include <gtest/gtest.h>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/CCjiesuan2UILayer.h"
#include "Classes/battle/battleman2.h"
#include "Classes/data/global_config.h"
#include "Classes/protocol/messages_battle.h"
#include "Classes/ui/armature/Animation.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "engine_ext/CCTimerManager.h"
#include "engine_ext/window_functions.h"
#include "tests/Classes/battle/hud_fixture.h"
#include "tests/Classes/data/road_fixture.h"

namespace {

constexpr unsigned kOwnUid = 10442, kOtherUid = 20001;

class BattleResultRoadTest : public road_test::RoadTest {
 protected:
  void TearDown() override {
    hud = nullptr;
    RoadTest::TearDown();
  }
  // Logged in at the game server, whose script answers the result as given.
  void connect(const std::string& on_result = "") {
    std::string script = "{}";
    if (!on_result.empty()) script = "{\"on_message\": {\"0x2058\": [{\"send\": [" + on_result + "]}]}}";
    game = road_server("game_server.py", "{\"game\": {\"uid\": 10442, \"level\": 12}}", script);
    launch();
    ASSERT_TRUE(log_in_at(game->port()));
    ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/ui_default.xml"));
    singleton_t<global_config_t>::instance()->reload();
    singleton_t<global_config_t>::instance()->load_armature_table("armature_table.xml");
    // The item icons' sheet, registered by the start-up preload in the game.
    singleton_t<CCSceneResoureSp>::instance()->add("ui/overlay.plist", "ui/overlay.png");
  }
  // A new battle of the mode on map 101 and its HUD: the own role (1), an own
  // general (2), another player's figure (3) and a monster (10000).
  void battle(int mode, int group_word = 0, int win = 1) {
    // The earlier battles stay until the end: their HUDs may see a last timer.
    battles.push_back(std::make_unique<battleman2>());
    bm = battles.back().get();
    bm->mode = mode;
    bm->group_word = group_word;
    bm->win = win;
    bm->map_id = 101;
    bm->map_loaded = true;
    std::snprintf(bm->map.md5, sizeof bm->map.md5, "%s", "9e107d9d372bb682");
    bm->ai_clock = 40.7f;
    add(1, kOwnUid, 0, 14001, 900);
    add(2, kOwnUid, 5, 14011, 700);
    add(3, kOtherUid, 0, 14002, 800);
    add(10000, 0, 0, 20001, 300);
    bm->me = 1;
    CCRole* own = bm->get_role(1);
    own->stats.hp = 450;
    own->stats.combo = 9;
    own->stats.best_combo = 6;
    own->stats.hits_taken = 4;
    bm->get_role(3)->stats.best_combo = 2;
    bm->get_role(3)->stats.hp = 0;
    doc()->battle_type = mode == 3 ? 3 : mode;
    doc()->recovery_command = 0;
    doc()->current_group = 7;
    hud = battle_test::show_battle_hud(bm);
    frames(2);
    hud->elapsed_seconds = 42;
  }
  void add(int id, unsigned uid, int general, unsigned cfg, unsigned hp) {
    CCRole* role = new CCRole();
    role->id = id;
    role->uid = uid;
    role->general = general;
    role->cfg = int(cfg);
    bm->roles[id] = role;
    game_role_info record = {};
    record.half1 = static_cast<unsigned short>(id);
    record.half2 = static_cast<unsigned short>(general);
    record.half3 = 12;
    record.word1 = uid;
    record.word2 = cfg;
    record.word5 = hp;
    bm->set_comat_info(&record);
  }
  std::vector<testing_support::PeerRecord> results() const { return game->records("result"); }
  // The game server has read every request posted so far: a marker behind
  // them has arrived (the connection keeps their order).
  void settle() {
    static CGameInsideRequest marker;
    marker.sub_type = GI_GAME_SYNC_REQUEST;
    marker.length = 0;
    const std::size_t before = game->records("package").size();
    doc()->PostServerMessage(MSGID_GAME_INSIDE_REQUEST, &marker, 1);
    ASSERT_TRUE(frames_until([&] { return game->records("package").size() > before; }));
  }

  std::unique_ptr<testing_support::ScriptedServer> game;
  std::vector<std::unique_ptr<battleman2>> battles;
  battleman2* bm = nullptr;
  BattleUILayer2* hud = nullptr;
};

// The entry of a role as written from the layout: role id, best combo, hits
// taken, HP percent, fight seconds, two u16, then the record the server sent.
std::string entry_hex(const char* id4, const char* combo, const char* taken, const char* hp, const char* time,
                      const char* record) {
  return std::string(id4) + combo + taken + hp + time + "00000000" + record;
}

// game_role_info: u16 role, general, level 12, four u16; u32 uid, configuration, two u32;
// two u16; u32 HP; nineteen u32.
std::string record_hex(const char* role, const char* general, const char* uid, const char* cfg, const char* hp) {
  std::string zeros;
  for (int i = 0; i < 19; ++i) zeros += "00000000";
  return std::string(role) + general + "000c" + "0000000000000000" + uid + cfg + "0000000000000000" + "00000000" +
         hp + zeros;
}

TEST_F(BattleResultRoadTest, AWonDungeonSendsTheseBytes) {
  connect();
  battle(0);
  hud->sync_battle_result();
  ASSERT_EQ(1u, game->wait_for("result", 1).size());
  const std::string expected =
      // win 1, 42 s, battle type 0, map 101, two scores
      "0001" "002a" "0000" "00000065" "0002" +
      // the own role: best combo 9 (the running chain), 4 hits taken, 50 %, 40 s of AI
      entry_hex("00000001", "00000009", "00000004", "00000032", "00000028",
                record_hex("0001", "0000", "000028ca", "000036b1", "00000384").c_str()) +
      // the other player's figure: combo 2, no hit, 0 % left, 40 s
      entry_hex("00000003", "00000002", "00000000", "00000000", "00000028",
                record_hex("0003", "0000", "00004e21", "000036b2", "00000320").c_str()) +
      // the md5 text: 16 characters and the NUL
      "0011" "39653130376439643337326262363832" "00";
  EXPECT_EQ(expected, results()[0].text("payload"));
  EXPECT_EQ(0, doc()->recovery_command) << "a won battle leaves the town as it is";
  EXPECT_EQ(0, hud->in_fight);
  EXPECT_TRUE(CCTimerManager::shareTimerManager()->has_timer(hud->GetHandle(), BattleUILayer2::kTimerResultWait));
}

TEST_F(BattleResultRoadTest, TheRequestOfEachMode) {
  connect();
  struct row {
    const char* name;
    int mode, group_word, win;
    bool sent;
    int sent_win, count, own_combo, own_hp, own_time, command;
  };
  const row rows[] = {
      {"dungeon lost", 0, 0, 0, true, 0, 2, 9, 50, 40, 10075},
      {"arena", 1, 0, 1, true, 1, 2, 6, 0, 0, 0},
      {"group battle, AI master", 2, GROUP_BATTLE | GROUP_AI_MASTER, 1, true, 1, 2, 9, 0, 0, 0},
      {"group battle, not the master", 2, GROUP_BATTLE, 1, false, 0, 0, 0, 0, 0, 0},
      {"world boss", 3, 0, 1, false, 0, 0, 0, 0, 0, 0},
      {"no scores (group bit 0x4)", 0, 0x4, 1, true, 0, 0, 0, 0, 0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    battle(r.mode, r.group_word, r.win);
    const std::size_t before = results().size();
    hud->sync_battle_result();
    settle();
    const auto all = results();
    ASSERT_EQ(before + (r.sent ? 1 : 0), all.size());
    EXPECT_EQ(r.command, doc()->recovery_command);
    EXPECT_EQ(r.mode != 3, CCTimerManager::shareTimerManager()->has_timer(hud->GetHandle(),
                                                                         BattleUILayer2::kTimerResultWait));
    EXPECT_EQ(r.mode == 3, CCTimerManager::shareTimerManager()->has_timer(hud->GetHandle(),
                                                                         BattleUILayer2::kTimerActivityReward));
    if (!r.sent) continue;
    const testing_support::PeerRecord& got = all.back();
    EXPECT_EQ(r.sent_win, got.number("win"));
    EXPECT_EQ(r.mode, got.number("battle_type"));
    EXPECT_EQ(101, got.number("map"));
    ASSERT_EQ(r.count, got.number("count"));
    if (r.count == 0) continue;
    EXPECT_EQ(1, got.number("e0_role"));
    EXPECT_EQ(r.own_combo, got.number("e0_combo"));
    EXPECT_EQ(r.own_hp, got.number("e0_hp"));
    EXPECT_EQ(r.own_time, got.number("e0_time"));
    EXPECT_EQ(kOwnUid, got.number("e0_uid"));
    EXPECT_EQ(3, got.number("e1_role")) << "the other player's own figure; no general, no monster";
    EXPECT_EQ(kOtherUid, got.number("e1_uid"));
  }
}

TEST_F(BattleResultRoadTest, NoMaximumHpGivesZeroPercent) {
  connect();
  battle(0);
  bm->get_role(1)->combat.max_hp = 0;
  hud->sync_battle_result();
  ASSERT_EQ(1u, game->wait_for("result", 1).size());
  EXPECT_EQ(0, results()[0].number("e0_hp"));
}

TEST_F(BattleResultRoadTest, AResentResultCarriesTheSameBytes) {
  connect();
  battle(0);
  hud->sync_battle_result();
  ASSERT_EQ(1u, game->wait_for("result", 1).size());
  // The battle goes on under the wait: the clock, the chain, the hits.
  bm->state = BS_AFTER_RESULT;
  hud->elapsed_seconds = 50;
  CCRole* own = bm->get_role(1);
  own->stats.combo = 14;
  own->stats.hits_taken = 8;
  own->stats.hp = 100;
  bm->ai_clock = 55;
  CCNotifyAllMessageWnd(BattleUILayer2::kMsgRecovered, 0, 0);
  const auto both = game->wait_for("result", 2);
  ASSERT_EQ(2u, both.size());
  EXPECT_EQ(both[0].text("payload"), both[1].text("payload"));
}

TEST_F(BattleResultRoadTest, TheEndlessTimeOutSendsTheFloorsVerdict) {
  connect();
  endless_config& cfg = singleton_t<global_config_t>::instance()->endless;
  cfg.floor_count = 2;
  cfg.floors[0].mode = 1;  // clear in time: the time-out loses
  cfg.floors[1].mode = 2;  // survive: the time-out wins
  for (unsigned floor : {0u, 1u}) {
    SCOPED_TRACE(floor);
    battle(0);
    doc()->endless_battle = 1;
    doc()->data.endless.word2 = floor;
    bm->auto_fight = 1;
    const std::size_t before = results().size();
    hud->onEndlessTimeout();
    const auto all = game->wait_for("result", before + 1);
    ASSERT_EQ(before + 1, all.size());
    EXPECT_EQ(floor == 1 ? 1 : 0, all.back().number("win"));
    EXPECT_EQ(2, all.back().number("count"));
    EXPECT_EQ(0, bm->enemy_ai_switch);
    EXPECT_EQ(0, bm->auto_fight) << "the own auto-fight is switched off";
    EXPECT_TRUE(CCTimerManager::shareTimerManager()->has_timer(hud->GetHandle(), BattleUILayer2::kTimerResultWait));
  }
  {
    SCOPED_TRACE("outside the endless tower nothing is sent");
    battle(0);
    doc()->endless_battle = 0;
    const std::size_t before = results().size();
    hud->onEndlessTimeout();
    settle();
    EXPECT_EQ(before, results().size());
  }
}

// The server's verdict: the game-over notice (0x205a sub-type 9: stars, five
// words, the result id last) and the reward notice 0x2028 (its id, coin, a
// word, experience, honour, extra, five words, the items of 36 bytes).
std::string verdict(unsigned stars, unsigned notice_id, unsigned reward_id, int items) {
  std::string notice = "{\"id\": \"0x205a\", \"fields\": [[\"u32\", 9], [\"u16\", 36], [\"u32\", " +
                       std::to_string(stars) + "]";
  for (int i = 0; i < 7; ++i) notice += ", [\"u32\", 0]";
  notice += ", [\"u32\", " + std::to_string(notice_id) + "]]}";
  std::string reward = "{\"id\": \"0x2028\", \"fields\": [[\"u32\", " + std::to_string(reward_id) +
                       "], [\"u32\", 150], [\"u32\", 0], [\"u32\", 40], [\"u32\", 5], [\"u32\", 3]";
  for (int i = 0; i < 5; ++i) reward += ", [\"u32\", 0]";
  reward += ", [\"u16\", " + std::to_string(items) + "]";
  for (int i = 0; i < items; ++i) {
    // uid, dictionary id, upgrade, amount, word; three u16; word; position
    reward += ", [\"u32\", " + std::to_string(500 + i) + "], [\"u32\", " + std::to_string(11001 + i) +
              "], [\"u32\", 0], [\"u32\", " + std::to_string(i + 1) +
              "], [\"u32\", 0], [\"u16\", 0], [\"u16\", 0], [\"u16\", 0], [\"u32\", 0], [\"u32\", 0]";
  }
  return notice + ", " + reward + "]}";
}

TEST_F(BattleResultRoadTest, TheMatchingRewardNoticeMakesTheResultReady) {
  connect(verdict(3, 9001, 9001, 13));
  battle(0);
  hud->hud_phase = BattleUILayer2::kPhaseFight;
  hud->sync_battle_result();
  ASSERT_TRUE(frames_until([&] { return hud->result_ready != 0; }));
  EXPECT_EQ(3, hud->stars);
  EXPECT_EQ(9001u, hud->result_id);
  EXPECT_EQ(150, hud->reward_coin);
  EXPECT_EQ(40, hud->reward_exp);
  EXPECT_EQ(5, hud->reward_honor);
  EXPECT_EQ(3, hud->reward_extra);
  ASSERT_EQ(12, hud->reward_item_count) << "13 items keep 12";
  EXPECT_EQ(11012u, hud->reward_items[11].dict);
  EXPECT_EQ(12u, hud->reward_items[11].amount);
  // The result wait shows the stars, and 200 ms later the rewards: the coins and three items.
  ASSERT_TRUE(frames_until([&] { return hud->hud_phase == BattleUILayer2::kPhaseResult; }));
  CCjiesuan2UILayer* panel = hud->star_result_panel();
  ASSERT_NE(nullptr, panel);
  for (int slot = 0; slot < 4; ++slot) {
    engine::Node* place = panel->getChildByTag(CCjiesuan2UILayer::kTagFirstSlot + slot);
    ASSERT_TRUE(place && place->isVisible()) << slot;
    auto* icon = dynamic_cast<CCMyitemSprite*>(place->getChildByTag(CCjiesuan2UILayer::kTagSlotIcon));
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(slot == 0 ? 12901 : 11000 + slot, icon->item());
    EXPECT_EQ(slot == 0 ? 150 : slot, icon->amount());
  }
}

TEST_F(BattleResultRoadTest, NoStarIsADefeatShownWithoutTheRewardNotice) {
  connect(verdict(0, 9001, 4321, 0));
  battle(0, 0, 0);
  hud->hud_phase = BattleUILayer2::kPhaseFight;
  hud->sync_battle_result();
  ASSERT_TRUE(frames_until([&] { return hud->hud_phase == BattleUILayer2::kPhaseResult; }));
  EXPECT_EQ(9001u, hud->result_id);
  EXPECT_EQ("shibai", hud->result_armature()->getArmature()->getAnimation()->getCurrentMovementName());
  EXPECT_EQ(nullptr, hud->star_result_panel()) << "no rewards";
}

TEST_F(BattleResultRoadTest, AnotherIdIsIgnoredAndTheMapGivesTheDefaults) {
  connect(verdict(2, 9001, 9002, 1));
  battle(0);
  hud->sync_battle_result();
  ASSERT_TRUE(frames_until([&] { return hud->result_id == 9001u; }));
  // The reward notice comes in the same write as the game-over notice.
  frames(10);
  EXPECT_EQ(0, hud->result_ready);
  EXPECT_EQ(0, hud->reward_item_count);
  EXPECT_EQ(100, hud->reward_coin) << "map 101's first level";
  EXPECT_EQ(20, hud->reward_exp);
  EXPECT_EQ(0, hud->reward_honor);
}

TEST_F(BattleResultRoadTest, TheStarsWordIsClamped) {
  struct row {
    unsigned word;
    int stars, ready;
  };
  connect(verdict(7, 9001, 9003, 0));
  for (const row& r : {row{7, 3, 0}, row{0, 0, 1}}) {
    SCOPED_TRACE(r.word);
    battle(0);
    PHDR header;
    header.id = GI_GAME_OVER_NOTIFY;
    CGIGameOverNotify notice;
    notice.score = r.word;
    notice.word9 = 77;
    CCNotifyAllMessageWnd(BattleUILayer2::kMsgNotice, reinterpret_cast<long>(&header),
                          reinterpret_cast<long>(&notice));
    EXPECT_EQ(r.stars, hud->stars);
    EXPECT_EQ(r.ready, hud->result_ready) << "a defeat is ready at once";
  }
  {
    SCOPED_TRACE("seven stars from the server act as three");
    battle(0);
    hud->sync_battle_result();
    ASSERT_TRUE(frames_until([&] { return hud->result_id == 9001u; }));
    EXPECT_EQ(3, hud->stars);
  }
}

}  // namespace
