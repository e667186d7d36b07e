// The document's calls of the script functions that fill its scratch records:
// failure (no engine yet, no function, a script that raises) is reported,
// logged once and changes nothing; the sample start-up script, found by the
// town scene's search path rule, loads its second file and fills the records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Classes/data/player_doc.h"
#include "Classes/runtime/lua_bindings.h"
#include "message_queue/singleton.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/lua_engine.h"
#include "tests/Classes/data/doc_fixture.h"
#include "tests/support/lua_run.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/test_paths.h"

namespace {

using testing_support::lua_run;

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class DocScriptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::instance()->setWritablePath(writable_.path());
    engine::FileUtils::instance()->setAssetsRoot(testing_support::source_dir() + "/data/sample");
  }
  void TearDown() override {
    engine::LuaEngine::destroyDefaultEngine();
    singleton_t<player_doc>::destroy();
    engine::FileUtils::instance()->reset();
  }
  player_doc& doc() { return *singleton_t<player_doc>::instance(); }
  // The engine installed as the town scene does it, with the game's bindings.
  lua_State* install_engine() {
    engine::LuaEngine* lua = engine::LuaEngine::defaultEngine();
    engine::ScriptEngineManager::instance()->setScriptEngine(lua);
    tolua__open(lua->getLuaState());
    return lua->getLuaState();
  }
  void fill_scratch(int word) {
    for (int* w = &doc().task_data_tmp.m_task_dict; w <= &doc().task_data_tmp.m_int; ++w) *w = word;
    doc().tmp_data_lua = {word, word};
  }
  bool scratch_is(int word) {
    task_data_t task;
    for (int* w = &task.m_task_dict; w <= &task.m_int; ++w) *w = word;
    return std::memcmp(&task, &doc().task_data_tmp, sizeof task) == 0 && doc().tmp_data_lua.m_data0 == word &&
           doc().tmp_data_lua.m_data1 == word;
  }

  testing_support::TempDir writable_;
};

TEST_F(DocScriptsTest, FailedCallsReportFailureLogOnceAndChangeNothing) {
  struct Row {
    const char* name;
    const char* script;  // null: no engine installed
    const char* logged;
  };
  const Row rows[] = {
      {"no script engine yet", nullptr, "no script engine yet"},
      {"function missing", "", "does not represent a Lua function"},
      {"not a function", "get_task_data = 3; get_first_recharge = {}", "does not represent a Lua function"},
      {"raises half-way",
       "function get_task_data()\n"
       "  local t = singleton_t_for_lua:get_player_doc():get_task_data_tmp()\n"
       "  t.m_title = 1; t.m_desc = 2; error('text table broken')\n"
       "end\n"
       "function get_first_recharge()\n"
       "  singleton_t_for_lua:get_player_doc():get_tmp_data_lua().m_data0 = 1; error('no gift')\n"
       "end\n",
       "[LUA ERROR]"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.script) {
      ASSERT_EQ("", lua_run(install_engine(), row.script));
    }
    fill_scratch(7);
    doc_test::ThreadLog log;
    testing_support::StderrCapture engine_log;
    EXPECT_FALSE(doc().script_get_task_data());
    EXPECT_TRUE(scratch_is(7));
    EXPECT_FALSE(doc().script_get_first_recharge());
    EXPECT_TRUE(scratch_is(7));
    const std::string logged = log.text() + engine_log.text();
    EXPECT_EQ(2, count(logged, row.logged)) << logged;  // one line for each call
    engine::LuaEngine::destroyDefaultEngine();
  }
}

TEST_F(DocScriptsTest, SampleStartScriptFillsTheRecordsTheDocumentAsksFor) {
  lua_State* L = install_engine();
  engine::LuaEngine* lua = engine::ScriptEngineManager::instance()->getScriptEngine();
  // The town scene's rule: the directory that contains "luaScript" goes on the search path.
  const std::string full = engine::FileUtils::instance()->fullPathForFilename("luaScript/controller.lua");
  const std::size_t cut = full.rfind("/luaScript/controller.lua");
  ASSERT_NE(std::string::npos, cut);
  lua->addSearchPath(full.substr(0, cut + 1));
  ASSERT_EQ(0, lua->executeScriptFile(full));
  EXPECT_EQ("", lua_run(L, "assert(package.loaded['luaScript.task_texts'][10002])"));

  fill_scratch(9);
  doc().task_data_tmp.m_task_dict = 10002;
  ASSERT_TRUE(doc().script_get_task_data());
  const task_data_t& t = doc().task_data_tmp;
  EXPECT_EQ(10002, t.m_task_dict);
  EXPECT_EQ(2, t.m_unlock_level);
  EXPECT_EQ(10001, t.m_pre_unlock_task_dict);
  EXPECT_EQ(-1, t.m_scene_index);
  EXPECT_EQ(43011, t.m_title);
  EXPECT_EQ(800, t.m_reward_coin);
  EXPECT_EQ(14015, t.m_publish_npc);
  EXPECT_EQ(1, t.m_condition_type);
  EXPECT_EQ(10101, t.m_condition_key);
  EXPECT_EQ(3, t.m_publish_talk_id);
  EXPECT_EQ(0, t.m_finish_talk_id);  // not in the text: 0, not the 9 before
  EXPECT_EQ(0, t.m_int);

  fill_scratch(9);
  doc().task_data_tmp.m_task_dict = 55555;  // no such task: the id stays, the rest is 0
  ASSERT_TRUE(doc().script_get_task_data());
  EXPECT_EQ(55555, doc().task_data_tmp.m_task_dict);
  EXPECT_EQ(0, doc().task_data_tmp.m_unlock_level);
  EXPECT_EQ(0, doc().task_data_tmp.m_int);

  ASSERT_TRUE(doc().script_get_first_recharge());
  EXPECT_EQ(100000, doc().tmp_data_lua.m_data0);
  EXPECT_EQ(11002, doc().tmp_data_lua.m_data1);
}

}  // namespace
