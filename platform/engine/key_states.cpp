/*
 * Holds the one shared table, all zero at start; callers get the array itself, not a copy.
 */
#include "platform/engine/key_states.h"

#include <cstring>

namespace engine {

namespace {
unsigned char g_keys[kKeyStateCount] = {};
}

unsigned char* key_states() { return g_keys; }

void reset_key_states() { std::memset(g_keys, 0, sizeof g_keys); }

}  // namespace engine
