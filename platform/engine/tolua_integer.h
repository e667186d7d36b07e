#pragma once
// How the generated script bindings turn a Lua number into an integer
// parameter or field (the build mends every conversion tolua++ writes into a
// call of this): truncation toward zero to a 64-bit integer, then a wrap to
// the C type, so 70000 into a short gives 4464, -3.9 gives -3 and -1 into an
// unsigned gives its largest value. NaN and numbers outside the 64-bit range
// give 0. A plain cast of such numbers would be undefined behaviour.
#include <cstdint>
#include <type_traits>

#include "tolua++.h"

template <class T>
T tolua_integer(lua_State* L, int narg, lua_Number def) {
  static_assert(std::is_integral_v<T>, "integer conversions only");
  const lua_Number n = tolua_tonumber(L, narg, def);
  // -2^63 is exact; 2^63 is the first number past the range. NaN fails both.
  if (!(n >= -9223372036854775808.0 && n < 9223372036854775808.0)) return 0;
  return static_cast<T>(static_cast<std::uint64_t>(static_cast<std::int64_t>(n)));
}
