// Battle maps: one layout cached at a time, read on demand from the battle-map
// directory; and the usage summaries of every stage's map.
#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"

namespace {

const row_binding<battle_map> map_fields{
    bind<&battle_map::id>("id"),  bind<&battle_map::bg_id>("bg_id"), bind<&battle_map::y>("y"),
    bind<&battle_map::h>("h"),    bind<&battle_map::ailv>("ailv"),
};

const row_binding<npc_item> npc_fields{
    bind<&npc_item::npc_id>("npc_id"),
    bind<&npc_item::x>("x"),
    bind<&npc_item::say_id>("say_id"),
};

const row_binding<step_item> step_fields{
    bind<&step_item::level>("level"), bind<&step_item::story_id>("story_id"), bind<&step_item::talk_id>("talk_id"),
    bind<&step_item::x>("x"),         bind<&step_item::width>("width"),       bind<&step_item::s>("s"),
};

const row_binding<group_item_ex> monster_fields{
    bind<&group_item_ex::g>("g"), bind<&group_item_ex::x>("x"), bind<&group_item_ex::e>("e"),
    bind<&group_item_ex::l>("l"), bind<&group_item_ex::a>("a"), bind<&group_item_ex::h>("h"),
    bind<&group_item_ex::as>("as"), bind<&group_item_ex::c>("c"),
};

// Fills a layout from its map element. The npc list goes through read_list, but steps are built by
// hand because each one carries its own list of groups.
void read_layout(const tinyxml2::XMLElement* e, battle_map& layout) {
  map_fields.read(e, layout);
  // A height of 0 is taken as not given and replaced by the default.
  if (layout.h == 0) layout.h = battle_map_default_h;
  read_list(children_from(child(e, "npcs"), "npc"), npc_fields, layout.npcs);
  layout.steps.clear();
  for (const tinyxml2::XMLElement* s : children_named(e, "step")) {
    step_item& step = layout.steps.emplace_back();
    step_fields.read(s, step);
    read_list(children_named(s, "group"), monster_fields, step.groups);
  }
}

}  // namespace

// At construction the cache holds no stage's layout: id -1 matches none.
void global_config_t::reset_battle_map() {
  battle_map_ = battle_map{};
  battle_map_.id = -1;
  battle_map_.h = battle_map_default_h;
  battle_map_.ailv = battle_map_default_ailv;
}

// Returns 1 when the cache holds the layout of stage id, else 0. The stage record supplies the
// file name, which is added to map_dir_, and the file is then searched for a map element with the
// same id.
int global_config_t::load_game_map(int id) {
  // The cached id answers from the cache, also with the empty layout that a
  // failed load left under it.
  if (battle_map_.id == id) return 1;
  // The old id goes before its contents are emptied. Otherwise a failed stage lookup or file load
  // would leave the old id over an empty layout, and the next request for that stage would be
  // answered from it.
  battle_map_.id = 0;
  battle_map_.bg_id = 0;
  battle_map_.y = 0;
  battle_map_.npcs.clear();
  battle_map_.steps.clear();
  const map_item* stage = get_map_item(static_cast<unsigned>(id));
  if (!stage) return 0;
  config_xml file;
  char md5[36] = "";
  if (!file.load(map_dir_ + stage->file, md5)) return 0;
  copy_text(battle_map_.md5, md5);
  // From here on a failure leaves the empty layout under the requested id.
  battle_map_.id = id;
  for (const tinyxml2::XMLElement* e : children_named(file.root(), "map")) {
    // The first map element with the id is used; a later one with the same id is not looked at.
    if (attr_int(e, "id") != id) continue;
    read_layout(e, battle_map_);
    return 1;
  }
  return 0;
}

// The pointer leads to the one shared cache, so a request for another stage replaces the contents
// behind it. Copy what must outlive the next call.
const battle_map* global_config_t::get_battle_map(unsigned id) {
  return load_game_map(static_cast<int>(id)) ? &battle_map_ : nullptr;
}

// Runs every stage through the single cache, so afterwards it no longer holds the layout that was
// there before, and pointers from get_battle_map show other contents. Stages whose map does not
// load get no summary.
void global_config_t::load_all_maps() {
  map_usage_.clear();
  for (const auto& [id, stage] : stages_) {
    if (!load_game_map(stage.id)) continue;
    battle_usage& usage = map_usage_[id];
    usage.id = stage.id;
    usage.group = stage.group;
    usage.tl = stage.tl;
    for (int lv = 0; lv < stage_star_levels; ++lv) usage.rewards[lv] = stage.rewards[lv];
    for (const step_item& step : battle_map_.steps) {
      for (const group_item_ex& monster : step.groups) {
        ++usage.monster_count;
        // monster_count covers every monster, while flagged takes those with a non-zero e until it
        // is full. flagged_count can therefore be lower than the real number of such monsters.
        if (monster.e != 0 && usage.flagged_count < battle_usage_flagged_capacity) {
          usage.flagged[usage.flagged_count++] = monster;
        }
      }
    }
  }
}

const battle_usage* global_config_t::get_map_usage(unsigned id) const { return find_row(map_usage_, id); }

// count works both ways: on entry it is the room in out, on return the number of positions
// written. A null out counts as no room and gives 0. With inner ',' and outer ';', the text
// "1,2;3,4" gives (1, 2) and (3, 4).
void global_config_t::parse_string_to(const std::string& text, map_pos_t* out, unsigned& count, char inner,
                                      char outer) {
  const unsigned capacity = out ? count : 0;
  count = 0;
  std::size_t begin = 0;
  while (begin <= text.size() && count < capacity) {
    std::size_t end = text.find(outer, begin);
    // The last piece needs no closing separator, unlike in parse_rewards. begin then moves one
    // past the end of the text, which stops the loop.
    if (end == std::string::npos) end = text.size();
    const std::string piece = text.substr(begin, end - begin);
    const std::size_t cut = piece.find(inner);
    // An empty piece or one without the inner separator takes no slot, so "1,2;x;3,4" still gives
    // two positions, side by side.
    if (!piece.empty() && cut != std::string::npos) {
      out[count].x = config_decimal(piece.substr(0, cut).c_str());
      out[count].y = config_decimal(piece.substr(cut + 1).c_str());
      ++count;
    }
    begin = end + 1;
  }
}
