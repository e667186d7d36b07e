// The misc table: single values with built-in defaults. A value the file names
// is overwritten; one it does not name keeps what it held, across reloads too.
#include <climits>
#include <cstdio>

#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"

namespace {

// Each of these bindings covers one element below common, and all of them write into the same
// misc_config. They are read with read_present, so a new value also needs its default in the
// constructor.
const row_binding<misc_config> daily_task_fields{
    bind<&misc_config::ricangrenwu_refresh>("ricangrenwu_refresh"),
    bind<&misc_config::richangrenwu_tili>("richangrenwu_tili"),
};

const row_binding<misc_config> business_fields{
    bind<&misc_config::refresh_store_coin>("refresh_store_coin"),
    bind<&misc_config::refresh_store_money>("refresh_store_money"),
    bind<&misc_config::trader_equipment>("trader_equipment"),
    bind<&misc_config::trader_world>("trader_world"),
    bind<&misc_config::trader_level>("trader_level"),
    bind<&misc_config::trader_vip>("trader_vip"),
    bind<&misc_config::trader_daily>("trader_daily"),
    bind<&misc_config::trader_first_run_gift>("trader_first_run_gift"),
    bind<&misc_config::normal_shelf>("normal_shelf"),
    bind<&misc_config::good_shelf>("good_shelf"),
    bind<&misc_config::trader_world_refresh>("trader_world_refresh"),
};

const row_binding<misc_config> getcoin_fields{
    bind<&misc_config::workforkuang_cd>("workforkuang_cd"),
    bind<&misc_config::jubaopen_base>("jubaopen_base"),
    bind<&misc_config::wajinkuang_base>("wajinkuang_base"),
};

const row_binding<misc_config> tili_fields{
    bind<&misc_config::buy_tili_money>("buy_tili_money"),
    bind<&misc_config::buy_tili_tili>("buy_tili_tili"),
};

const row_binding<misc_config> fuben_fields{
    bind<&misc_config::max_guaji_second>("max_guaji_second"),
    bind<&misc_config::deluxe_guaji_vip>("deluxe_guaji_vip"),
};

const row_binding<misc_config> pvp_fields{
    bind<&misc_config::jinjicang_cd>("jinjicang_cd"),
    bind<&misc_config::jinjicang_amount>("jinjicang_amount"),
    bind<&misc_config::jinjicang_second>("jinjicang_second"),
};

const row_binding<misc_config> equipment_fields{
    bind<&misc_config::totem_base>("totem_base"),
};

const row_binding<misc_config> soul_fields{
    bind<&misc_config::exp_soul_dict>("exp_soul_dict"),
    bind<&misc_config::deluxe_soul_vip>("deluxe_soul_vip"),
};

const row_binding<misc_config> recharge_fields{
    bind<&misc_config::first_charge_rate>("first_charge_rate"),
    bind<&misc_config::new_player_open_money>("new_player_open_money"),
    bind<&misc_config::new_player_open_total>("new_player_open_total"),
    bind<&misc_config::new_player_get_money_once>("new_player_get_money_once"),
    bind<&misc_config::new_player_get_money_amont>("new_player_get_money_amont"),
};

const row_binding<misc_config> other_fields{
    bind<&misc_config::rand_box_open>("rand_box_open"),
    bind<&misc_config::endless_guaji_money>("endless_guaji_money"),
    bind<&misc_config::endless_guaji_vip>("endless_guaji_vip"),
    bind<&misc_config::endless_guaji_max>("endless_guaji_max"),
};

// One row type serves the three level lists and item_limit; what lv means depends on the list.
const row_binding<level_sp_item> level_sp_fields{
    bind<&level_sp_item::lv>("lv"),
    bind<&level_sp_item::p0>("p0"),
    bind<&level_sp_item::p1>("p1"),
};

// Sets `value` from the numbered attribute ("name%d") when it is present.
void read_numbered(const tinyxml2::XMLElement* e, const char* pattern, int n, int& value) {
  // The pattern must hold exactly one %d, and the finished name has to fit 47 characters, or it is
  // cut and the attribute is not found.
  char name[48];
  std::snprintf(name, sizeof name, pattern, n);
  // The current value is passed as the fallback, so callers that want a missing attribute to read
  // as something else must set that first.
  value = attr_int(e, name, value);
}

void read_honor2(const tinyxml2::XMLElement* e, misc_config& m) {
  // The three arrays run in parallel: entry i of each belongs to the same step, and each attribute
  // can be missing on its own.
  for (int i = 0; i < misc_rixinyisan_count; ++i) {
    read_numbered(e, "rixinyisan_%d", i, m.rixinyisan[i]);
    read_numbered(e, "rixinyisan_coin%d", i, m.rixinyisan_coin[i]);
    read_numbered(e, "rixinyisan_money%d", i, m.rixinyisan_money[i]);
  }
}

void read_fuben(const tinyxml2::XMLElement* e, misc_config& m) {
  fuben_fields.read_present(e, m);
  for (int i = 0; i < misc_mowang_refresh_count; ++i) {
    // Zeroed before the read, so a number the element leaves out becomes 0 and does not keep its
    // old value as the other fields do. An element with only mowangfuben_refresh0 clears all the
    // later entries.
    m.mowangfuben_refresh[i] = 0;
    read_numbered(e, "mowangfuben_refresh%d", i, m.mowangfuben_refresh[i]);
  }
}

// Only the slots the file names give stamina; the length has no fallback here.
void read_intpoint(const tinyxml2::XMLElement* e, misc_config& m) {
  char name[32];
  for (int i = 0; i < misc_hour_tili_slots; ++i) {
    // A dt of -1 marks an unused slot. Setting it first means that a slot dropped from the file is
    // switched off by the next load.
    m.hour_tili_dt[i] = -1;
    m.hour_tili_amount[i] = 0;
    std::snprintf(name, sizeof name, "hour_tili_dt%d", i);
    // An amount without its dt is ignored, and the slot stays unused with amount 0.
    if (!e->Attribute(name)) continue;
    m.hour_tili_dt[i] = attr_int(e, name);
    read_numbered(e, "hour_tili_amount%d", i, m.hour_tili_amount[i]);
  }
  m.hour_tili_amount_vip_ext = attr_int(e, "hour_tili_amount_vip_ext", m.hour_tili_amount_vip_ext);
  m.hour_tili_length = attr_int(e, "hour_tili_length");
}

void read_level_sp(const tinyxml2::XMLElement* e, misc_config& m) {
  read_list(children_named(child(e, "soul_pos"), "item"), level_sp_fields, m.soul_pos);
  read_list(children_named(child(e, "jinyin_amount"), "item"), level_sp_fields, m.jinyin_amount);
  read_list(children_named(child(e, "mowang_amount"), "item"), level_sp_fields, m.mowang_amount);
  // Emptied here because the rows are added by key; rows from an earlier file would otherwise stay
  // among the new ones.
  m.item_limit.clear();
  // For this list lv is the map key, and it is what get_item_limit receives as id.
  read_rows_by_key(child(e, "item_limit"), "item", "lv", level_sp_fields, m.item_limit);
}

// The row with the highest lv inside the bounds; the first on a tie.
const level_sp_item* highest_row(const std::vector<level_sp_item>& rows, int above, int up_to) {
  // Scans all rows, so the list need not be sorted. With lv 10, 30 and 20 and up_to 25, 10 is
  // taken first, 30 is passed over and 20 replaces 10. Null means that no row lies inside the
  // bounds.
  const level_sp_item* best = nullptr;
  for (const level_sp_item& row : rows) {
    // `above` is exclusive and `up_to` inclusive, and get_soul_level_config relies on both.
    if (row.lv > above && row.lv <= up_to && (!best || row.lv > best->lv)) best = &row;
  }
  return best;
}

}  // namespace

