// Pre-building the stage's displays while the loading scene runs, and the
// idle pool per armature id that the battle takes them from.
#include <algorithm>

#include "Classes/battle/BattlePlayerLayer2.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/displays/playerDisplay.h"
#include "message_queue/singleton.h"

// Adds to out instead of setting it, so two calls on one map give the sum of two steps. A step out
// of range leaves out as it was, which lets calc_display ask for step -1 in its first round.
void BattlePlayerLayer2::count_roles(std::map<int, int>& out, int step) const {
  const global_config_t* config = singleton_t<global_config_t>::instance();
  const battle_map* map = config->get_cur_battle_map();
  if (!map || step < 0 || step >= int(map->steps.size())) return;
  for (const group_item_ex& group : map->steps[std::size_t(step)].groups) {
    const group_item* positions = config->get_group_item(unsigned(group.g));
    if (positions) out[group.e] += int(positions->positions.size());
  }
}

void BattlePlayerLayer2::calc_display() {
  const battle_map* map = singleton_t<global_config_t>::instance()->get_cur_battle_map();
  const int steps = map ? int(map->steps.size()) : 0;
  // Roles of the previous step may still stand when the next one spawns.
  for (int i = 0; i < steps; ++i) {
    std::map<int, int> pair;
    count_roles(pair, i - 1);
    count_roles(pair, i);
    // The largest pair counts, not the sum over all steps, because a pooled display can serve
    // again. With 3, 2 and 4 roles of one id in three steps the pairs are 3, 5 and 6, so 6 are
    // needed.
    for (const auto& [id, count] : pair) needed_[id] = std::max(needed_[id], count);
  }
  // Works from the counts in needed_, so it runs after the loop and before precreate_display_one
  // starts to empty that map.
  calc_dependent_display();
}

void BattlePlayerLayer2::calc_dependent_display() {
  const global_config_t* config = singleton_t<global_config_t>::instance();
  for (const auto& [id, count] : needed_) {
    auto deps = config->armature_dependents.find(unsigned(id));
    if (deps == config->armature_dependents.end()) continue;
    for (const armature_dependent_item& item : deps->second.items) {
      auto it = dependents_.find(item.id);
      if (it == dependents_.end()) {
        dependents_[item.id] = item.amount * count;
      } else {
        it->second = std::max(item.max, it->second + item.amount * count);
      }
    }
  }
}

void BattlePlayerLayer2::add_ext_precreate_display(int armature_id) {
  ++needed_[armature_id];
  calc_dependent_display();
}

int BattlePlayerLayer2::calc_precreate_display_amount() const {
  int total = 0;
  for (const auto& entry : needed_) total += entry.second;
  for (const auto& entry : dependents_) total += entry.second;
  return total;
}

// Builds one display per call and returns 1 to ask for another call. needed_ is used up before
// dependents_. With one id at 2 in needed_ and dependents_ empty, the calls return 1, 1 and 0.
int BattlePlayerLayer2::precreate_display_one() {
  std::map<int, int>& source = needed_.empty() ? dependents_ : needed_;
  if (source.empty()) return 0;
  auto first = source.begin();
  const int id = first->first;
  if (ArmatureDisplay* display = createArmature(id)) restore_display(id, display);
  // The count drops even when the creation failed, so an id without a display cannot keep the
  // loading going.
  if (--first->second <= 0) source.erase(first);
  if (&source == &needed_) return 1;
  return dependents_.empty() ? 0 : 1;
}

ArmatureDisplay* BattlePlayerLayer2::createArmature(int id) {
  ArmatureDisplay* display = singleton_t<armature_display_factory>::instance()->createArmature(id);
  if (display) singleton_t<player_doc>::instance()->battle_armatures.insert(unsigned(id));
  return display;
}

// The caller owns one reference, whether the display is pooled or new. Null when the factory gives
// none.
ArmatureDisplay* BattlePlayerLayer2::create_display(int id) {
  auto it = pool_.find(id);
  if (it != pool_.end() && !it->second.empty()) {
    ArmatureDisplay* display = it->second.back();
    it->second.pop_back();
    display->setVisible(true);
    return display;  // the pool's reference passes to the caller
  }
  ArmatureDisplay* display = createArmature(id);
  if (display) display->retain();
  return display;
}

void BattlePlayerLayer2::restore_display(int id, ArmatureDisplay* display) {
  if (!display) return;
  // The pool takes a reference of its own; a caller that got the display from create_display still
  // has its own to release.
  display->retain();
  display->stop();
  if (auto* figure = dynamic_cast<playerDisplay*>(display)) figure->reset_stiff_bone();
  display->setVisible(false);
  pool_[id].push_back(display);
}

std::size_t BattlePlayerLayer2::pooled(int armature_id) const {
  auto it = pool_.find(armature_id);
  return it == pool_.end() ? 0 : it->second.size();
}

void BattlePlayerLayer2::cleanup() {
  for (auto& [id, list] : pool_) {
    // The lists hold plain pointers, so clearing them alone would leak the pool's references.
    for (ArmatureDisplay* display : list) display->release();
  }
  pool_.clear();
  engine::Layer::cleanup();
}

// The limits are strict: 10 roles give 5, 11 give 4.
int BattlePlayerLayer2::check_load_balance(int roles) {
  if (roles > 10) return 4;
  if (roles > 8) return 5;
  if (roles > 6) return 6;
  return 8;
}
