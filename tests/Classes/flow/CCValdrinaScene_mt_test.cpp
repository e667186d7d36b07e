// The town scene as the client enters it: the parallax map from the sample
// town's real TMX files and tables (the walkable width from the full-speed
// layer, the "tx" decoration), the fallback town and the empty walking layer
// when no map exists, the start-up script run once with real LuaJIT, touches
// refused under a modal dialog, and against the Python game server the asks of
// scene() and a tap whose walk ends as the position report 0x208B.
#include "Classes/flow/CCValdrinaScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/chooserolelayer.h"
#include "Classes/ui/displays/roleSimpleDisplay.h"
#include "Classes/flow/gameuilayer.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/lua_engine.h"
#include "platform/engine/parallax_node.h"
#include "platform/engine/tmx_tiled_map.h"
#include "tests/Classes/flow/town_fixture.h"
#include "tests/support/lua_run.h"
#include "tests/support/thread_log_capture.h"

extern "C" {
#include <lua.h>
}
#include "tolua++.h"

namespace {

using town_test::TownTest;

std::vector<engine::TMXTiledMap*> tiled_maps(const CCValdrinaScene* town) {
  std::vector<engine::TMXTiledMap*> out;
  for (engine::Node* child : town->getScrollLayer()->getChildren()) {
    if (auto* map = dynamic_cast<engine::TMXTiledMap*>(child)) out.push_back(map);
  }
  return out;
}

// The one decoration of the ground map (after its road layer) is the lantern at z and (x, y).
void expect_one_lantern(const engine::TMXTiledMap* ground, int z, float x, float y) {
  ASSERT_EQ(2u, ground->getChildren().size()) << "the road layer and one decoration";
  auto* lantern = dynamic_cast<ArmatureDisplay*>(ground->getChildren().back());
  ASSERT_NE(nullptr, lantern);
  EXPECT_EQ("lantern", lantern->getArmatureName());
  EXPECT_EQ(z, lantern->getZOrder());
  EXPECT_FLOAT_EQ(x, lantern->getPosition().x);
  EXPECT_FLOAT_EQ(y, lantern->getPosition().y);
}

TEST_F(TownTest, TheSampleTownsMapLayersDecorationAndNpcRow) {
  launch_town();
  // A screen a battle interrupted: the HUD reopens it once the town is shown.
  singleton_t<player_doc>::instance()->recovery_command = 10500;
  CCValdrinaScene* town = enter_town();
  ASSERT_NE(nullptr, town);
  EXPECT_FLOAT_EQ(3200, town->map_width()) << "50 tiles of 64 points on the ground layer";
  EXPECT_FLOAT_EQ(3200, walking()->getMapWidth());
  const std::vector<engine::TMXTiledMap*> maps = tiled_maps(town);
  ASSERT_EQ(3u, maps.size());
  EXPECT_EQ("bg/tmx/town_far.tmx", maps[0]->getFile());
  EXPECT_EQ(-3, maps[0]->getZOrder());
  EXPECT_FLOAT_EQ(0.2f, town->getScrollLayer()->ratioOf(maps[0]).x);
  EXPECT_FLOAT_EQ(1.0f, town->getScrollLayer()->ratioOf(maps[2]).x);

  // The ground's "tx" lantern at its z and place.
  expect_one_lantern(maps[2], 7, 1200, 260);

  // The walking layer at z 6, the NPC row at z 5 over it, the HUD at 100.
  EXPECT_EQ(6, walking()->getZOrder());
  ASSERT_EQ(4u, walking()->npcs().size());
  EXPECT_EQ(14013, walking()->npcs()[0].id);
  EXPECT_EQ(42101, walking()->npcs()[0].say_id);
  EXPECT_FLOAT_EQ(400, walking()->npcs()[0].pos.x);
  EXPECT_FLOAT_EQ(330, walking()->npcs()[0].pos.y);
  ASSERT_NE(nullptr, walking()->npcs()[0].display);
  EXPECT_EQ(5, walking()->npcs()[0].display->getParent()->getZOrder());
  EXPECT_FLOAT_EQ(0.86f, walking()->npcs()[0].display->getScale());
  ASSERT_NE(nullptr, town->hud());
  EXPECT_EQ(100, town->hud()->getZOrder());
  EXPECT_EQ(walking()->GetHandle(), town->hud()->gameplayerlayer_handle());
  EXPECT_EQ(0, singleton_t<player_doc>::instance()->recovery_command) << "the HUD took the pending command";

  // The walking layer's own role, portal and hidden marker.
  ASSERT_NE(nullptr, walking()->own_role());
  EXPECT_EQ("warrior", walking()->own_role()->getArmatureName()) << "armature 24000: role 14000 + 10000";
  EXPECT_FLOAT_EQ(600, walking()->own_role()->getPosition().x);
  EXPECT_EQ(150, walking()->own_role()->getZOrder());
  ASSERT_NE(nullptr, walking()->portal());
  EXPECT_FLOAT_EQ(3200 - 262, walking()->portal()->getPosition().x);
  EXPECT_FLOAT_EQ(169, walking()->portal()->getPosition().y);
  EXPECT_EQ(119, walking()->portal()->getZOrder());
  ASSERT_NE(nullptr, walking()->walk_marker());
  EXPECT_FALSE(walking()->walk_marker()->isVisible());
}

TEST_F(TownTest, DecorationsWithoutAnArmatureAreSkippedAndTheOthersTakeTheirDefaults) {
  launch_town();
  // The ground map of the update tree: an object without "ani", one whose armature does not exist,
  // and a lantern with neither place nor z.
  put_update("bg/tmx/town_ground.tmx",
             "<map width='50' height='6' tilewidth='64' tileheight='64'><layer name='road'/>"
             "<objectgroup name='tx'>"
             "<object name='sign'><properties><property name='x' value='5'/></properties></object>"
             "<object name='ghost'><properties><property name='ani' value='99999'/></properties></object>"
             "<object name='lantern'><properties><property name='ani' value='54140'/></properties></object>"
             "</objectgroup></map>");
  CCValdrinaScene* town = enter_town();
  ASSERT_NE(nullptr, town);
  const std::vector<engine::TMXTiledMap*> maps = tiled_maps(town);
  ASSERT_EQ(3u, maps.size());
  expect_one_lantern(maps[2], 100, 0, 0);
}

TEST_F(TownTest, TheLastFullSpeedLayerGivesTheWidth) {
  launch_town();
  const struct {
    const char* items;
    float width;
  } cases[] = {
      {"<item r='0.2' z='-3' fn='bg/tmx/town_far.tmx'/><item r='0.5' z='-2' fn='bg/tmx/town_middle.tmx'/>", 4000},
      {"<item r='1.0' z='-2' fn='bg/tmx/town_ground.tmx'/><item r='1.0' z='-1' fn='bg/tmx/town_middle.tmx'/>", 1920},
      {"<item r='0.999' z='-1' fn='bg/tmx/town_far.tmx'/>", 1280},
      {"<item r='0.998' z='-1' fn='bg/tmx/town_far.tmx'/>", 4000},
      {"<item r='1.0' z='-1' fn='bg/tmx/missing.tmx'/>", 4000},
  };
  // Towns 11 to 15, each on a background of its own.
  std::string stages = "<root><map>", maps = "<root>", backgrounds = "<root>";
  for (int i = 0; i < 5; ++i) {
    const std::string id = std::to_string(11 + i);
    stages += "<item id='" + id + "' scene='1' file='widths.xml'/>";
    maps += "<map id='" + id + "' bg_id='" + id + "'/>";
    backgrounds += "<bginfo id='" + id + "'>" + cases[i].items + "</bginfo>";
  }
  put_update("etc/map_table.xml", stages + "</map></root>");
  put_update("maps/widths.xml", maps + "</root>");
  put_update("etc/bginfo_table.xml", backgrounds + "</root>");
  global_config_t* config = singleton_t<global_config_t>::instance();
  ASSERT_TRUE(config->load_map_table("map_table.xml"));
  ASSERT_TRUE(config->load_bginfo_table("bginfo_table.xml"));
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(cases[i].items);
    doc()->current_town = 11 + i;
    CCValdrinaScene* town = enter_town();
    ASSERT_NE(nullptr, town);
    EXPECT_EQ(11 + i, doc()->current_town);
    EXPECT_FLOAT_EQ(cases[i].width, town->map_width());
    EXPECT_FLOAT_EQ(cases[i].width - 262, walking()->portal()->getPosition().x);
  }
}