// These values hold until a file names others. The -1 in every hour_tili_dt slot is the same
// "unused" mark that read_intpoint sets, so a new slot needs its -1 here as well. The level lists
// start empty.
misc_config::misc_config()
    : ricangrenwu_refresh(50),
      richangrenwu_tili(100),
      refresh_store_coin(88888),
      refresh_store_money(20),
      trader_equipment(14013),
      trader_world(14015),
      trader_level(14096),
      trader_vip(14097),
      trader_daily(14098),
      trader_first_run_gift(14099),
      normal_shelf(1),
      good_shelf(2),
      trader_world_refresh(3),
      workforkuang_cd(1800),
      jubaopen_base(2),
      wajinkuang_base(20),
      rixinyisan{10, 100, 1000},
      rixinyisan_coin{10000, 0, 0},
      rixinyisan_money{0, 8, 88},
      buy_tili_money(20),
      buy_tili_tili(40),
      max_guaji_second(1800),
      deluxe_guaji_vip(7),
      mowangfuben_refresh{},
      jinjicang_cd(600),
      jinjicang_amount(10),
      jinjicang_second(1800),
      totem_base(2),
      exp_soul_dict(16101),
      deluxe_soul_vip(5),
      first_charge_rate(200),
      new_player_open_money(300),
      new_player_open_total(3900),
      new_player_get_money_once(150),
      new_player_get_money_amont(5),
      hour_tili_dt{-1, -1, -1, -1, -1, -1, -1, -1},
      hour_tili_amount{},
      hour_tili_amount_vip_ext(0),
      hour_tili_length(7200),
      rand_box_open(2),
      endless_guaji_money(2),
      endless_guaji_vip(6),
      endless_guaji_max(5) {}

