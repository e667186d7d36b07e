#pragma once
// Runs Lua text in a state under a protected call, as a host would.
#include <string>

struct lua_State;

namespace testing_support {

// Runs the chunk: "" when it ran, else the error message Lua shows.
std::string lua_run(lua_State* L, const std::string& code);
// The number the expression gives (NaN when it fails or is no number).
double lua_number(lua_State* L, const std::string& expression);

}  // namespace testing_support
