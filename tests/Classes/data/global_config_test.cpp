/*
 * Checks global_config_t as a whole: file indexes, digests, the init and reload sequence, error
 * handling and the complete sample data. The usual path is to copy the sample into a config_tree,
 * call init to set the directory and load the few master tables, then reload for the rest. Files
 * under update take the place of package files on the next reload. The answers function flattens
 * the loaded data into text, so that repeated reloads and a fresh object can be compared in one
 * step. The singleton is tested last.
 */
#include "Classes/data/global_config.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// The tables whose loaders keep no digest; every other loaded table keeps one.
const char* const undigested[] = {"jewellery_table.xml", "server_table.xml", "goods_exchange.xml",
                                  "control_table.xml"};

// Comparing a std::string with a C string compares the characters, not the pointers, so any
// spelling of the same name matches.
bool is_undigested(const std::string& name) {
  for (const char* u : undigested) {
    if (name == u) return true;
  }
  return false;
}

TEST(GlobalConfig, FileIndexes) {
  global_config_t config;
  struct Case {
    const char* name;
    int index;
  } cases[] = {
      {"version_table.xml", 0}, {"string_table.xml", 1}, {"control_table.xml", 7}, {"server_table.xml", 27},
      {"chenghao.xml", 37},     {nullptr, -1},           {"randname_table.xml", -1}, {"CHENGHAO.XML", -1},
      {"etc/chenghao.xml", -1}, {"", -1},
  };
  // The name must match exactly: no folder, no other case, and null or an empty name gives -1. The
  // message swaps null for a word because streaming a null C string is not allowed.
  for (const Case& c : cases) EXPECT_EQ(config.get_file_index(c.name), c.index) << (c.name ? c.name : "null");
  // Each name must lead back to its own position, which also proves that no name stands twice in
  // the table.
  for (int i = 0; i < config_file_count; ++i) EXPECT_EQ(config.get_file_index(config_file_table[i]), i);
}

TEST(GlobalConfig, ConstructionAndInit) {
  config_tree tree;
  tree.copy_sample();
  global_config_t config;
  // The directories have defaults before init; only the digests start empty.
  EXPECT_EQ(config.base_dir(), "etc/");
  EXPECT_EQ(config.map_dir(), "maps/");
  for (const config_file_state& s : config.file_states) EXPECT_STREQ(s.md5, "");

  // Passed without the slash, so that the next check can see it added.
  EXPECT_EQ(config.init("etc"), 1);
  EXPECT_EQ(config.base_dir(), "etc/") << "a slash is added";
  // The master load: the server list, text table 1 and the feature switches.
  EXPECT_NE(config.get_server_item(1), nullptr);
  EXPECT_STREQ(config.get_string(14002), "Strategist");
  // init does not load the item table, so item lookups give null until reload.
  EXPECT_EQ(config.get_item_base_item(11201), nullptr);
  // Index 1 is string_table.xml, which init reads. The expected digest is computed here from the
  // package file, so it has to cover the raw bytes and not the parsed content.
  EXPECT_STREQ(config.file_states[1].md5, config_tree::md5_hex(config_tree::read_file(tree.package_path("etc/string_table.xml"))).c_str());
  // Still empty, because the file at index 2 is not part of what init loads.
  EXPECT_STREQ(config.file_states[2].md5, "");
}

