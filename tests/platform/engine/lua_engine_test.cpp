// The engine's Lua host: the search path rule, script files read through the
// file utilities (an update tree shadows the package), and script errors
// reported with their message and a non-zero result, never thrown.
#include "platform/engine/lua_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/engine/file_utils.h"
#include "tests/support/lua_run.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/test_paths.h"

extern "C" {
#include <lua.h>
}

namespace {

using testing_support::lua_number;
using testing_support::lua_run;

// Every test works in its own temporary directory, which holds both an assets tree and an update
// tree. The engine and the file utilities are process-wide singletons, so SetUp points them at
// that directory and TearDown puts both back. Without that, a later test would inherit this one's
// paths and Lua globals.
class LuaEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils* files = engine::FileUtils::instance();
    files->setAssetsRoot(dir_.file("assets"));
    files->setWritablePath(dir_.path());
    // Order matters here: the update directory is listed first, and that is what lets a file there
    // shadow the packaged one of the same name.
    files->setSearchPaths({dir_.file("update"), ""});
    lua = engine::LuaEngine::defaultEngine();
  }
  void TearDown() override {
    engine::LuaEngine::destroyDefaultEngine();
    engine::FileUtils::instance()->reset();
  }
  // Parent directories are created first because ofstream makes no directories. The stream is a
  // temporary and closes at the end of its statement, so the text is on disk before a test loads
  // the script.
  void write(const std::string& relative, const std::string& text) {
    const std::string path = dir_.file(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
  }

  testing_support::TempDir dir_;
  engine::LuaEngine* lua = nullptr;
};

TEST_F(LuaEngineTest, OneStatePerProcessWithTheStandardLibrariesAndTheManager) {
  EXPECT_EQ(lua, engine::LuaEngine::defaultEngine());
  // Three letters plus floor(3.5) give 3 + 3 = 6, which needs both the string and the math library
  // to be open.
  EXPECT_EQ(6, lua_number(lua->getLuaState(), "string.len('abc') + math.floor(3.5)"));
  EXPECT_EQ(nullptr, engine::ScriptEngineManager::instance()->getScriptEngine());
  engine::ScriptEngineManager::instance()->setScriptEngine(lua);
  EXPECT_EQ(lua, engine::ScriptEngineManager::instance()->getScriptEngine());
  engine::LuaEngine::destroyDefaultEngine();  // also leaves the manager
  EXPECT_EQ(nullptr, engine::ScriptEngineManager::instance()->getScriptEngine());
  // The destroy above left the member pointing at a dead engine, so a new one is fetched.
  lua = engine::LuaEngine::defaultEngine();
}

// The name shared.name exists in both directories and only_b in one, so the test sees the
// preference for a/ as well as the fall through to b/. The dot in the required name becomes a
// directory separator.
TEST_F(LuaEngineTest, SearchPathAddedLastIsTriedFirst) {
  write("a/shared/name.lua", "return 'from a'");
  write("b/shared/name.lua", "return 'from b'");
  write("b/only_b.lua", "return 'only b'");
  lua->addSearchPath(dir_.file("b/"));
  lua->addSearchPath(dir_.file("a/"));
  lua_State* L = lua->getLuaState();
  const std::string front = dir_.file("a/") + "?.lua;" + dir_.file("b/") + "?.lua;";
  // An empty result from lua_run means the chunk ran without error. Only the front of package.path
  // is compared, since Lua's default entries may follow it, and the [[ ]] quotes keep characters
  // of the path from being read as escapes.
  EXPECT_EQ("", lua_run(L, "assert(require('shared.name') == 'from a')\n"
                           "assert(require('only_b') == 'only b')\n"
                           "assert(package.path:sub(1, " + std::to_string(front.size()) + ") == [[" + front + "]])"));
}

TEST_F(LuaEngineTest, ScriptFilesComeThroughTheFileUtilitiesUpdateTreeFirst) {
  write("assets/luaScript/start.lua", "started = 'package'");
  write("assets/luaScript/only_packaged.lua", "packaged = true");
  write("update/luaScript/start.lua", "started = 'update'");
  EXPECT_EQ(0, lua->executeScriptFile("luaScript/start.lua"));
  EXPECT_EQ(0, lua->executeScriptFile("luaScript/only_packaged.lua"));
  EXPECT_EQ("", lua_run(lua->getLuaState(), "assert(started == 'update' and packaged)"));
}

TEST_F(LuaEngineTest, ScriptErrorsAreLoggedAndReportedNotThrown) {
  write("assets/syntax.lua", "local = 1");
  write("assets/raises.lua", "error('no tasks today')");
  write("assets/defines.lua", "function fails() error('broken filler') end\n"
                              "function works() ran = (ran or 0) + 1 end\n"
                              "not_a_function = 5");
  // The rows below call globals that this file defines, so a failure here must stop the test.
  ASSERT_EQ(0, lua->executeScriptFile("defines.lua"));
  struct Row {
    const char* name;
    // The call is stored rather than made while the table is built, so that it runs inside the
    // loop with stderr already captured.
    std::function<int()> call;
    const char* logged;
  };
  const Row rows[] = {
      {"missing file", [&] { return lua->executeScriptFile("nowhere.lua"); }, "cannot read script file"},
      {"syntax error", [&] { return lua->executeScriptFile("syntax.lua"); }, "syntax.lua:1:"},
      {"raising file", [&] { return lua->executeScriptFile("raises.lua"); }, "raises.lua:1: no tasks today"},
      {"missing function", [&] { return lua->executeGlobalFunction("absent"); },
       "name 'absent' does not represent a Lua function"},
      {"not a function", [&] { return lua->executeGlobalFunction("not_a_function"); },
       "name 'not_a_function' does not represent a Lua function"},
      {"raising function", [&] { return lua->executeGlobalFunction("fails"); }, "defines.lua:1: broken filler"},
  };
  lua_State* L = lua->getLuaState();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int top = lua_gettop(L);
    // A new capture for each row keeps one row's log text from satisfying the next row's check.
    testing_support::StderrCapture err;
    EXPECT_NE(0, row.call());
    const std::string text = err.text();
    EXPECT_NE(std::string::npos, text.find("[LUA ERROR]")) << text;
    EXPECT_NE(std::string::npos, text.find(row.logged)) << text;
    EXPECT_EQ(top, lua_gettop(L));  // nothing left on the stack
  }
  // The state is still usable after six failures. The counter was nil before this call, so (ran or
  // 0) + 1 leaves it at 1.
  EXPECT_EQ(0, lua->executeGlobalFunction("works"));
  EXPECT_EQ(1, lua_number(L, "ran"));
}

}  // namespace
