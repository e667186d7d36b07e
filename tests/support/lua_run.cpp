/*
 * Loads a string as a chunk, calls it protected and puts the Lua stack back to its starting
 * height, so both helpers can be used in the middle of other stack work.
 */
#include "tests/support/lua_run.h"

#include <cmath>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace testing_support {

std::string lua_run(lua_State* L, const std::string& code) {
  const int top = lua_gettop(L);
  std::string error;
  if (luaL_loadbuffer(L, code.data(), code.size(), "=test") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
    // An error value need not be a string: for a table, say, lua_tostring gives null.
    const char* text = lua_tostring(L, -1);
    error = text ? text : "(no message)";
  }
  lua_settop(L, top);
  return error;
}

double lua_number(lua_State* L, const std::string& expression) {
  const int top = lua_gettop(L);
  const std::string code = "return " + expression;
  double value = std::nan("");
  if (luaL_loadbuffer(L, code.data(), code.size(), "=test") == 0 && lua_pcall(L, 0, 1, 0) == 0 &&
      lua_type(L, -1) == LUA_TNUMBER) {
    value = lua_tonumber(L, -1);
  }
  lua_settop(L, top);
  return value;
}

}  // namespace testing_support
