#pragma once
// What the generated script bindings call where the build mends tolua++'s own
// text (cmake/tolua_mend.cmake).
#include <cstdint>
#include <type_traits>

#include "tolua++.h"

// A Lua number as an integer parameter or field: truncation toward zero to a
// 64-bit integer, then a wrap to the C type, so 70000 into a short gives 4464,
// -3.9 gives -3 and -1 into an unsigned gives its largest value. NaN and
// numbers outside the 64-bit range give 0. A plain cast of such numbers would
// be undefined behaviour.
template <class T>
T tolua_integer(lua_State* L, int narg, lua_Number def) {
  static_assert(std::is_integral_v<T>, "integer conversions only");
  const lua_Number n = tolua_tonumber(L, narg, def);
  // -2^63 is exact; 2^63 is the first number past the range. NaN fails both.
  if (!(n >= -9223372036854775808.0 && n < 9223372036854775808.0)) return 0;
  return static_cast<T>(static_cast<std::uint64_t>(static_cast<std::int64_t>(n)));
}

// The self object of a field accessor: null unless argument 1 is a userdata
// of the type (or one derived from it), so that an accessor taken out of its
// class's metatable and given another record raises "invalid 'self'" instead
// of writing into the wrong memory.
inline void* tolua_self(lua_State* L, const char* type) {
  tolua_Error error;
  return tolua_isusertype(L, 1, type, 0, &error) ? tolua_tousertype(L, 1, nullptr) : nullptr;
}
