# Script bindings generated at build time by tolua++ from .pkg files kept in
# the source tree; the generated C++ lives only in the build tree. tolua++'s
# archive is linked with LuaJIT, never with the plain Lua library.
find_program(TOLUA_EXECUTABLE tolua++5.1 REQUIRED)
find_library(TOLUA_LIBRARY NAMES libtolua++5.1.a REQUIRED)
find_path(TOLUA_INCLUDE_DIR tolua++.h REQUIRED)

# tolua_bindings(<target> <package name> <pkg file> TYPES <usertype>...)
# Generates <pkg stem>.cpp with the open functions tolua_<name>_open and
# luaopen_<name>, mends it (cmake/tolua_mend.cmake: integer conversions, the
# usertypes declared in the order TYPES gives) and compiles it into <target>.
function(tolua_bindings target name pkg)
  cmake_parse_arguments(T "" "" "TYPES" ${ARGN})
  get_filename_component(stem ${pkg} NAME_WE)
  get_filename_component(pkg_dir ${pkg} DIRECTORY)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/tolua)
  set(raw ${dir}/${stem}_generated.cpp)
  set(out ${dir}/${stem}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${TOLUA_EXECUTABLE} -n "${name}" -o ${raw} ${pkg}
    COMMAND ${CMAKE_COMMAND} -DIN=${raw} -DOUT=${out} "-DTYPES=${T_TYPES}"
            -P ${PROJECT_SOURCE_DIR}/cmake/tolua_mend.cmake
    DEPENDS ${pkg} ${PROJECT_SOURCE_DIR}/cmake/tolua_mend.cmake
    WORKING_DIRECTORY ${pkg_dir}
    COMMENT "tolua++: ${stem}.pkg"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PUBLIC ${TOLUA_INCLUDE_DIR})
  target_link_libraries(${target} PUBLIC ${TOLUA_LIBRARY} PkgConfig::LUAJIT)
endfunction()