TEST(GlobalConfig, ReloadDigestsTheBytesItReadsAndUpdateShadowsThePackage) {
  config_tree tree;
  tree.copy_sample();
  global_config_t config;
  config.init("etc/");
  // No update copy exists yet, so the digests below are compared with the package files.
  ASSERT_EQ(config.reload(), 1);
  for (const char* name : config_file_table) {
    if (is_undigested(name)) continue;
    const std::string bytes = config_tree::read_file(tree.package_path(std::string("etc/") + name));
    EXPECT_STREQ(config.file_states[config.get_file_index(name)].md5, config_tree::md5_hex(bytes).c_str()) << name;
  }
  // These tables load as well, but their state must stay empty, so an empty digest does not mean
  // that a load failed.
  for (const char* name : undigested) {
    EXPECT_STREQ(config.file_states[config.get_file_index(name)].md5, "") << name;
  }

  // A hot update writes a new copy under update/ and reloads.
  const std::string changed =
      "<root><item><item id='11201' n='50011' type_bit='0x0301' adap='3001'/></item></root>\n";
  // The update copy uses the same relative path as the package file, and that is how it takes its
  // place.
  tree.put_update("etc/base_table.xml", changed);
  config.reload();
  // Index 8 is base_table.xml; the digest must now be that of the update copy.
  EXPECT_STREQ(config.file_states[8].md5, config_tree::md5_hex(changed).c_str());
  // type_bit 0x0301 has 3 in its second byte, and that is the expected quality.
  EXPECT_EQ(config.get_item_quality(11201), 3);
  // The changed file lists only 11201, so the update copy replaces the package table as a whole
  // and is not merged with it.
  EXPECT_EQ(config.get_item_base_item(11202), nullptr) << "the reload freed the old records";
}

TEST(GlobalConfig, AFailedTableIsEmptyAfterReloadAndTheOthersLoad) {
  config_tree tree;
  tree.copy_sample();
  global_config_t config;
  config.init("etc/");
  config.reload();
  // Confirms that the item is there first; without this, the null check after the bad reload would
  // prove nothing.
  ASSERT_NE(config.get_item_base_item(11201), nullptr);
  // Copied into a string before the next reload, which could otherwise change the text being
  // compared against.
  const std::string old_digest = config.file_states[8].md5;

  tree.put_update("etc/base_table.xml", "<root><item>");  // cut short
  // reload still returns 1 when one table fails, so its result cannot be used to detect a bad
  // file.
  EXPECT_EQ(config.reload(), 1);
  // The old records are freed before the file is read, so a failed table ends up empty and does
  // not fall back to the package copy.
  EXPECT_EQ(config.get_item_base_item(11201), nullptr);
  // After a failure the digest and the records no longer match: the digest describes data that is
  // gone.
  EXPECT_EQ(config.file_states[8].md5, old_digest) << "the digest stays that of the last good load";
  EXPECT_NE(config.get_item_level_rule(11201), nullptr);
  EXPECT_STREQ(config.get_string(14002), "Strategist");
}

TEST(GlobalConfig, AFileOutsideTheTableIsReadWithoutADigest) {
  config_tree tree;
  tree.put_package("etc/extra_table.xml", "<root><item><item id='11001' type_bit='0x0109'/></item></root>");
  global_config_t config;
  // The loader accepts a name that has no index; with no slot to put it in, the digest is simply
  // not kept.
  EXPECT_TRUE(config.load_base_table("extra_table.xml"));
  // type_bit 0x0109 has 9 in its low byte, which is the item type.
  EXPECT_EQ(config.get_item_type(11001), 9);
  for (const config_file_state& s : config.file_states) EXPECT_STREQ(s.md5, "");
}

TEST(GlobalConfig, LogsWhatItCannotLoad) {
  config_tree tree;
  tree.put_package("etc/extra_table.xml", "<root/>");
  tree.put_package("etc/level_table.xml", "<root><level>");
  global_config_t config;
  // Three different problems are logged in turn: a readable file that has no index, a malformed
  // file, and a file that does not exist.
  config_log log;
  config.load_base_table("extra_table.xml");
  config.load_level_table("level_table.xml");
  config.load_base_table("base_table.xml");
  const std::string text = log.text();
  EXPECT_NE(text.find("[ERROR][global_config.cpp:"), std::string::npos) << text;
  EXPECT_NE(text.find("] unknown file: extra_table.xml\n"), std::string::npos) << text;
  // The malformed file was found, so the message can give its resolved path; the missing one below
  // has only the relative name.
  EXPECT_NE(text.find("] init loading [" + tree.package_path("etc/level_table.xml") + "] failed\n"), std::string::npos)
      << "a malformed file is named by its full path: " << text;
  EXPECT_NE(text.find("] init loading [etc/base_table.xml] failed\n"), std::string::npos)
      << "a missing file by the name searched for: " << text;
}