// A row applies from its own lv upwards until a higher row takes over; below the lowest row the
// result is null.
const level_sp_item* misc_config::get_jinyin_amount_level_config(int lv) const {
  return highest_row(jinyin_amount, INT_MIN, lv);
}

const level_sp_item* misc_config::get_mowang_amount_level_config(int lv) const {
  return highest_row(mowang_amount, INT_MIN, lv);
}

// A soul_pos row applies only above its lv, one level later than in the other two lists. With rows
// 10 and 20, level 20 still gets row 10 and level 21 gets row 20. Rows with lv 0 or less are never
// chosen.
const level_sp_item* misc_config::get_soul_level_config(int lv) const {
  // Without this test, lv - 1 would overflow for the smallest int.
  if (lv == INT_MIN) return nullptr;
  return highest_row(soul_pos, 0, lv - 1);
}

// An exact lookup by key, not a search for the highest row below as in the level lists; an id
// without a row has no entry.
const level_sp_item* misc_config::get_item_limit(unsigned id) const { return find_row(item_limit, id); }

// The level lists are records and go with a reload; the values stay.
void global_config_t::clear_misc_lists() {
  // Pointers that the lookups above handed out point into these lists and are invalid after this.
  misc.soul_pos.clear();
  misc.jinyin_amount.clear();
  misc.mowang_amount.clear();
  misc.item_limit.clear();
}

// Returns false only when the file cannot be opened, and then misc is unchanged. Sections are
// independent of each other, and one that is absent changes nothing.
bool global_config_t::load_misc_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* common = child(file.root(), "common");
  daily_task_fields.read_present(child(common, "daily_task"), misc);
  business_fields.read_present(child(common, "business"), misc);
  getcoin_fields.read_present(child(common, "getcoin"), misc);
  // The sections with a reader of their own are tested for null first, because a reader such as
  // read_intpoint uses the element directly.
  if (const tinyxml2::XMLElement* e = child(common, "honor2")) read_honor2(e, misc);
  tili_fields.read_present(child(common, "tili"), misc);
  if (const tinyxml2::XMLElement* e = child(common, "fuben")) read_fuben(e, misc);
  pvp_fields.read_present(child(common, "pvp"), misc);
  equipment_fields.read_present(child(common, "equipment"), misc);
  soul_fields.read_present(child(common, "soul"), misc);
  recharge_fields.read_present(child(common, "recharge"), misc);
  // With this element present, all stamina slots are rewritten; without it they stay as they are.
  if (const tinyxml2::XMLElement* e = child(common, "intpoint")) read_intpoint(e, misc);
  other_fields.read_present(child(common, "other"), misc);
  // level_sp stands beside common under the root, not inside it.
  if (const tinyxml2::XMLElement* e = child(file.root(), "level_sp")) read_level_sp(e, misc);
  return true;
}
