// The activity plays: world bosses, attack pairs, the endless mode, first-run
// gifts, daily activities and the copy guide; and the world-boss reminder.
#include <cstdio>

#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"
#include "message_queue/thread_log.h"
#include "message_queue/time_helpers.h"

namespace {

// One boss is filled from three elements: this table reads the boss element itself, the next one
// its reward child, and the third the detail element inside desc. The startdt, enddt and closedt
// read here are provisional, since apply_offset may replace them.
const row_binding<world_boss_config> boss_fields{
    bind<&world_boss_config::level>("level"),         bind<&world_boss_config::lvx>("lvx"),
    bind<&world_boss_config::vip>("vip"),             bind<&world_boss_config::baselv>("baselv"),
    bind<&world_boss_config::map_id>("map_id"),       bind<&world_boss_config::name>("name"),
    bind<&world_boss_config::expect_dt>("expect_dt"), bind<&world_boss_config::base_hp>("base_hp"),
    bind<&world_boss_config::growup_hp>("growup_hp"), bind<&world_boss_config::opendt>("opendt"),
    bind<&world_boss_config::startdt>("startdt"),     bind<&world_boss_config::enddt>("enddt"),
    bind<&world_boss_config::closedt>("closedt"),     bind<&world_boss_config::key>("key"),
};

const row_binding<world_boss_config> boss_reward_fields{
    bind<&world_boss_config::max_atk>("max_atk"), bind<&world_boss_config::acoin>("acoin"),
    bind<&world_boss_config::ahonor>("ahonor"),   bind<&world_boss_config::ahtype>("ahtype"),
    bind<&world_boss_config::lcoin>("lcoin"),     bind<&world_boss_config::lmoney>("lmoney"),
};

const row_binding<world_boss_config> boss_detail_fields{
    bind<&world_boss_config::desc>("desc"),
    bind<&world_boss_config::reward>("reward"),
};

const row_binding<world_boss_damage_reward> damage_fields{
    bind<&world_boss_damage_reward::to>("to"),
    bind<&world_boss_damage_reward::coin>("coin"),
    bind<&world_boss_damage_reward::honor>("honor"),
};

const row_binding<world_boss_result> result_fields{
    bind<&world_boss_result::to>("to"),
    bind<&world_boss_result::lv>("lv"),
};

const row_binding<attack_pair> attack_fields{
    bind<&attack_pair::to>("to"),
    bind<&attack_pair::v>("v"),
};

const row_binding<endless_config> endless_common_fields{
    bind<&endless_config::refresh_buff>("refresh_buff"),
    bind<&endless_config::reset>("reset"),
};

const row_binding<endless_plus> plus_fields{
    bind<&endless_plus::coin>("coin"),
    bind<&endless_plus::money>("money"),
    bind<&endless_plus::v>("v"),
};

const row_binding<endless_dt> dt_fields{
    bind<&endless_dt::opendt>("opendt"),
    bind<&endless_dt::closedt>("closedt"),
};

const row_binding<endless_floor> floor_fields{
    bind<&endless_floor::map_id>("map_id"), bind<&endless_floor::mode>("mode"),
    bind<&endless_floor::param0>("param0"), bind<&endless_floor::param1>("param1"),
    bind<&endless_floor::r>("r"),
};

const row_binding<first_run_gift_item> gift_fields{
    bind<&first_run_gift_item::index>("index"),       bind<&first_run_gift_item::key>("key"),
    bind<&first_run_gift_item::name>("name"),         bind<&first_run_gift_item::goods_id>("goods_id"),
    bind<&first_run_gift_item::amount>("amount"),
};

const row_binding<daily_activity_item> daily_fields{
    bind<&daily_activity_item::index>("index"), bind<&daily_activity_item::p>("p"),
    bind<&daily_activity_item::lv>("lv"),       bind<&daily_activity_item::desc>("desc"),
    bind<&daily_activity_item::rt>("rt"),       bind<&daily_activity_item::rv>("rv"),
};

// The values of the numbered attributes prefix0 .. prefix<n-1>.
void read_numbered(const tinyxml2::XMLElement* e, const char* prefix, int* values, int n) {
  // The prefix and its digits must fit in 15 characters. snprintf cuts a longer name instead of
  // overrunning the buffer, and the cut name would then look up a different attribute.
  char name[16];
  for (int k = 0; k < n; ++k) {
    std::snprintf(name, sizeof name, "%s%d", prefix, k);
    values[k] = attr_int(e, name);
  }
}

// A time given as an offset from another replaces the file's time.
void apply_offset(const tinyxml2::XMLElement* e, const char* name, int base, int& time) {
  const int offset = attr_int(e, name);
  // An offset of 0 counts as not given and leaves the time as it was read. The sum is formed in
  // long long and then clamped, so a large base plus a large offset cannot wrap around.
  if (offset != 0) time = clamp_to_int(static_cast<long long>(base) + offset);
}

// One boss; false when its description lacks what every boss needs.
bool read_boss(const config_xml& file, const tinyxml2::XMLElement* e, world_boss_config& boss) {
  // Each lookup runs if the one before it succeeded, so the single test of detail covers all three
  // elements. It comes before the reads, so a refused boss has had no field filled.
  const tinyxml2::XMLElement* desc = file.required_child(e, "world boss", "desc");
  const tinyxml2::XMLElement* ids = desc ? file.required_child(desc, "world boss desc", "boss") : nullptr;
  const tinyxml2::XMLElement* detail = ids ? file.required_child(desc, "world boss desc", "detail") : nullptr;
  if (!detail) return false;

  boss_fields.read(e, boss);
  // The order matters, as each time builds on the one just settled: start on open, end on start,
  // close on end. With opendt 36000 and offsets 600, 1800 and 300, the times become 36600, 38400
  // and 38700. boss_fields.read must come first, or it would overwrite these results.
  apply_offset(e, "startdtd", boss.opendt, boss.startdt);
  apply_offset(e, "enddtd", boss.startdt, boss.enddt);
  apply_offset(e, "closedtd", boss.enddt, boss.closedt);

  const tinyxml2::XMLElement* reward = child(e, "reward");
  boss_reward_fields.read(reward, boss);
  read_rows(file, "world boss damage reward", children_named(reward, "item"), damage_fields, boss.damage,
            boss.damage_count);
  const tinyxml2::XMLElement* result = child(e, "result");
  read_rows(file, "world boss success", children_named(child(result, "success"), "item"), result_fields,
            boss.success, boss.success_count);
  read_rows(file, "world boss fail", children_named(child(result, "fail"), "item"), result_fields, boss.fail,
            boss.fail_count);

  int listed[world_boss_id_capacity];
  read_numbered(ids, "i", listed, world_boss_id_capacity);
  // Zero ids are gaps and are squeezed out: i0=5, i1=0, i2=9 stores 5 and 9 next to each other.
  // boss_count goes on from the value it has, so the caller must pass a fresh record, as
  // read_world_bosses does.
  for (int id : listed) {
    if (id != 0) boss.boss[boss.boss_count++] = id;
  }
  boss_detail_fields.read(detail, boss);
  file.copy_whole_text(boss.icon, detail->Attribute("icon"), "world boss icon");
  file.copy_whole_text(boss.tm, detail->Attribute("tm"), "world boss tm");
  return true;
}

}  // namespace

