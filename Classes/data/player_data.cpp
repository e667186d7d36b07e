/*
 * Gives the player model its starting state, its lookups and two derived answers: the free
 * soul-bag place and whether mail needs attention. The constructors run the same resets, so a new
 * object equals a reset one. Lookups return pointers into the record's own containers, which a
 * reset or a removal of the element makes invalid.
 */
#include "Classes/data/player_data.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>

// Thirty ints make 120 bytes and two make 8, so adding or removing a field stops the build here.
static_assert(std::is_trivially_copyable_v<task_data_t> && sizeof(task_data_t) == 120 &&
                  std::is_trivially_copyable_v<tmp_data_lua_t> && sizeof(tmp_data_lua_t) == 8,
              "the scripts' plain records at their layout");
// Checked only with 8-byte pointers: 44 bytes of fields, 4 of padding, the 8-byte owner and 64
// spare bytes make 120.
static_assert(sizeof(void*) != 8 || sizeof(player_quick) == 120, "the quick record's layout");

player_cache_data::~player_cache_data() {
  game_roles.clear();
  souls.clear();
  items.clear();
  generals.clear();
  skills.clear();
}

void player_cache_data::reset() {
  cache_time = 0;
  parts_flags = 0;
  kernel = {};
  skills.clear();
  generals.clear();
  items.clear();
  item_count = 0;
  souls.clear();
  game_roles.clear();
  total_combat = 0;
  in_view = 0;
  std::fill_n(shown_titles, std::size(shown_titles), 0u);
}

namespace {

constexpr unsigned kDefaultRole = 14000;
constexpr unsigned kSoulBagPlaces = 27;
constexpr unsigned kInSoulBag = 0xFFFFFFFF;  // a soul's owner word in the bag

template <class Map>
typename Map::mapped_type* find_in(Map& map, unsigned id) {
  auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

general_info* player_cache_data::get_general(unsigned id) {
  // The search runs from the back, so of several generals with the same id the one added last is
  // found.
  auto last = std::find_if(generals.rbegin(), generals.rend(), [&](const general_info& g) { return g.word1 == id; });
  return last == generals.rend() ? nullptr : &*last;
}

unsigned player_cache_data::get_mastar_general_dict() {
  const general_info* own_role = get_general(0);
  return own_role ? own_role->dict : kDefaultRole;
}

game_role_info* player_cache_data::get_comat(unsigned role) {
  auto it = std::find_if(game_roles.begin(), game_roles.end(), [&](const game_role_info& r) { return r.half1 == role; });
  return it == game_roles.end() ? nullptr : &*it;
}

item_info* player_cache_data::get_item(unsigned id) { return find_in(items, id); }

soul_info* player_cache_data::get_soul(unsigned id) { return find_in(souls, id); }

int player_cache_data::get_soul_bag_empty_pos() const {
  bool taken[kSoulBagPlaces] = {};
  for (const auto& [id, soul] : souls) {
    // The place is range-checked before it indexes `taken`; a soul with a place of 27 or more
    // takes up none. With places 0, 1 and 3 taken the answer is 2.
    if (soul.word5 == kInSoulBag && soul.word7 != 0 && soul.word6 < kSoulBagPlaces) taken[soul.word6] = true;
  }
  for (unsigned place = 0; place < kSoulBagPlaces; ++place) {
    if (!taken[place]) return int(place);
  }
  return -1;
}

void player_data::reset() {
  login.reset();
  own.reset();
  tmp = {};
  std::fill_n(tongji, std::size(tongji), tongji_info{});
  settings = {};
  settings_word = 0;
  instance = {};
  statistics = {};
  compensate = {};
  repay = {};
  std::fill_n(storages, std::size(storages), system_storage{});
  endless = {};
  daily_activity = {};
  map_scores.clear();
  mail.reset();
  item_index.clear();
  std::fill_n(tasks, kTaskSlots, task_slot{});
  std::fill_n(task_texts, kTaskSlots, task_data_t{});
  current_task_slot = -1;
}

// Zeroing raw bytes is valid only while the mail record holds plain data, with no strings or
// containers.
void player_mail_t::reset() { std::memset(this, 0, sizeof *this); }

void player_mail_t::calc_state() {
  attention = 0;
  for (unsigned i = 0; i < count && i < kMailCapacity; ++i) {
    const mail_item_info& m = mails[i];
    const bool attached = m.word4 > 0 || m.word5 > 0 || m.count > 0;
    // Mail with an attachment is settled by either of the two low state bits, other mail by bit 4.
    // State 4 thus settles a plain message but not one with an attachment, and state 1 does the
    // reverse. The result is stored, so run this again after the mails, their states or the count
    // change.
    const bool settled = attached ? (m.state & 3) != 0 : (m.state & 4) != 0;
    if (!settled) {
      attention = 1;
      return;
    }
  }
}

// The array has to exist before reset runs, because reset writes through it.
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
