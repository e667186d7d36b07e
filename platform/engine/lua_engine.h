#pragma once
// The engine's Lua host: the default Lua engine (one lua_State per process with
// the standard libraries and the message-window bindings) and the script-engine
// manager it is installed into. Rendering thread only. Every call into Lua is a
// protected call, so a script error never unwinds through C++ frames: it is
// logged with its message and reported as a non-zero result.
#include <string>

struct lua_State;

namespace engine {

class LuaEngine {
 public:
  // The process's engine, created on first use.
  static LuaEngine* defaultEngine();
  // Closes the default engine's state (process end, tests); the next
  // defaultEngine() opens a fresh one.
  static void destroyDefaultEngine();

  LuaEngine(const LuaEngine&) = delete;
  LuaEngine& operator=(const LuaEngine&) = delete;

  lua_State* getLuaState() const { return state_; }

  // Puts dir + "?.lua" first in package.path (dir ends with "/").
  void addSearchPath(const std::string& dir);
  // Reads the file through the file utilities (search paths, update tree
  // first) and runs it: 0, or non-zero (logged) when it cannot be read, does
  // not compile or raises.
  int executeScriptFile(const std::string& path);
  // Calls the global function of the name without arguments: 0, or non-zero
  // (logged) when the global is not a function or the call raises.
  int executeGlobalFunction(const char* name);

 private:
  LuaEngine();
  ~LuaEngine();
  // Runs the function on top of the stack under lua_pcall; logs the error.
  int protectedCall(const char* what);

  lua_State* state_;
};

class ScriptEngineManager {
 public:
  static ScriptEngineManager* instance();

  void setScriptEngine(LuaEngine* engine) { engine_ = engine; }
  // Null until an engine is installed.
  LuaEngine* getScriptEngine() const { return engine_; }
  void removeScriptEngine() { engine_ = nullptr; }

 private:
  LuaEngine* engine_ = nullptr;
};

}  // namespace engine
