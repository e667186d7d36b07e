# Mends the text tolua++ generated (IN) into the file that is compiled (OUT).
#
# 1. tolua++ converts a Lua number to an integer parameter or field with a
#    plain cast, "((short)  tolua_tonumber(...))"; for a number outside the
#    type's range that cast is undefined behaviour. Each such conversion goes
#    through tolua_integer<T> (platform/engine/tolua_checked.h) instead:
#    truncation toward zero to 64 bits, then a wrap to T. A cast to any other
#    type than the floating ones stops the build, so none slips through.
# 2. A field accessor takes its self object without checking its type (the
#    class's metatable normally calls it, but a script can take it out and
#    hand it another record). Every self object goes through tolua_self, which
#    gives null for a wrong type, so the accessor's "invalid 'self'" check fires.
# 3. tolua++ declares the usertypes in its own hash order; TYPES gives the
#    order (every declared type must be listed, and only those).
file(READ ${IN} text)

set(integers "short|unsigned short|int|unsigned int|unsigned|long|unsigned long|long long|unsigned long long")
string(REGEX REPLACE "\\(\\((${integers})\\)  tolua_tonumber\\(" "((\\1) tolua_integer<\\1>(" text "${text}")
string(REGEX MATCHALL "\\(\\([^()]*\\)  tolua_tonumber\\(" casts "${text}")
foreach(cast ${casts})
  if(NOT cast MATCHES "^\\(\\((float|double|lua_Number)\\)")
    message(FATAL_ERROR "tolua mend: unknown number conversion '${cast}' in ${IN}")
  endif()
endforeach()
string(REGEX REPLACE "  ([A-Za-z_][A-Za-z_0-9:]*)\\* self = \\(([A-Za-z_][A-Za-z_0-9:]*)\\*\\)  tolua_tousertype\\(tolua_S,1,0\\);"
       "  \\1* self = (\\2*)  tolua_self(tolua_S,\"\\2\");" text "${text}")
if(text MATCHES "self = \\([^)]*\\)  tolua_tousertype")
  message(FATAL_ERROR "tolua mend: a self object without its type check in ${IN}")
endif()
string(REPLACE "#include \"tolua++.h\"\n" "#include \"tolua++.h\"\n#include \"platform/engine/tolua_checked.h\"\n"
       text "${text}")

string(REGEX MATCH "static void tolua_reg_types \\(lua_State\\* tolua_S\\)\n{\n[^}]*}" block "${text}")
if(NOT block)
  message(FATAL_ERROR "tolua mend: no tolua_reg_types in ${IN}")
endif()
string(REGEX MATCHALL "tolua_usertype\\(tolua_S,\"[^\"]+\"\\)" declared "${block}")
list(LENGTH declared declared_count)
list(LENGTH TYPES listed_count)
if(NOT declared_count EQUAL listed_count)
  message(FATAL_ERROR "tolua mend: ${IN} declares ${declared}, TYPES lists ${TYPES}")
endif()
set(ordered "static void tolua_reg_types (lua_State* tolua_S)\n{\n")
foreach(type ${TYPES})
  set(line "tolua_usertype(tolua_S,\"${type}\")")
  list(FIND declared "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "tolua mend: ${IN} declares no usertype ${type}")
  endif()
  string(APPEND ordered " ${line};\n")
endforeach()
string(APPEND ordered "}")
string(REPLACE "${block}" "${ordered}" text "${text}")

file(WRITE ${OUT} "${text}")
