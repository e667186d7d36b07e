/*
 * Works out what a loading will release and load, and how many progress units that makes, without
 * loading anything itself. calc_step plans the target first, then the source, then the sounds, and
 * the order matters: planning the target adds role ids to the document's battle_armatures, and the
 * sounds are chosen from that set. The amounts added to total mirror what the steps of
 * LoadingLayer add to its progress, so a change to a step's units or slice size has to be made in
 * both places.
 */
#include "Classes/flow/loading_plan.h"

#include <cstdio>
#include <initializer_list>

#include "Classes/battle/CCRole.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"

namespace {

// Units per role armature loaded in step 7, and per battle display pre-created.
constexpr int kRoleUnits = 5;
// Step 10 of the loading adds the same 2 units on each frame it spends on displays.
constexpr int kDisplayUnits = 2;
// Must equal loading_precreate::kFrames, because the loading adds one unit for each value of that
// counter.
constexpr int kPrecreateFrames = 40;
constexpr unsigned kGeneralInLineUp = 4;

const loading_sheet kBattleSheet{"ui/ui_zhandou.plist", "ui/ui_zhandou.png"};
const loading_sheet kBossHeadSheet{"item/boss_head_small.plist", "item/boss_head_small.png"};
const loading_sheet kRoleHeadSheet{"ui/ui_role_hd.plist", "ui/ui_role_hd.png"};
const loading_sheet kTownSheets[] = {
    {"ui/ui_mainframe.plist", "ui/ui_mainframe.png"},
    {"item/diamond.plist", "item/diamond.png"},
    {"item/equipment.plist", "item/equipment.png"},
    {"item/default_role_s.plist", "item/default_role_s.png"},
    kBossHeadSheet,
};
// Serves both directions: these armatures are loaded when the town is the target, and their
// textures are released when it is the source.
const int kTownArmatures[] = {24100, 54101, 67001, 67004, 54103, 54102};

const int kTownSounds[] = {20, 21, 23, 25, 26, 27, 103, 105, 501, 502, 503, 506, 505, 507, 508, 510, 511, 512};
const int kBattleSounds[] = {504, 513, 514};

player_doc* doc() { return singleton_t<player_doc>::instance(); }
global_config_t* config() { return singleton_t<global_config_t>::instance(); }

// Sounds are handled five a frame for one unit, so a started group of five counts in full: 0 gives
// 0, 5 gives 1 and 12 gives 3.
int ceil_fifth(std::size_t n) { return int((n + 4) / 5); }

// The scene-resource entry of the player's current town, or null.
const scene_resource_item* current_scene_entry() {
  for (const scene_resource_item& item : config()->scene.items) {
    if (item.scene == doc()->current_town) return &item;
  }
  return nullptr;
}

// "%s.plist" with "%s.%s" of each set name.
void add_named_sheets(std::vector<loading_sheet>& out, std::initializer_list<const std::string*> names,
                      const char* extension) {
  for (const std::string* name : names) {
    // An unused name in the scene entry is empty and must not become a sheet called ".plist".
    if (name->empty()) continue;
    out.push_back({*name + ".plist", *name + "." + extension});
  }
}

// Counts no units itself; its callers take them from the growth or size of the list it fills.
void add_npc_sheets(std::vector<loading_sheet>& out) {
  if (const scene_resource_item* entry = current_scene_entry()) {
    add_named_sheets(out, {&entry->npc0, &entry->npc1, &entry->npc2, &entry->npc3}, config()->scene.npc_ext);
  }
}

// A role armature the battle needs: loaded in step 7 unless an earlier loading did.
void add_role(loading_plan& plan, int id) {
  // The insertion fails for an id already in the set, so a role that stands in several groups, or
  // in both the map and a line-up, costs 5 units once.
  if (!doc()->battle_armatures.insert(unsigned(id)).second) return;
  plan.step7_armatures.insert(id);
  plan.total += kRoleUnits;
}

void add_map_roles(loading_plan& plan) {
  for (const step_item& step : config()->get_cur_battle_map()->steps) {
    for (const group_item_ex& group : step.groups) add_role(plan, group.e);
  }
}

void add_line_up(loading_plan& plan, const player_cache_data* player) {
  // A player whose data is not at hand adds no roles.
  if (!player) return;
  for (const general_info& g : player->generals) {
    if (g.word2 == kGeneralInLineUp) add_role(plan, int(g.dict));
  }
}

void add_sheet(loading_plan& plan, const loading_sheet& sheet) {
  plan.load_sheets.push_back(sheet);
  plan.total += 1;
}

void add_reserved(loading_plan& plan, int reserved) {
  // Follows step 9 of the loading, which adds the reserved units only when they are above 0.
  if (reserved > 0) plan.total += reserved;
}

void plan_target(loading_plan& plan, int target, int reserved, int displays) {
  player_doc* d = doc();
  switch (target) {
    case kLoadBattle:
    case kLoadArena:
    case kLoadWorldBoss:
      add_map_roles(plan);
      // A world boss battle plans only the roles of its map; the other two add the player's own
      // line-up and, with arena_flag 1, the opponent's as well.
      if (target != kLoadWorldBoss) {
        if (d->arena_flag == 1) add_line_up(plan, d->get_cache_player_info(d->pk_opponent_uid));
        add_line_up(plan, &d->data.own);
      }
      add_sheet(plan, kBattleSheet);
      add_sheet(plan, kBossHeadSheet);
      if (target == kLoadArena) add_sheet(plan, kRoleHeadSheet);
      add_reserved(plan, reserved);
      plan.load_armatures.push_back(24103);
      plan.total += 1;
      if (target == kLoadArena) {
        plan.load_armatures.push_back(24150);
        plan.total += 1;
      }
      // Pays for the fixed unit of step 8's second sub-step, which runs whatever the lists hold.
      plan.total += 1;
      break;
    case kLoadOpening:
      add_map_roles(plan);
      add_role(plan, d->hero_config_id);
      add_sheet(plan, kBattleSheet);
      add_sheet(plan, kBossHeadSheet);
      add_reserved(plan, reserved);
      plan.load_armatures.push_back(24103);
      // One unit for the armature and one for the fixed sub-step of step 8.
      plan.total += 2;
      break;
    case kLoadTown:
      for (const loading_sheet& sheet : kTownSheets) add_sheet(plan, sheet);
      {
        // The size before the call gives the number of sheets really added, since empty names and
        // an unlisted town add none.
        const std::size_t before = plan.load_sheets.size();
        add_npc_sheets(plan.load_sheets);
        plan.total += int(plan.load_sheets.size() - before);
      }
      add_reserved(plan, reserved);
      plan.load_armatures.assign(std::begin(kTownArmatures), std::end(kTownArmatures));
      // Six armatures and the fixed sub-step of step 8.
      plan.total += 7;
      plan.map_id = d->current_town;
      // Returns here because the display units and next_map below concern battles only.
      return;
    default:
      thread_log(LOG_LEVEL_WARN, "jni/../../Classes/loadinglayer", 530, "unknown load type %d", target);
      plan.map_id = d->current_town;
      plan.total += 1;
      return;
  }
  plan.map_id = d->next_map;
  // Step 10 spends at least one frame on a battle even with nothing to create, so 0 displays still
  // count as 1, which is 2 units; 6 displays make 12.
  plan.total += kDisplayUnits * (displays > 1 ? displays : 1);
}

void plan_source(loading_plan& plan, int source, bool precreate_pending) {
  player_doc* d = doc();
  switch (source) {
    case kLoadBattle:
    case kLoadArena: {
      plan.release_sheets = {kRoleHeadSheet, kBattleSheet};
      if (const scene_resource_item* entry = current_scene_entry()) {
        add_named_sheets(plan.release_sheets, {&entry->bg0, &entry->bg1}, config()->scene.bg_ext);
      }
      plan.release_textures.push_back(54150);
      if (source == kLoadArena) plan.release_textures.push_back(54160);
      // Step 0 adds one unit for each id in battle_armatures, and step 1 one for each sheet and
      // texture.
      plan.total += int(plan.release_sheets.size() + plan.release_textures.size() + d->battle_armatures.size());
      break;
    }
    case kLoadWorldBoss:
      plan.release_sheets = {kRoleHeadSheet, kBattleSheet};
      plan.release_textures.push_back(54150);
      // The 3 are the two sheets and the one texture entry above.
      plan.total += 3 + int(d->battle_armatures.size());
      break;
    case kLoadTown:
      add_npc_sheets(plan.release_sheets);
      plan.release_textures.assign(std::begin(kTownArmatures), std::end(kTownArmatures));
      for (int id = 67001; id <= 67006; ++id) plan.release_whole.push_back(id);
      // The 12 are the six town armatures whose textures go and the six ids from 67001 to 67006
      // released whole.
      plan.total += int(plan.release_sheets.size()) + 12;
      break;
    case kLoadOpening:
      for (int id = 14000; id <= 14007; ++id) {
        if (config()->get_armature_item(id)) plan.release_textures.push_back(id);
      }
      plan.total += int(plan.release_textures.size());
      break;
    case kLoadLogin:
      // Only a loading that leaves the login scene takes on the pre-creation, and only while none
      // has done so before.
      if (precreate_pending) {
        plan.arm_precreate = true;
        plan.total += kPrecreateFrames;
      }
      break;
    default:
      break;
  }
}

// Adds the sounds of one attack's bullets. An unknown attack or bullet is passed over, values of 0
// or below are left out, and the set absorbs repeats.
void add_bullet_sounds(std::set<int>& sounds, int atk_id) {
  const config_& atk = config_::get();
  const atk_c* attack = atk.find_atk(atk_id, "calc_preload_sound");
  if (!attack) return;
  for (int bullet_id : attack->bullets) {
    const bullet2_c* bullet = atk.find_bullet(bullet_id, "calc_preload_sound");
    if (bullet && bullet->so > 0) sounds.insert(bullet->so);
  }
}

}  // namespace