// Wipes every slot, not just those in use, and gives each the same expect_dt. A full table reset
// passes the default value, while reading a worldboss element passes 0.
void global_config_t::reset_world_bosses(int expect_dt) {
  for (world_boss_config& boss : world_bosses) {
    boss = world_boss_config{};
    boss.expect_dt = expect_dt;
  }
  world_boss_count = 0;
}

// Attack pairs, gifts and daily activities are emptied through their counts alone, so their old
// entries remain behind the count. Bosses, the endless mode and the copy guides are really
// overwritten. first_run_gift.endtm is not touched here.
void global_config_t::reset_activityplay_table() {
  reset_world_bosses(world_boss_default_expect_dt);
  attack_pair_count = 0;
  endless = endless_config{};
  first_run_gift.count = 0;
  daily_activity_count = 0;
  reset_copy_guides();
}

void global_config_t::reset_copy_guides() {
  for (copy_guide_item& guide : copy_guides) guide = copy_guide_item{};
  copy_guide_count = 0;
}

void global_config_t::read_world_bosses(const config_xml& file, const tinyxml2::XMLElement* e) {
  reset_world_bosses(0);
  for (const tinyxml2::XMLElement* item : children_named(e, "item")) {
    // The boss is built in a local first, so a refused record takes up no slot and leaves no gap
    // in world_bosses. When append_row has no slot to give, the remaining elements are not read.
    world_boss_config boss{};
    if (!read_boss(file, item, boss)) continue;
    world_boss_config* slot = append_row(file, "world boss", world_bosses, world_boss_count);
    if (!slot) break;
    *slot = boss;
  }
}

