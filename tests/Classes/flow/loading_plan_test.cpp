// The plan of a loading over the sample data, one row per (target, source):
// what it releases and loads, the role armatures of the battle, the sounds, and
// the total its steps add up to.
#include "Classes/flow/loading_plan.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "platform/engine/file_utils.h"
#include "tests/support/test_paths.h"

namespace {

global_config_t* config() { return singleton_t<global_config_t>::instance(); }
player_doc* doc() { return singleton_t<player_doc>::instance(); }

general_info general(unsigned dict, unsigned state) {
  general_info g = {};
  g.dict = dict;
  g.word2 = state;
  return g;
}

std::vector<std::string> plists(const std::vector<loading_sheet>& sheets) {
  std::vector<std::string> out;
  for (const loading_sheet& s : sheets) out.push_back(s.plist + " " + s.image);
  return out;
}

struct Row {
  const char* name;
  int target, source;
  bool precreate_pending;
  std::function<void()> setup;
  int total;
  int map_id;
  std::vector<std::string> load_sheets;
  std::vector<int> load_armatures;
  std::set<int> step7;
  std::vector<std::string> release_sheets;
  std::vector<int> release_textures;
  std::vector<int> release_whole;
  bool arm_precreate;
  std::set<int> sounds;  // the document's preloaded set afterwards
};

class LoadingPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::instance()->setAssetsRoot(testing_support::source_dir() + "/data/sample");
    engine::FileUtils::instance()->setWritablePath(writable_.path());
    config()->reload();
    doc()->current_town = 1;  // the sample's town scene, with four npc sheets
    doc()->next_map = 101;    // three steps: 20001 twice, 20002, 20003
  }
  void TearDown() override {
    singleton_t<player_doc>::destroy();
    singleton_t<global_config_t>::destroy();
    engine::FileUtils::instance()->reset();
  }
  testing_support::TempDir writable_;
};

const std::vector<std::string> kTownSheets = {
    "ui/ui_mainframe.plist ui/ui_mainframe.png",         "item/diamond.plist item/diamond.png",
    "item/equipment.plist item/equipment.png",           "item/default_role_s.plist item/default_role_s.png",
    "item/boss_head_small.plist item/boss_head_small.png", "npc_smith.plist npc_smith.png",
    "npc_merchant.plist npc_merchant.png",               "npc_sage.plist npc_sage.png",
    "npc_guard.plist npc_guard.png"};
const std::vector<std::string> kNpcSheets(kTownSheets.begin() + 5, kTownSheets.end());
const std::vector<int> kTownArmatures = {24100, 54101, 67001, 67004, 54103, 54102};
const std::vector<std::string> kBattleSheets = {"ui/ui_zhandou.plist ui/ui_zhandou.png",
                                                "item/boss_head_small.plist item/boss_head_small.png"};
const std::set<int> kTownSounds = {20, 21, 23, 25, 26, 27, 103, 105, 501, 502, 503, 506, 505, 507, 508, 510, 511, 512};