TEST(GlobalConfig, SampleDataLoadsWhole) {
  config_tree tree;
  tree.copy_sample();
  global_config_t config;
  config_log log;
  config.init("etc/");
  config.reload();
  // The random names need a call of their own, and randname_table.xml has no file index.
  EXPECT_EQ(config.load_rand_name_table(), 1);
  // Read before the lookups below, so it judges the loads alone.
  EXPECT_EQ(log.text(), "") << "the sample data loads without a warning";
  // The sample version table must have one entry for each file in the table of names, so adding a
  // file means adding an entry there.
  EXPECT_EQ(config.version_table.size(), static_cast<size_t>(config_file_count));
  EXPECT_EQ(config.servers().size(), 4u);
  EXPECT_NE(config.get_role_base_item(14001), nullptr);
  EXPECT_NE(config.get_skill_base_item(16011), nullptr);
  EXPECT_NE(config.get_soul_base_item(15001), nullptr);
  EXPECT_NE(config.get_role_level_plus(14001, 59), nullptr);
  EXPECT_NE(config.get_item_update_rule_ex(11201, 40), nullptr);
  EXPECT_NE(config.get_equip_next_upgrade(11201, 20), nullptr);
  EXPECT_NE(config.get_compose_item_rule(12002), nullptr);
  EXPECT_EQ(config.get_diamond_dict(1, 1), 12001);
  EXPECT_EQ(config.soul_create_step_count, 5);
  EXPECT_EQ(config.jewellery_layers[3].lv, 3);
  EXPECT_NE(config.get_totem_level_config(0, 19), nullptr);
  EXPECT_NE(config.get_general_role_config(6), nullptr);
  EXPECT_EQ(config.color.rank.count, 10);
  // Every name and description a record points to is in the text tables.
  for (unsigned id : {11201u, 11301u, 12001u, 12905u}) {
    const item_base_item* item = config.get_item_base_item(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_STRNE(config.get_string(static_cast<unsigned>(item->n)), "") << id;
    EXPECT_STRNE(config.get_string(static_cast<unsigned>(item->d)), "") << id;
  }
  // Walks the twelve single bits from 1 to 2048; each must map to a name that the text tables
  // hold.
  for (int bit = 1; bit <= 2048; bit <<= 1) {
    EXPECT_STRNE(config.get_string(static_cast<unsigned>(global_config_t::get_update_attribute_name(bit))), "") << bit;
  }
}

TEST(GlobalConfig, SampleGameTablesLoadWhole) {
  config_tree tree;
  tree.copy_sample();
  global_config_t config;
  config_log log;
  config.init("etc/");
  config.reload();
  // The battle maps are loaded separately from reload, so warnings about them can only reach the
  // log after this call.
  config.load_all_maps();
  EXPECT_EQ(log.text(), "") << "the sample data and its battle maps load without a warning";

  EXPECT_EQ(config.vip_count, 10);
  EXPECT_NE(config.get_vip_item(9)->privilege, "");
  EXPECT_EQ(config.recharge_count, 7);
  EXPECT_EQ(config.get_recharge_item("sample.month.card"), 6);
  EXPECT_EQ(config.get_money_cost(price_jbp, 0), 10);
  EXPECT_EQ(config.open_levels.back().lv, 18);
  for (const open_level& entry : config.open_levels) {
    if (entry.cmd == global_config_t::zone_closed_command) { EXPECT_EQ(entry.lv, 1000) << "the sample zone is closed"; }
  }
  EXPECT_EQ(config.rewards[reward_vip].count, 10);
  // A store of 0 asks for a search over all shops, and the call writes back the shop it found.
  unsigned store = 0;
  EXPECT_NE(config.get_store_goods_info(15, store), nullptr);
  EXPECT_EQ(store, static_cast<unsigned>(config.misc.trader_first_run_gift));
  EXPECT_STREQ(config.get_current_iap_channel()->prefix, "play");
  EXPECT_EQ(config.get_box_open_config(11030)->count, 6);
  EXPECT_EQ(config.get_wait_second(2, 0), 600);
  EXPECT_EQ(config.daily_tasks.count, 4);
  EXPECT_NE(config.get_map_limit(301), nullptr);

  // Every stage has its battle map, and every stage, map and section agree.
  int stages = 0;
  // For each of these ids the stage, its name text, its battle map and its usage entry must all
  // exist, so a new sample stage needs all four.
  for (unsigned id : {1u, 101u, 102u, 103u, 104u, 105u, 106u, 201u, 202u, 301u, 302u, 501u}) {
    const map_item* stage = config.get_map_item(id);
    ASSERT_NE(stage, nullptr) << id;
    EXPECT_STRNE(config.get_string(static_cast<unsigned>(stage->name)), "") << id;
    ASSERT_NE(config.get_battle_map(id), nullptr) << id;
    EXPECT_NE(config.get_map_usage(id), nullptr) << id;
    ++stages;
  }
  EXPECT_EQ(config.get_battle_map(1)->npcs.size(), 4u);
  // The answer is the slot plus one, so stage 105 sits in the section of index 1.
  EXPECT_EQ(config.get_section(105, nullptr), 2);
  EXPECT_EQ(config.get_map_item(202)->group, stage_group_jinyin);
  EXPECT_EQ(config.get_map_item(501)->group, stage_group_none);
  EXPECT_EQ(config.drop_index.at(11003), (std::vector<int>{101, 102, 105}));
  for (unsigned g = 1; g <= 4; ++g) EXPECT_NE(config.get_group_item(g), nullptr) << g;
  for (unsigned t = 1; t <= 3; ++t) {
    for (const talk_line& line : config.get_talk_item(t)->lines) {
      EXPECT_STRNE(config.get_string(static_cast<unsigned>(line.content)), "") << t;
    }
  }
  EXPECT_EQ(config.get_bginfo_config(1)->layers.size(), 3u);
  EXPECT_STREQ(config.scene.bsh_ext, "jpg");
  EXPECT_EQ(config.scene.items[5].scene, 6);
  EXPECT_EQ(config.get_armature_item(20003)->n, "chief");
  EXPECT_EQ(config.armature_dependents.at(10002).items[1].max, 2);
  for (int tip : config.lite_tips) EXPECT_STRNE(config.get_string(static_cast<unsigned>(tip)), "") << tip;

  EXPECT_EQ(config.three_stars.size(), 3u);
  // The wheel adds its odds up item by item, so the last sum must reach 1; a smaller total would
  // leave draws that match no item.
  EXPECT_FLOAT_EQ(config.wheel.items[config.wheel.count - 1].cumulative_r, 1.0f);
  EXPECT_EQ(config.activities.groups.size(), 3u);
  EXPECT_EQ(config.get_activity_item(1, 1)->rewards.size(), 3u);
  EXPECT_EQ(config.achievements.size(), 3u);
  // The next achievement after 2002 is 2001, so the chain does not follow ascending ids.
  EXPECT_EQ(config.get_next_achievement_item(config.get_achievement_item(2002))->id, 2001);
  EXPECT_EQ(config.titles.size(), 6u);
  EXPECT_EQ(config.guide_priorities[1].pri, (std::vector<int>{2, 1, 4, 3}));
  EXPECT_EQ(config.zone.open, 0);
  EXPECT_EQ(config.get_reward_item_yuenan(2)->amounts[2], 1);
  ASSERT_EQ(config.world_boss_count, 2);
  EXPECT_EQ(config.world_bosses[0].startdt, 43500);
  EXPECT_EQ(config.world_bosses[0].boss_count, 2);
  EXPECT_STRNE(config.get_string(static_cast<unsigned>(config.world_bosses[1].desc)), "");
  EXPECT_EQ(config.endless.floor_count, 5);
  EXPECT_EQ(config.first_run_gift.count, 3);
  EXPECT_EQ(config.daily_activity_count, 4);
  EXPECT_EQ(config.copy_guide_count, 3);
}

// Answers of every table, as text, to compare loads.
std::string answers(global_config_t& c) {
  std::string text;
  // Appends one "name=value" line to text, which it holds by reference. Taking a long lets the
  // calls below pack several numbers into one value.
  auto put = [&text](const char* name, long value) { text += std::string(name) + "=" + std::to_string(value) + "\n"; };
  // Runs to 11 although the sample has ten levels. The result is used without a null check, so the
  // lookup has to give a record past the end as well.
  for (int lv = 0; lv < 12; ++lv) {
    put("vip.tl", c.get_vip_item(lv)->tl);
    text += c.get_vip_item(lv)->privilege + "\n";
  }
  for (int i = 0; i < 8; ++i) text += std::string(c.get_recharge_item(i)->iap_key) + "\n";
  for (int list = 0; list < 8; ++list) {
    for (int n = 0; n < 14; ++n) put("cost", c.get_money_cost(list, n));
  }
  for (const open_bit& b : c.open_bits) put("bit", b.cmd);
  // Packs two fields into one number; the closed level of 1000 still fits below the factor 10000.
  for (const open_level& l : c.open_levels) put("level", l.cmd * 10000 + l.lv);
  put("chatlen", c.custom.chatlen);
  // Scaled by 100 before the cut to a whole number, so two decimals of m take part in the
  // comparison.
  put("m", static_cast<long>(c.custom.m * 100));
  for (int n = 0; n < 70; n += 7) put("pve", c.get_pve_battle_reward(n)->coin);
  for (const reward_category& cat : c.rewards) {
    for (const economy_row& row : cat.rows) put("reward", row.desc * 100 + row.item_count);
  }
  for (const auto& [npc, shop] : c.stores()) {
    for (const auto& [shelf, goods] : shop.shelves) put("shelf", static_cast<long>(npc * 100 + shelf * 10 + goods.size()));
  }
  for (unsigned g = 0; g < 20; ++g) {
    // Reset for each goods id, because a successful lookup writes the shop into it and the next
    // search would then be limited to that shop.
    unsigned store = 0;
    const store_goods* goods = c.get_store_goods_info(g, store);
    // Adds the shop to the value, so finding the same goods in another shop also counts as a
    // difference; -1 stands for not found.
    put("goods", goods ? goods->dict + static_cast<long>(store) * 100000 : -1);
    put("exchange", c.get_exchange_item(static_cast<int>(g)) ? c.get_exchange_item(static_cast<int>(g))->dict : -1);
  }
  put("channel", c.iap_channel_cur);
  put("box", c.get_box_open_config(11030) ? c.get_box_open_config(11030)->count : -1);
  put("trader_vip", c.misc.trader_vip);
  put("hour_tili", c.misc.hour_tili_dt[1]);
  for (int lv = 0; lv < 60; lv += 5) {
    const level_sp_item* soul = c.misc.get_soul_level_config(lv);
    put("soul_pos", soul ? soul->p0 : -1);
  }
  for (int list = 0; list < 3; ++list) {
    for (int i = 0; i < 8; ++i) put("wait", c.get_wait_second(list, i));
  }
  for (unsigned id : {1u, 101u, 106u, 201u, 302u, 501u, 999u}) {
    const map_item* stage = c.get_map_item(id);
    put("stage", stage ? stage->group * 1000 + stage->tl : -1);
    int group = -1;
    // Starts at -1 and stays so when no section lists the stage, which then gives 0 * 10 - 1 = -1.
    put("section", c.get_section(static_cast<int>(id), &group) * 10 + group);
    const battle_map* map = c.get_battle_map(id);
    put("map", map ? static_cast<long>(map->steps.size() * 100 + map->npcs.size()) : -1);
    // The digest makes a changed battle map visible even when its counts of steps and NPCs stay
    // the same.
    if (map) text += std::string(map->md5) + "\n";
  }
  for (const auto& [item, list] : c.drop_index) put("drop", item * 10 + static_cast<long>(list.size()));
  for (unsigned id = 1; id < 5; ++id) {
    put("group", c.get_group_item(id) ? static_cast<long>(c.get_group_item(id)->positions.size()) : -1);
    put("talk", c.get_talk_item(id) ? static_cast<long>(c.get_talk_item(id)->lines.size()) : -1);
    put("bg", c.get_bginfo_config(id) ? static_cast<long>(c.get_bginfo_config(id)->layers.size()) : -1);
  }
  for (const scene_resource_item& item : c.scene.items) text += std::to_string(item.scene) + item.bg0 + "\n";
  for (const auto& [role, point] : c.scene.small_head) put("head", role + static_cast<long>(point.x));
  for (int id : {10001, 10003, 20003, 30002}) {
    const armature_item* a = c.get_armature_item(id);
    // Follows the armature to its sheet; either lookup may give null, and both cases end as
    // "none".
    const plist_file_item* sheet = a ? c.get_plist_file_item(static_cast<int>(a->sheet)) : nullptr;
    text += sheet ? std::string(sheet->xml) + "\n" : "none\n";
  }
  for (int tip : c.lite_tips) put("tip", tip);
  put("wheel", c.wheel.count);
  for (const activity_group& g : c.activities.groups) put("activity", g.type * 100 + static_cast<long>(g.items.size()));
  for (const achievement& a : c.achievements) {
    for (const achievement_item& item : a.items) put("achievement", item.id);
  }
  for (const chenghao& t : c.titles) put("title", t.id);
  for (const guide_priority& g : c.guide_priorities) put("guide", static_cast<long>(g.pri.size()));
  put("zone", c.zone.open);
  // Bounded by the count and not by the array, so entries beyond the loaded ones are left out.
  for (int i = 0; i < c.world_boss_count; ++i) put("boss", c.world_bosses[i].closedt);
  put("endless", c.endless.floor_count * 100 + static_cast<long>(c.endless.drop.size()));
  put("gifts", c.first_run_gift.count);
  put("daily", c.daily_activity_count);
  for (int i = 0; i < c.copy_guide_count; ++i) put("guide_items", static_cast<long>(c.copy_guides[i].item_id.size()));
  return text;
}

TEST(GlobalConfig, AReloadGivesTheSameAnswers) {
  config_tree tree;
  tree.copy_sample();
  global_config_t config;
  config.init("etc/");
  config.reload();
  // Taken after a first reload, so all later texts are compared with a fully loaded state and not
  // with what init alone provides.
  const std::string first = answers(config);
  // Reloading the same object twice would reveal a list that grows: its size or its extra lines
  // would change the text.
  config.reload();
  EXPECT_EQ(answers(config), first);
  config.reload();
  EXPECT_EQ(answers(config), first);

  // Rules out that the first object's answers depend on its history of reloads.
  global_config_t fresh;
  fresh.init("etc/");
  fresh.reload();
  EXPECT_EQ(answers(fresh), first) << "a fresh object answers the same";
}

TEST(GlobalConfig, SingletonIsOneObjectUntilDestroyed) {
  global_config_t* first = singleton_t<global_config_t>::instance();
  EXPECT_EQ(singleton_t<global_config_t>::instance(), first);
  // After this call the first pointer no longer refers to a live object and must not be used.
  singleton_t<global_config_t>::destroy();
  // The next instance call creates a new object. Its address is not compared with the old one,
  // since memory may be reused; the default directory shows that it was constructed.
  global_config_t* second = singleton_t<global_config_t>::instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->base_dir(), "etc/");
}

}  // namespace
