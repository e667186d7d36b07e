#include "Classes/data/player_data.h"

#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<player_cache_data> && std::is_trivially_copyable_v<player_quick>,
              "plain records, reset by zeroing");

void player_cache_data::reset() { std::memset(this, 0, sizeof *this); }

void player_data::reset() {
  login.reset();
  own.reset();
  settings_word = 0;
}

void player_quick::reset() { std::memset(this, 0, sizeof *this); }
