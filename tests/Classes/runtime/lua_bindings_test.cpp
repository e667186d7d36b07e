// The game's script bindings in the real LuaJIT state of the engine's Lua
// host: number conversions into the records, the checks every bound function
// makes (with the texts Lua shows), the collector of script-made records and
// the scene classes.
#include "Classes/runtime/lua_bindings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "message_queue/singleton.h"
#include "platform/engine/autorelease_pool.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/lua_engine.h"
#include "tests/support/lua_run.h"
#include "tests/support/test_paths.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}
#include "tolua++.h"

namespace {

using testing_support::lua_number;
using testing_support::lua_run;

// Each test gets a fresh Lua state whose globals doc, quick, task and tmp refer to the native
// records inside the player_doc singleton. A test can therefore write through Lua and check the
// same memory through doc(), or the other way round.
class LuaBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::instance()->setWritablePath(writable_.path());
    L = engine::LuaEngine::defaultEngine()->getLuaState();
    tolua__open(L);
    // The bindings must be registered before this chunk runs, because it uses singleton_t_for_lua.
    // lua_run gives an empty string on success and the error text otherwise, so comparing with ""
    // shows the reason when it fails.
    ASSERT_EQ("", lua_run(L, "doc = singleton_t_for_lua:get_player_doc()\n"
                             "quick = doc:get_quick_data()\n"
                             "task = doc:get_task_data_tmp()\n"
                             "tmp = doc:get_tmp_data_lua()\n"));
  }
  // The Lua engine goes first, while the records its globals point into still exist. The
  // player_doc is destroyed after it, so the next test starts with new records.
  void TearDown() override {
    engine::LuaEngine::destroyDefaultEngine();
    engine::AutoreleasePool::instance().drain();
    singleton_t<player_doc>::destroy();
    engine::FileUtils::instance()->reset();
  }
  player_doc* doc() { return singleton_t<player_doc>::instance(); }
  // A userdata of the type that holds a null pointer, as global `name`
  // (tolua_pushusertype would push nil for null).
  void push_null(const char* type, const char* name) {
    *static_cast<void**>(lua_newuserdata(L, sizeof(void*))) = nullptr;
    // The userdata holds just one pointer, the form in which tolua keeps an object. With the
    // type's registered metatable it passes as that type, which leaves the null check as the one
    // that has to fail.
    luaL_getmetatable(L, type);
    lua_setmetatable(L, -2);
    lua_setglobal(L, name);
  }

  testing_support::TempDir writable_;
  lua_State* L = nullptr;
};

