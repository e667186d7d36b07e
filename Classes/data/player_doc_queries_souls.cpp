// The active generals and the soul rules: free places in the bag and on a
// general, attribute kinds, and souls that repeat a kind on one general.
//
// A general is named by its first word and is active in state 4 (its last
// word); a soul's second word is its template, its fifth to
// seventh its owner (-1: the bag), its position and a value.
#include <algorithm>
#include <map>
#include <set>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"

namespace {

constexpr unsigned kOnBattle = 4;
constexpr unsigned kInBag = 0xFFFFFFFF;
constexpr unsigned kBagPlaces = 27;
constexpr unsigned kGeneralPlaces = 13;
constexpr int kTextSoulsMoved = 21793;
enum { kAttrValid = 0, kAttrRepeated = 2, kAttrNone = 3 };

// The attribute kind of a soul's template; 0 for none (or no template).
int attribute_kind(const soul_info& soul) {
  const soul_base_item* base = singleton_t<global_config_t>::instance()->get_soul_base_item(soul.word2);
  return base ? base->f : 0;
}

}  // namespace

bool player_doc::is_wujing_online(int general) const {
  if (general < 0) return false;
  const auto& list = data.own.generals;
  // The last general with the id, as the model names one.
  auto last = std::find_if(list.rbegin(), list.rend(), [&](const general_info& g) { return g.word1 == unsigned(general); });
  return last != list.rend() && last->word2 == kOnBattle;
}

int player_doc::free_bag_place(const std::set<unsigned>& taken) const {
  std::set<unsigned> used = taken;
  for (const auto& [id, soul] : data.own.souls) {
    if (soul.word5 == kInBag) used.insert(soul.word6);
  }
  for (unsigned place = 0; place < kBagPlaces; ++place) {
    if (!used.count(place)) return int(place);
  }
  return -1;
}

int player_doc::get_soul_bag_empty_pos() const { return free_bag_place({}); }

int player_doc::check_soul_attr_valid(const soul_info& soul, int general) const {
  const int kind = attribute_kind(soul);
  if (kind == 0) return kAttrNone;
  for (const auto& [id, other] : data.own.souls) {
    if (id != soul.word1 && other.word5 == unsigned(general) && attribute_kind(other) == kind) return kAttrRepeated;
  }
  return kAttrValid;
}

void player_doc::check_repeat_soul() {
  std::set<unsigned> taken;  // bag places given to the souls moved here
  bool moved = false;
  std::set<unsigned> active;
  for (const general_info& g : data.own.generals) {
    if (is_wujing_online(int(g.word1))) active.insert(g.word1);
  }
  for (unsigned general : active) {
    // The general's souls by their position: the first of a kind stays.
    std::map<unsigned, const soul_info*> placed;
    for (const auto& [id, soul] : data.own.souls) {
      if (soul.word5 == general) placed.emplace(soul.word6, &soul);
    }
    std::set<int> kinds;
    for (const auto& [position, soul] : placed) {
      const int kind = attribute_kind(*soul);
      if (kind == 0 || kinds.insert(kind).second) continue;
      const int place = free_bag_place(taken);
      if (place < 0) break;
      taken.insert(unsigned(place));
      soul_info to_bag = *soul;
      to_bag.word5 = kInBag;
      to_bag.word6 = unsigned(place);
      move_soul(to_bag);
      moved = true;
    }
  }
  if (moved) show_float_message(kTextSoulsMoved);
}

// A soul's third word is its level, its fourth its experience.
void player_doc::calc_soul_level(soul_info& soul) const {
  const soul_level_rule* rule = singleton_t<global_config_t>::instance()->get_soul_level_config(soul.word2);
  if (!rule) return;
  while (soul.word3 + 1 < rule->count && soul.word4 >= unsigned(rule->rows[soul.word3].exp)) ++soul.word3;
}

bool player_doc::compare_soul(const soul_info& a, const soul_info& b, bool by_experience) {
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  const soul_base_item* base_a = config.get_soul_base_item(a.word2);
  const soul_base_item* base_b = config.get_soul_base_item(b.word2);
  const int qa = base_a ? base_a->q : 0, qb = base_b ? base_b->q : 0;
  if (qa != qb) return qa < qb;
  return by_experience && a.word4 < b.word4;
}

int player_doc::get_soul_general_empty_pos(int general) const {
  const std::vector<level_sp_item>& rows = singleton_t<global_config_t>::instance()->misc.soul_pos;
  std::set<unsigned> used;
  for (const auto& [id, soul] : data.own.souls) {
    if (soul.word5 == unsigned(general)) used.insert(soul.word6);
  }
  for (unsigned place = 0; place < kGeneralPlaces && place < rows.size(); ++place) {
    const level_sp_item& row = rows[place];
    // lv the level, p1 the VIP level that opens the place (when above 0).
    const bool open = row.p1 > 0 ? quick.m_vip_level >= row.p1 : quick.m_level >= row.lv;
    if (open && !used.count(place)) return int(place);
  }
  return -1;
}