// Reads the endless mode in file sections and returns false just when an sp element exists without
// a usable plus row. By then refresh_buff and reset have been replaced, while dt, drop and floors
// still hold their earlier contents. Without an sp element, plus_count stays 0 and the load goes
// on.
bool global_config_t::read_endless(const config_xml& file, const tinyxml2::XMLElement* e) {
  endless.refresh_buff = endless.reset = 0;
  endless.plus_count = 0;
  endless_common_fields.read_present(child(e, "common"), endless);
  const tinyxml2::XMLElement* sp = child(e, "sp");
  if (sp) {
    read_rows(file, "endless plus", children_named(child(sp, "plus"), "item"), plus_fields, endless.plus,
              endless.plus_count);
    if (endless.plus_count == 0) {
      LOG_WARN("endless config plus amount must > 0");
      return false;
    }
    long long sum = 0;
    // Running totals as on the lucky wheel: v values of 50, 30 and 20 give 50, 80 and 100. The sum
    // itself stays in long long and just the stored copy is clamped, so one clamped entry does not
    // distort the addition for the next.
    for (int i = 0; i < endless.plus_count; ++i) endless.plus[i].cumulative_v = clamp_to_int(sum += endless.plus[i].v);
  }
  read_rows(file, "endless dt", children_named(child(sp, "dt"), "item"), dt_fields, endless.dt, endless.dt_count);
  endless.drop.clear();
  for (const tinyxml2::XMLElement* item : children_named(child(sp, "drop"), "item")) {
    // The reference holds until the next emplace_back, which may move the list, so each drop is
    // filled completely within its own turn of the loop.
    endless_drop_item& drop = endless.drop.emplace_back();
    drop.layer = attr_int(item, "layer");
    read_numbered(item, "i", drop.items, endless_drop_items);
  }
  read_rows(file, "endless floor", children_named(child(e, "floor"), "item"), floor_fields, endless.floors,
            endless.floor_count);
  return true;
}

// Sections are applied one after another straight into the live tables, with no rollback. A false
// result can therefore mean that nothing was read, or that bosses and attack pairs are new while
// gifts, daily activities and copy guides are old.
bool global_config_t::load_activityplay_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* root = file.root();

  // Without a worldboss element read_world_bosses is not called, so the bosses and their count
  // stay as they were.
  if (const tinyxml2::XMLElement* e = child(root, "worldboss")) read_world_bosses(file, e);
  read_rows(file, "attack pair", children_named(child(root, "atk"), "item"), attack_fields, attack_pairs,
            attack_pair_count);
  // A bad endless mode stops the load: what follows keeps its earlier contents.
  if (const tinyxml2::XMLElement* e = child(root, "endlessmode")) {
    if (!read_endless(file, e)) return false;
  }

  const tinyxml2::XMLElement* gifts = child(root, "first_run_gift");
  first_run_gift.endtm = attr_decimal(gifts, "endtm", first_run_gift.endtm);
  first_run_gift.count = 0;
  for (const tinyxml2::XMLElement* item : children_named(gifts, "item")) {
    first_run_gift_item* gift = append_row(file, "first-run gift", first_run_gift.items, first_run_gift.count);
    if (!gift) break;
    gift_fields.read(item, *gift);
    // Two separate attributes share one flags field. They are joined with OR, so a gift can carry
    // both marks, and a non-zero value other than 1 sets the bit as well.
    if (attr_int(item, "once") != 0) gift->flags |= first_run_gift_once;
    if (attr_int(item, "ani") != 0) gift->flags |= first_run_gift_ani;
  }

  read_rows(file, "daily activity", children_named(child(root, "daily_activity"), "item"), daily_fields,
            daily_activities, daily_activity_count);

  // Wipes the guides before the refill, so slots beyond the new count do not keep items of an
  // earlier load.
  reset_copy_guides();
  for (const tinyxml2::XMLElement* item : children_named(child(root, "copy_guide_item"), "item")) {
    copy_guide_item* guide = append_row(file, "copy guide", copy_guides, copy_guide_count);
    if (!guide) break;
    guide->index = attr_int(item, "index");
    // The ids stand in one attribute with dashes between them, as in "3-7-12".
    guide->item_id = config_decimal_list(item->Attribute("item_id"), '-');
  }
  return true;
}

int global_config_t::get_world_boss_start_dt(int t) const {
  if (world_boss_count == 0) return 0;
  // Widened to long long before subtracting, so the difference cannot overflow an int. Both
  // results below are clamped when they are narrowed again.
  const long long r = static_cast<long long>(get_next_day()) - t;
  for (int i = 0; i < world_boss_count; ++i) {
    // Bosses are tested in stored order and the first whose opendt exceeds r decides, even if a
    // later one lies closer. With r 3600 and opendt values 3000 and 5000, the result is 1400.
    if (world_bosses[i].opendt > r) return clamp_to_int(world_bosses[i].opendt - r);
  }
  // No opendt exceeds r, so the first boss is used with one day of 86400 seconds added: opendt
  // 3600 and r 7200 give 82800.
  return clamp_to_int(world_bosses[0].opendt - r + 86400);
}