TEST_F(TownTest, AnUnknownTownFallsBackToTheDefaultTown) {
  launch_town();
  // The default town 10001 exists in this configuration: it is the sample town's map under that id.
  put_update("maps/fallback.xml",
             "<root><map id='10001' bg_id='1'><npcs><npc npc_id='14096' x='700' say_id='42103'/></npcs></map></root>");
  put_update("etc/map_table.xml", "<root><map><item id='10001' scene='1' file='fallback.xml'/></map></root>");
  global_config_t* config = singleton_t<global_config_t>::instance();
  ASSERT_TRUE(config->load_map_table("map_table.xml"));
  doc()->current_town = 777;
  doc()->current_section = 4;
  doc()->next_map = 5;
  testing_support::ThreadLog log;
  CCValdrinaScene* town = enter_town();
  ASSERT_NE(nullptr, town);
  EXPECT_EQ(10001, doc()->current_town);
  EXPECT_EQ(10101, doc()->next_map);
  EXPECT_EQ(0, doc()->current_section);
  EXPECT_NE(std::string::npos, log.text().find("init scene map faild. use default scene map."));
  EXPECT_FLOAT_EQ(3200, town->map_width());
  ASSERT_EQ(1u, walking()->npcs().size());
  EXPECT_EQ(10001, walking()->npcs()[0].map_id);
}