loading_plan calc_step(int target, int source, int reserved, int displays, bool precreate_pending) {
  loading_plan plan;
  plan_target(plan, target, reserved, displays);
  plan_source(plan, source, precreate_pending);
  // One unit for the last sub-step of step 1 and one for step 3, which every loading passes.
  plan.total += 2;
  player_doc* d = doc();
  // Copied before calc_preload_sound empties the same set; afterwards the list of sounds to
  // release would be lost.
  plan.release_sounds = d->preloaded_sounds;
  plan.total += ceil_fifth(plan.release_sounds.size());
  calc_preload_sound(target);
  plan.total += ceil_fifth(d->preloaded_sounds.size());
  return plan;
}

void calc_preload_sound(int target) {
  std::set<int>& sounds = doc()->preloaded_sounds;
  sounds.clear();
  // The town uses a fixed list and ignores the role set, which may still hold the ids of the
  // battle being left.
  if (target == kLoadTown) {
    sounds.insert(std::begin(kTownSounds), std::end(kTownSounds));
    return;
  }
  const config_& atk = config_::get();
  for (unsigned id : doc()->battle_armatures) {
    const general_atk* general = atk.find_general(int(id));
    if (!general) continue;
    for (int sound : {general->bas, general->bbj, general->ds, general->fs}) {
      if (sound > 0) sounds.insert(sound);
    }
    if (const atk_seq* seq = atk.find_seq(general->seq)) {
      for (int atk_id : seq->d) {
        if (atk_id >= 0) add_bullet_sounds(sounds, atk_id);
      }
    }
    for (int skill_id : general->skill) {
      if (const skill_atk* skill = atk.find_skill(skill_id)) add_bullet_sounds(sounds, skill->atk_id);
    }
  }
  // Added for every target other than the town, even when no role has sounds of its own.
  sounds.insert(std::begin(kBattleSounds), std::end(kBattleSounds));
}
