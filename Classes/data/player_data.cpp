#include "Classes/data/player_data.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<player_cache_data>, "a plain record, reset by zeroing");
static_assert(std::is_trivially_copyable_v<task_data_t> && sizeof(task_data_t) == 120 &&
                  std::is_trivially_copyable_v<tmp_data_lua_t> && sizeof(tmp_data_lua_t) == 8,
              "the scripts' plain records at their layout");
static_assert(sizeof(void*) != 8 || sizeof(player_quick) == 120, "the quick record's layout");

void player_cache_data::reset() { std::memset(this, 0, sizeof *this); }

void player_data::reset() {
  login.reset();
  own.reset();
  settings_word = 0;
}

player_quick::player_quick() : m_owned(new int[kOwnedWords]) { reset(); }

void player_quick::reset() {
  m_uid = m_general_dict = 0;
  m_level = -1;
  m_exp_extra = m_exp_level = m_comat_me = m_comat_all = 0;
  m_vip_level = 0;
  m_display3 = 0;
  m_weapon_ani = m_weapon_effect = 1;
  std::fill_n(m_owned.get(), kOwnedWords, 0);
  std::fill_n(m_spare, std::size(m_spare), 0);
}