TEST_F(LuaBindingsTest, NumbersConvertByTruncationThenWrap) {
  struct Row {
    const char* assignment;  // run in Lua
    const char* read_back;   // the field, read from Lua
    double expected;
    std::function<double(player_doc&)> native;
  };
  // A 16-bit field keeps the value modulo 65536: 70000 - 65536 = 4464, and -32769 + 65536 = 32767.
  // A 32-bit field does the same modulo 2^32, so 2^32 + 5 leaves 5, and 2^31 in a signed field
  // turns into -2147483648. Fractions are cut toward zero before that, so -3.9 gives -3, not -4.
  // NaN and the huge powers of two must all end as 0.
  const Row rows[] = {
      {"quick.m_level = 70000", "quick.m_level", 4464, [](player_doc& d) { return d.quick.m_level; }},
      {"quick.m_level = -1", "quick.m_level", -1, [](player_doc& d) { return d.quick.m_level; }},
      {"quick.m_level = -32769", "quick.m_level", 32767, [](player_doc& d) { return d.quick.m_level; }},
      {"task.m_task_type = 3.9", "task.m_task_type", 3, [](player_doc& d) { return d.task_data_tmp.m_task_type; }},
      {"task.m_task_type = -3.9", "task.m_task_type", -3, [](player_doc& d) { return d.task_data_tmp.m_task_type; }},
      {"quick.m_uid = -1", "quick.m_uid", 4294967295.0, [](player_doc& d) { return d.quick.m_uid; }},
      {"quick.m_comat_me = 2^32 + 5", "quick.m_comat_me", 5, [](player_doc& d) { return d.quick.m_comat_me; }},
      {"quick.m_vip_level = 2^31", "quick.m_vip_level", -2147483648.0,
       [](player_doc& d) { return d.quick.m_vip_level; }},
      {"quick.m_weapon_ani = 0/0", "quick.m_weapon_ani", 0, [](player_doc& d) { return d.quick.m_weapon_ani; }},
      {"quick.m_comat_all = 2^63", "quick.m_comat_all", 0, [](player_doc& d) { return d.quick.m_comat_all; }},
      {"quick.m_exp_level = -2^63", "quick.m_exp_level", 0, [](player_doc& d) { return d.quick.m_exp_level; }},
      {"tmp.m_data1 = -2^64", "tmp.m_data1", 0, [](player_doc& d) { return d.tmp_data_lua.m_data1; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.assignment);
    doc()->quick.reset();
    // These fields are expected to become 0 in their rows. Starting them at 9 makes an assignment
    // that silently did nothing show up as a failure.
    doc()->quick.m_comat_all = doc()->quick.m_exp_level = 9;
    doc()->tmp_data_lua.m_data1 = 9;
    ASSERT_EQ("", lua_run(L, row.assignment));
    // The value is read both ways because the getter converts too: an unsigned field holding
    // 0xffffffff must come back to Lua as 4294967295, not as -1.
    EXPECT_EQ(row.expected, lua_number(L, row.read_back));
    EXPECT_EQ(row.expected, row.native(*doc()));
  }
}

// Most rows try to put something other than 12 into quick.m_level, so a check that let the call
// through would be visible in the record as well as in the missing error text. The remaining
// attempts aim at the task record.
TEST_F(LuaBindingsTest, FailedChecksRaiseTheGeneratorsTextsAndChangeNothing) {
  push_null("player_doc", "null_doc");
  push_null("player_quick", "null_quick");
  struct Row {
    const char* name;
    const char* code;
    const char* shown;  // a call's error carries the chunk's position; a metamethod's does not
  };
  // Argument numbers count self as #1, which is why the string passed to CCValdrinaScene:to is
  // reported as argument #2. In that row both outcomes of the and/or expression, 5 and 6, differ
  // from 12, so the assignment would be noticed whatever the call returned.
  const Row rows[] = {
      {"wrong self", "player_doc.get_quick_data({}).m_level = 5",
       "test:1: error in function 'get_quick_data'.\n     argument #1 is 'table'; 'player_doc' expected.\n"},
      {"a record as the wrong self", "player_doc.get_quick_data(quick).m_level = 5",
       "test:1: error in function 'get_quick_data'.\n     argument #1 is 'player_quick'; 'player_doc' expected.\n"},
      {"null self", "null_doc:get_quick_data().m_level = 5", "test:1: invalid 'self' in function 'get_quick_data'"},
      {"null record read", "quick.m_level = null_quick.m_level", "invalid 'self' in accessing variable 'm_level'"},
      {"null record write", "null_quick.m_level = 5", "invalid 'self' in accessing variable 'm_level'"},
      {"wrong argument type", "quick.m_level = CCValdrinaScene:to('town') and 5 or 6",
       "test:1: error in function 'to'.\n     argument #2 is 'string'; 'engine::Node' expected.\n"},
      {"an extra argument", "doc:get_quick_data(1).m_level = 5",
       "test:1: error in function 'get_quick_data'.\n     argument #2 is 'number'; '[no object]' expected.\n"},
      {"a field accessor given another record", "getmetatable(quick)['.set'].m_level(task, 5)",
       "test:1: invalid 'self' in accessing variable 'm_level'"},
      {"a field reader given another record", "quick.m_level = getmetatable(quick)['.get'].m_level(task)",
       "test:1: invalid 'self' in accessing variable 'm_level'"},
      {"a non-number assignment", "quick.m_level = {}",
       "invalid type in variable assignment.\n     value is 'table'; 'number' expected.\n"},
      {"a non-number into a task field", "task.m_task_type = 'three'",
       "invalid type in variable assignment.\n     value is 'string'; 'number' expected.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    doc()->quick.reset();
    doc()->quick.m_level = 12;
    // The loop walks the task record as a run of adjacent ints from m_task_dict to m_int, so it
    // depends on those members staying in that order with only ints between them. Filling every
    // word with 1 lets the loop below catch a stray write at any offset, such as quick's setter
    // being applied to task.
    for (int* w = &doc()->task_data_tmp.m_task_dict; w <= &doc()->task_data_tmp.m_int; ++w) *w = 1;
    EXPECT_EQ(row.shown, lua_run(L, row.code));
    EXPECT_EQ(12, doc()->quick.m_level);
    // Reading through Lua again also shows that the state still works after the raised error.
    EXPECT_EQ(12, lua_number(L, "quick.m_level"));
    for (const int* w = &doc()->task_data_tmp.m_task_dict; w <= &doc()->task_data_tmp.m_int; ++w) EXPECT_EQ(1, *w);
  }
}

int g_collected = 0;
// A lua_CFunction is a plain function pointer and cannot carry captured state, so the original
// collector and the count live in globals.
lua_CFunction g_collector = nullptr;

// The call is passed on with the Lua stack untouched, so the record is still freed exactly as
// without the counter.
int counting_collector(lua_State* L) {
  ++g_collected;
  return g_collector(L);
}

TEST_F(LuaBindingsTest, CollectorFreesLocalRecordsOnly) {
  // Count the calls of the collector the bindings registered for the record.
  luaL_getmetatable(L, "player_quick");
  // The collector is stored in the type's metatable under this key. It is swapped before the test
  // creates any record, so that every collection of a script-made one passes through the counter.
  lua_getfield(L, -1, ".collector");
  g_collector = lua_tocfunction(L, -1);
  // The wrapper calls this pointer without checking it, so a type registered without a collector
  // has to stop the test here.
  ASSERT_NE(nullptr, g_collector);
  lua_pop(L, 1);
  lua_pushcfunction(L, &counting_collector);
  lua_setfield(L, -2, ".collector");
  lua_pop(L, 1);
  g_collected = 0;

  // This makes 1 + 4 + 3 = 8 records that Lua owns, through new_local and the call syntax, and 2
  // through new, which Lua does not own. Assigning m_level proves that each one is a usable
  // record.
  ASSERT_EQ("", lua_run(L, "local fresh = player_quick:new_local()\n"
                           "defaults = {fresh.m_uid, fresh.m_general_dict, fresh.m_level, fresh.m_exp_extra,\n"
                           "  fresh.m_exp_level, fresh.m_comat_me, fresh.m_comat_all, fresh.m_vip_level,\n"
                           "  fresh.m_weapon_ani, fresh.m_weapon_effect}\n"
                           "for i = 1, 4 do player_quick:new_local().m_level = i end\n"
                           "for i = 1, 3 do player_quick().m_level = i end\n"
                           "kept = {}\n"
                           "for i = 1, 2 do kept[i] = player_quick:new(); kept[i].m_level = 40 + i end\n"));
  const double defaults[] = {0, 0, -1, 0, 0, 0, 0, 0, 1, 1};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(defaults[i], lua_number(L, "defaults[" + std::to_string(i + 1) + "]"));

  // The native pointers are taken while kept still refers to the records, since Lua offers no way
  // to reach them afterwards.
  std::vector<player_quick*> owned_by_nobody;
  for (int i = 1; i <= 2; ++i) {
    lua_getglobal(L, "kept");
    lua_rawgeti(L, -1, i);
    owned_by_nobody.push_back(static_cast<player_quick*>(tolua_tousertype(L, -1, nullptr)));
    lua_pop(L, 2);
  }
  // The chunk's local fresh is out of reach by now. A full cycle runs the finalizers and the next
  // one frees the userdata blocks, so a record collected twice would push the count past 8.
  ASSERT_EQ("", lua_run(L, "collectgarbage('collect'); collectgarbage('collect')"));
  EXPECT_EQ(8, g_collected);

  ASSERT_EQ("", lua_run(L, "kept = nil; collectgarbage('collect'); collectgarbage('collect')"));
  // Dropping the last Lua reference to the two records made with new must not call the collector.
  // Their levels, 41 and 42, are still readable below.
  EXPECT_EQ(8, g_collected);
  EXPECT_EQ(41, owned_by_nobody[0]->m_level);
  EXPECT_EQ(42, owned_by_nobody[1]->m_level);
  for (player_quick* q : owned_by_nobody) delete q;  // nobody else will
}

TEST_F(LuaBindingsTest, ScenesAndTheTownLayer) {
  CCValdrinaScene* town = CCValdrinaScene::create();
  // The town is pushed under its base type on purpose, so that CCValdrinaScene:to has a real
  // downcast to do.
  tolua_pushusertype(L, town, "engine::Node");
  lua_setglobal(L, "town_node");
  // The splash scene is accepted as a node but is not a town, so the conversion yields nil instead
  // of an error, and nil itself is accepted in the same way. A string, by contrast, raises an
  // error, as the failed-checks test shows.
  ASSERT_EQ("", lua_run(L, "splash = SplashLayer:scene()\n"
                           "town_scene = CCValdrinaScene:scene()\n"
                           "town = CCValdrinaScene:to(town_node)\n"
                           "not_town = CCValdrinaScene:to(splash)\n"
                           "from_nil = CCValdrinaScene:to(nil)\n"
                           "walking = town:game_player_layer()\n"));
  lua_getglobal(L, "town");
  // The downcast must hand back the very same object, not a copy or another town.
  EXPECT_EQ(town, tolua_tousertype(L, -1, nullptr));
  lua_pop(L, 1);
  EXPECT_EQ("", lua_run(L, "assert(tolua.type(town) == 'CCValdrinaScene')\n"
                           "assert(tolua.type(town_scene) == 'engine::Scene')\n"
                           "assert(tolua.type(splash) == 'engine::Scene')\n"
                           "assert(not_town == nil and from_nil == nil and walking == nil)\n"));
  lua_getglobal(L, "town_scene");
  auto* scene = static_cast<engine::Node*>(tolua_tousertype(L, -1, nullptr));
  lua_pop(L, 1);
  ASSERT_NE(nullptr, scene);
  // The scene built for Lua must hold a town layer under kTag, the tag by which native code can
  // find it again.
  EXPECT_NE(nullptr, dynamic_cast<CCValdrinaScene*>(scene->getChildByTag(CCValdrinaScene::kTag)));
}

}  // namespace
