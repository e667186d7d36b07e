#pragma once
// The game's script bindings (generated from game_bindings.pkg): the town
// scene, the start-up scene, the way to the player document and the records
// native code and scripts exchange values through.
#include "Classes/data/player_doc.h"
#include "Classes/flow/CCValdrinaScene.h"
#include "Classes/flow/GamePlayerLayer.h"
#include "Classes/flow/splashlayer.h"

struct lua_State;

// Scripts reach the player document through this class.
struct singleton_t_for_lua {
  static player_doc* get_player_doc();
};

// Registers the bindings on the state; luaopen_ does the same for a host that
// loads them as a module.
int tolua__open(lua_State* L);
int luaopen_(lua_State* L);