TEST_F(TownTest, WithoutAnyMapTheTownIsAnEmptyWalkingLayer) {
  launch_town();
  const struct {
    const char* what;
    int town;
    std::size_t npcs;
    const char* logged;
    float tap_x;
  } cases[] = {
      {"no town and no default town", 777, 0, "init scene map faild. use default scene map.", 800},
      {"the background record is missing", 1, 4, "town map 1: no background 7", 900},
  };
  put_update("maps/town.xml",
             "<root><map id='1' bg_id='7'><npcs><npc npc_id='14013' x='400' say_id='42101'/>"
             "<npc npc_id='14015' x='900' say_id='42102'/><npc npc_id='14096' x='1400' say_id='42103'/>"
             "<npc npc_id='14097' x='1900' say_id='42104'/></npcs></map></root>");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    doc()->current_town = c.town;
    testing_support::ThreadLog log;
    CCValdrinaScene* town = enter_town();
    ASSERT_NE(nullptr, town);
    EXPECT_TRUE(tiled_maps(town).empty());
    EXPECT_FLOAT_EQ(4000, town->map_width());
    ASSERT_NE(nullptr, walking());
    EXPECT_NE(nullptr, walking()->own_role());
    ASSERT_NE(nullptr, walking()->portal());
    EXPECT_FLOAT_EQ(4000 - 262, walking()->portal()->getPosition().x);
    EXPECT_EQ(c.npcs, walking()->npcs().size());
    const std::string text = log.text();
    EXPECT_NE(std::string::npos, text.find(c.logged)) << text;
    EXPECT_NE(std::string::npos, text.find("an empty walking layer of width 4000"));
    // Still walkable.
    const float camera = walking()->camera_offset();
    engine_test::tap(c.tap_x, 200);
    ASSERT_TRUE(walk_ends());
    EXPECT_FLOAT_EQ(c.tap_x + camera, walking()->own_role()->getPosition().x);
  }
}