TEST_F(LoadingPlanTest, EachChangeOfSceneHasItsListsAndTotal) {
  const std::vector<Row> rows = {
      // 9 sheets + 8 reserved + 7 (armatures) + 40 pre-creation frames + 2 + ceil(18 sounds / 5).
      {"login to town, first time", 1, 0, true, [] {}, 9 + 8 + 7 + 40 + 2 + 4, 1, kTownSheets, kTownArmatures,
       {}, {}, {}, {}, true, kTownSounds},
      {"login to town, later", 1, 0, false, [] {}, 9 + 8 + 7 + 2 + 4, 1, kTownSheets, kTownArmatures, {}, {}, {},
       {}, false, kTownSounds},
      // Roles 20001-20003 and the lined-up general 14002: 4 x 5; 2 sheets; 8 reserved; 24103; 1; 2 x 1 display.
      // From the town: 4 npc sheets + 12; then 2 + ceil(2 old sounds / 5) + ceil(11 new / 5).
      {"town to battle",
       2,
       1,
       false,
       [] {
         doc()->data.own.generals = {general(14002, 4), general(14003, 3)};
         doc()->preloaded_sounds = {20, 21};
       },
       20 + 2 + 8 + 1 + 1 + 2 + 4 + 12 + 2 + 1 + 3,
       101,
       kBattleSheets,
       {24103},
       {14002, 20001, 20002, 20003},
       kNpcSheets,
       kTownArmatures,
       {67001, 67002, 67003, 67004, 67005, 67006},
       false,
       // 20002's bow shoots the arrow with sound 32; hit, death and fall sounds; the three of every battle.
       {32, 41, 43, 44, 45, 46, 47, 48, 504, 513, 514}},
      // The arena: no map roles (66666 has no battle map here); the opponent's and the own lined-up generals.
      // 3 sheets, 8, 24103 and 24150, 1, 2 x 1; from a battle (54160 only after an arena fight): 4 sheets +
      // 54150 + the 2 roles; 2; ceil(7 / 5).
      {"town to arena fight, the arena flag set",
       3,
       2,
       false,
       [] {
         doc()->arena_flag = 1;
         doc()->next_map = 66666;
         doc()->pk_opponent_uid = 30003;
         auto other = std::make_unique<player_cache_data>();
         other->generals = {general(14003, 4), general(14011, 2)};
         doc()->other_players[30003] = std::move(other);
         doc()->data.own.generals = {general(14002, 4)};
       },
       10 + 3 + 8 + 2 + 1 + 2 + 4 + 1 + 2 + 2 + 2,
       66666,
       {kBattleSheets[0], kBattleSheets[1], "ui/ui_role_hd.plist ui/ui_role_hd.png"},
       {24103, 24150},
       {14002, 14003},
       {"ui/ui_role_hd.plist ui/ui_role_hd.png", "ui/ui_zhandou.plist ui/ui_zhandou.png",
        "town_far.plist town_far.png", "town_ground.plist town_ground.png"},
       {54150},
       {},
       false,
       {32, 41, 43, 44, 504, 513, 514}},
      // The opening battle: the hero and its three figures (+5 each), 2 sheets, 8, 24103 and 2, 2 x 1; nothing
      // to release from the login scene once the pre-creation ran; 2; ceil(12 / 5).
      {"login to opening battle", 5, 0, false, [] { doc()->hero_config_id = 14503; doc()->next_map = 66665; },
       4 * 5 + 2 + 8 + 2 + 2 + 2 + 3, 66665, kBattleSheets, {24103}, {14503, 20001, 20002, 20003}, {}, {}, {}, false,
       {32, 41, 42, 43, 44, 45, 46, 47, 48, 504, 513, 514}},
      // Unknown as a target: 1; from a world boss: 2 sheets and 54150 (+3); 2; ceil(6 old / 5); ceil(3 / 5).
      {"world boss to login", 0, 4, false, [] { doc()->preloaded_sounds = {20, 21, 23, 25, 26, 27}; },
       1 + 3 + 2 + 2 + 1, 1, {}, {}, {}, {"ui/ui_role_hd.plist ui/ui_role_hd.png", "ui/ui_zhandou.plist ui/ui_zhandou.png"},
       {54150}, {}, false, {504, 513, 514}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    row.setup();
    config()->get_battle_map(unsigned(doc()->next_map));
    const loading_plan plan = calc_step(row.target, row.source, 8, 0, row.precreate_pending);
    EXPECT_EQ(row.total, plan.total);
    EXPECT_EQ(row.map_id, plan.map_id);
    EXPECT_EQ(row.load_sheets, plists(plan.load_sheets));
    EXPECT_EQ(row.load_armatures, plan.load_armatures);
    EXPECT_TRUE(plan.load_templates.empty());
    EXPECT_EQ(row.step7, plan.step7_armatures);
    EXPECT_EQ(row.release_sheets, plists(plan.release_sheets));
    EXPECT_EQ(row.release_textures, plan.release_textures);
    EXPECT_EQ(row.release_whole, plan.release_whole);
    EXPECT_EQ(row.arm_precreate, plan.arm_precreate);
    EXPECT_EQ(row.sounds, doc()->preloaded_sounds);
  }
}

TEST_F(LoadingPlanTest, RolesLoadedByAnEarlierLoadingAreNotLoadedAgain) {
  config()->get_battle_map(101);
  doc()->battle_armatures = {20001, 20003};
  const loading_plan plan = calc_step(kLoadBattle, kLoadTown, 0, 3, false);
  EXPECT_EQ((std::set<int>{20002}), plan.step7_armatures);
  EXPECT_EQ((std::set<unsigned>{20001, 20002, 20003}), doc()->battle_armatures);
  // 1 role + 2 sheets + 24103 + 1 + 2 x 3 displays; from the town 4 + 12; 2; no old sounds; ceil(9 / 5).
  EXPECT_EQ(5 + 2 + 1 + 1 + 6 + 16 + 2 + 2, plan.total);
}

}  // namespace
