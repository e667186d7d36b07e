#pragma once
// The message-window script bindings (generated from message_windows.pkg),
// which the Lua host registers on its state when it starts.
#include "engine_ext/window_functions.h"

struct lua_State;

// The name scripts know a native timer callback by; they can only pass one along.
using CCTIMERPROC = TIMER_CALLBACK;

int tolua_message_windows_open(lua_State* L);
