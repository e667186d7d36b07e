/*
 * Gives scripts the player document that singleton_t's instance() returns.
 */
#include "Classes/runtime/lua_bindings.h"

#include "message_queue/singleton.h"

player_doc* singleton_t_for_lua::get_player_doc() { return singleton_t<player_doc>::instance(); }
