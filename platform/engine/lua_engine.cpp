/*
 * Owns a Lua state and runs script code in it, from a file or by the name of a global function.
 * Both ways leave one function on top of the Lua stack for protectedCall, which uses it up whether
 * the call succeeds or raises, so the stack ends as deep as it began.
 */
#include "platform/engine/lua_engine.h"

#include <vector>

#include "platform/engine/engine_log.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/message_window_bindings.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace engine {

namespace {
LuaEngine* g_default = nullptr;

// The text of the error value on top of the stack.
const char* error_text(lua_State* L) {
  const char* text = lua_tostring(L, -1);
  return text ? text : "(error object is not a string)";
}
}  // namespace

LuaEngine* LuaEngine::defaultEngine() {
  if (!g_default) g_default = new LuaEngine();
  return g_default;
}

void LuaEngine::destroyDefaultEngine() {
  // The manager is cleared first so that it doesn't keep a pointer to the deleted engine; a
  // different installed engine stays in place.
  if (ScriptEngineManager::instance()->getScriptEngine() == g_default) {
    ScriptEngineManager::instance()->removeScriptEngine();
  }
  delete g_default;
  g_default = nullptr;
}

LuaEngine::LuaEngine() : state_(luaL_newstate()) {
  luaL_openlibs(state_);
  tolua_message_windows_open(state_);
}

LuaEngine::~LuaEngine() { lua_close(state_); }

void LuaEngine::addSearchPath(const std::string& dir) {
  lua_State* L = state_;
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "path");
  const char* old = lua_tostring(L, -1);
  // The old path is copied before the pop, after which Lua may free its string. With dir "a/" and
  // an old path of "./?.lua" the result is "a/?.lua;./?.lua".
  const std::string path = dir + "?.lua;" + (old ? old : "");
  lua_pop(L, 1);
  lua_pushlstring(L, path.data(), path.size());
  lua_setfield(L, -2, "path");
  lua_pop(L, 1);
}

int LuaEngine::protectedCall(const char* what) {
  if (lua_pcall(state_, 0, 0, 0) != 0) {
    log("[LUA ERROR] %s: %s", what, error_text(state_));
    lua_pop(state_, 1);
    return 1;
  }
  return 0;
}

int LuaEngine::executeScriptFile(const std::string& path) {
  FileUtils* files = FileUtils::instance();
  const std::string full = files->fullPathForFilename(path);
  std::vector<unsigned char> bytes;
  if (!files->getFileData(full, bytes)) {
    log("[LUA ERROR] cannot read script file %s", full.c_str());
    return 1;
  }
  // The leading "@" tells Lua that the chunk name is a file name, so its messages give the path
  // and line.
  const std::string chunk = "@" + full;
  if (luaL_loadbuffer(state_, reinterpret_cast<const char*>(bytes.data()), bytes.size(), chunk.c_str()) != 0) {
    log("[LUA ERROR] %s: %s", full.c_str(), error_text(state_));
    lua_pop(state_, 1);
    return 1;
  }
  return protectedCall(full.c_str());
}

int LuaEngine::executeGlobalFunction(const char* name) {
  lua_getglobal(state_, name);
  // A missing global arrives as nil, which still takes a stack slot and must be popped.
  if (!lua_isfunction(state_, -1)) {
    log("[LUA ERROR] name '%s' does not represent a Lua function", name);
    lua_pop(state_, 1);
    return 1;
  }
  return protectedCall(name);
}

ScriptEngineManager* ScriptEngineManager::instance() {
  static ScriptEngineManager manager;
  return &manager;
}

}  // namespace engine