TEST_F(TownTest, TheStartScriptRunsOnceAProcessAcrossVisitsAndALogout) {
  launch_town();
  // A start-up script of the test's own in the update tree, which the package's script yields to.
  put_update("luaScript/controller.lua",
             "controller_runs = (controller_runs or 0) + 1\n"
             "controller_path = package.path\n"
             "text_asks = {}\n"
             "function get_task_data()\n"
             "  local t = singleton_t_for_lua:get_player_doc():get_task_data_tmp()\n"
             "  text_asks[#text_asks + 1] = t.m_task_dict\n"
             "  t.m_publish_npc = 14013\n"
             "end\n");
  doc()->data.tasks[0].task_id = 10001;
  doc()->data.tasks[0].state = 1;
  ASSERT_EQ(nullptr, engine::ScriptEngineManager::instance()->getScriptEngine());
  ASSERT_NE(nullptr, enter_town());
  engine::LuaEngine* lua = engine::ScriptEngineManager::instance()->getScriptEngine();
  ASSERT_EQ(engine::LuaEngine::defaultEngine(), lua);
  lua_State* L = lua->getLuaState();
  const std::string root = engine::FileUtils::instance()->getWritablePath() + "update/";
  EXPECT_EQ("", testing_support::lua_run(L, "assert(controller_runs == 1)\n"
                                            "assert(controller_path:sub(1, " + std::to_string(root.size() + 5) +
                                                ") == '" + root + "?.lua')\n"
                                            "assert(#text_asks == 1 and text_asks[1] == 10001)\n"));
  EXPECT_EQ(14013, doc()->data.task_texts[0].m_publish_npc) << "the document took the script's text";
  // A script reaches the town's scroll layer.
  tolua_pushusertype(L, town(), "engine::Node");
  lua_setglobal(L, "town_node");
  EXPECT_EQ("", testing_support::lua_run(L, "scroll = CCValdrinaScene:to(town_node):getScrollLayer()\n"));
  lua_getglobal(L, "scroll");
  EXPECT_EQ(static_cast<engine::Node*>(town()->getScrollLayer()), tolua_tousertype(L, -1, nullptr));
  lua_pop(L, 1);

  ASSERT_NE(nullptr, enter_town());
  // Logging out resets the document and leaves the town; a new login enters it again.
  engine::Director::instance()->replaceScene(chooserolelayer::scene());
  frames(2);
  doc()->reset();
  doc()->quick.m_general_dict = 14000;
  doc()->current_town = 1;
  doc()->data.tasks[0].task_id = 10001;
  ASSERT_NE(nullptr, enter_town());
  EXPECT_EQ(lua, engine::ScriptEngineManager::instance()->getScriptEngine());
  // The script did not start again; only the HUD's tracker asked it for the
  // text of the task the reset document no longer holds.
  EXPECT_EQ("", testing_support::lua_run(L, "assert(controller_runs == 1, controller_runs)\n"
                                            "assert(#text_asks == 2, #text_asks)\n"
                                            "assert(text_asks[2] == 10001, text_asks[2])\n"));
}

TEST_F(TownTest, ATouchUnderAModalDialogDoesNotReachTheWalkingLayer) {
  launch_town(600, 150);
  CCValdrinaScene* town = enter_town();
  ASSERT_NE(nullptr, town);
  // A dialog the HUD opens modally (a plain layer that takes no touch itself).
  engine::Layer* dialog = engine::Layer::create();
  dialog->doModal(town->hud(), 10);
  ASSERT_TRUE(town->hud()->HasStyle(WS_INPUT_DISABLED));
  engine_test::tap(700, 200);
  frames(3);
  EXPECT_FALSE(walking()->is_walking());
  EXPECT_FLOAT_EQ(600, walking()->own_role()->getPosition().x);
  dialog->EndDialog(0);
  frames(1);
  engine_test::tap(700, 200);
  frames(1);
  EXPECT_TRUE(walking()->is_walking());
  ASSERT_TRUE(walk_ends());
  EXPECT_FLOAT_EQ(700, walking()->own_role()->getPosition().x);
  EXPECT_FLOAT_EQ(200, walking()->own_role()->getPosition().y);
}

}  // namespace
