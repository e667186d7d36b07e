// The configuration tables with numbers from the fuzzer in every index,
// amount and key, and the rest of the input as a raw table file and a
// version-check answer: loading and the lookups must never crash or overrun.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Classes/data/CCDictTranslate.h"
#include "Classes/data/global_config.h"
#include "platform/engine/file_utils.h"

namespace {

// A table file to fill and the loader that reads it. In the text each "#"
// becomes a number drawn from the input and each "$" a short text from it;
// `companion` is a second file (its path from the package root) filled the
// same way.
struct table_template {
  // Name below etc/. It has to be the name that `load` opens, because the two are written
  // separately in an entry.
  const char* file;
  const char* text;
  // A plain function pointer is enough because the lambdas in the table capture nothing. The run
  // ignores the result: lookups follow a failed load too.
  bool (*load)(global_config_t&);
  // Null for an entry with a single file. Unlike `file` it carries its directory, and it must be
  // set whenever `companion` is, because the run builds a string from it.
  const char* companion_file = nullptr;
  const char* companion = nullptr;
};

// The first input byte picks an entry by position, so inserting, removing or reordering entries
// changes which table a saved input fills. The number of elements in a text is fixed while the
// `amount` attributes are drawn, so the declared and the real counts can disagree. Where a loader
// joins two tables with &&, the second is read only if the first loaded.
const table_template templates[] = {
    {"level_table.xml",
     "<root><level><equipment><map><item i='#' id='#'/></map><rule id='#' start='#' amount='#'>"
     "<item lv='#' p0='#'/><item lv='#' p5='#'/></rule></equipment>"
     "<skill><rule id='#' amount='#'><item lv='#' c='#'/></rule></skill>"
     "<soul><rule id='#'><item lv='#' exp='#'/><item lv='#' exp='#'/></rule></soul>"
     "<wing><rule id='#' amount='#'><item lv='#'/></rule></wing>"
     "<role><map><item i='#' id='#'/></map><rule id='#' amount='#'><item lv='#' exp='#'/><item lv='#' exp='#'/>"
     "</rule></role></level></root>",
     [](global_config_t& c) { return c.load_level_table("level_table.xml"); }},
    {"upgrade_table.xml",
     "<root><compose><rule build='#'><material><item id='#' amount='#'/><item id='#' amount='#'/>"
     "<item id='#' amount='#'/><item id='#' amount='#'/><item id='#' amount='#'/></material></rule></compose>"
     "<upgrade><equipment><map><item i='#' id='#'/></map><rule id='#' start='#' amount='#'><item lv='#' c='#'/>"
     "</rule></equipment><skill><rule id='#' amount='#'><item lv='#'/></rule></skill>"
     "<slot><map><item i='#' id='#'/></map><rule id='#'><item lv='#' id='#'/></rule></slot>"
     "<wing><rule id='#'><item lv='#'/></rule></wing></upgrade>"
     "<quality><equipment><item src='#' dst='#' lv0='#' lv1='#'/></equipment></quality></root>",
     [](global_config_t& c) { return c.load_upgrade_table("upgrade_table.xml"); }},
    {"rate_table.xml", "<root><soul><step lv='#' m='#'><item id='#' r='0.5'/></step><step lv='#'/></soul></root>",
     [](global_config_t& c) { return c.load_rate_table("rate_table.xml"); }},
    {"color_table.xml", "<root><stone><item key='#' r='#'/></stone><rank><item key='#'/></rank></root>",
     [](global_config_t& c) { return c.load_color_table("color_table.xml"); }},
    {"jewellery_table.xml",
     "<root><layer><item lv='#'><lines><line id='#' pos0='#'/></lines><jewellery><item pos='#' item='#'/>"
     "</jewellery></item></layer></root>",
     [](global_config_t& c) { return c.load_jewellery_table("jewellery_table.xml"); }},
    {"totem_table.xml",
     "<root><totem><rules amount='#'><item src='#' totem='#'/></rules><levels amount='#'><item level='#' count='#'/>"
     "<item level='#' count='#'/><item level='#' count='#'/><item level='#' count='#'/></levels></totem></root>",
     [](global_config_t& c) { return c.load_totem_table("totem_table.xml"); }},
    {"general_table.xml",
     "<root><general><role><item id='#' cost_tili='#' cost_coin='#' cost_money='#'/></role></general></root>",
     [](global_config_t& c) { return c.load_general_table("general_table.xml"); }},
    {"base_table.xml",
     "<root><item><item id='#' type_bit='#' flag='#' adap='#'/></item><soul><item id='#' f='#'/></soul></root>",
     [](global_config_t& c) { return c.load_base_table("base_table.xml"); }},
    {"randname_table.xml",
     "<root><first_name amount='#'><item v='a'/><item v='b'/></first_name>"
     "<second_name_man amount='#'><item v='c'/></second_name_man>"
     "<second_name_woman amount='#'><item v='d'/></second_name_woman></root>",
     [](global_config_t& c) { return c.load_rand_name_table() == 1; }},
    {"vip_table.xml", "<root><vip><item lv='#' tl='#'/><item lv='#' bag='#'/></vip></root>",
     [](global_config_t& c) { return c.load_vip_table("vip_table.xml") && c.load_vip_privilege("vip_privilege.xml"); },
     "etc/vip_privilege.xml", "<root><vip_privilege><item lv='#'>$</item><item lv='#'>a</item></vip_privilege></root>"},
    {"recharge_table.xml",
     "<root><recharge mode='#'><item rmb='#' iap_key='$' name='$'/><item rmb='#' iap_key='#'/></recharge></root>",
     [](global_config_t& c) { return c.load_recharge_table("recharge_table.xml"); }},
    {"custom_table.xml",
     "<root><price><jbp><item to='#' v='#'/><item to='#' v='#'/></jbp><pve_clean><item to='#' v='#'/></pve_clean>"
     "</price><function><bit><item cmd='#'/></bit><level><item cmd='#' lv='#'/></level></function>"
     "<reward><pve><item to='#' coin='#'/><item to='#'/></pve></reward>"
     "<system><bit debug0='#' m='#'/><movefile><item file='$'/></movefile></system>"
     "<agent><server auth='$' pay='$'/></agent></root>",
     [](global_config_t& c) { return c.load_custom_table("custom_table.xml"); }},
    {"reward_table.xml",
     "<root><reward><register><economy desc='#'><item dict='#'/><item dict='#'/></economy></register>"
     "<chongzhi><economy sec='#'><item amount='#'/></economy></chongzhi><level><economy coin='#'/></level>"
     "</reward></root>",
     [](global_config_t& c) { return c.load_reward_table("reward_table.xml"); }},
    {"store_table.xml",
     "<root><store><businessman npc='#'><goods id='#' shelf='#'/><goods id='#' shelf='#'/></businessman>"
     "<businessman npc='#'><goods id='#'/></businessman></store></root>",
     [](global_config_t& c) { return c.load_store_table("store_table.xml"); }},
    {"goods_exchange.xml",
     "<root><store><exchange><goods id='#' dict='#'/></exchange></store>"
     "<channel cur='#'><item name='$'/><item prefix='#'/></channel></root>",
     [](global_config_t& c) { return c.load_goods_exchange("goods_exchange.xml"); }},
    {"box_open_table.xml",
     "<root><boxs><item b='#'><item sp='#'/><item sp='#'/><item/><item/><item/><item/><item/><item/><item/></item>"
     "</boxs></root>",
     [](global_config_t& c) { return c.load_box_open_table("box_open_table.xml"); }},
    {"misc_table.xml",
     "<root><common><intpoint hour_tili_dt0='#' hour_tili_dt7='#'/><fuben mowangfuben_refresh15='#'/></common>"
     "<level_sp><soul_pos><item lv='#'/><item lv='#'/></soul_pos><jinyin_amount><item lv='#'/></jinyin_amount>"
     "<item_limit><item lv='#'/></item_limit></level_sp></root>",
     [](global_config_t& c) { return c.load_misc_table("misc_table.xml"); }},
    {"wait_table.xml",
     "<root><interval><yaoqianshu amount='#'><item i='#' v='#'/></yaoqianshu><register amount='#'>"
     "<item i='#'/></register><pvp_e v='#'/></interval><dailytask expmin='#'><item type='#'/></dailytask></root>",
     [](global_config_t& c) { return c.load_wait_table("wait_table.xml") && c.load_limit_table("limit_table.xml"); },
     "etc/limit_table.xml", "<root><map><item id='#' bit='#'/></map></root>"},
    {"map_table.xml",
     "<root><map><item id='#' file='m.xml'><rd lv='#' dict='#'/></item><item id='#' file='m.xml'/></map>"
     "<sections><normal><section index='#' amount='#'><item id='#'/><item id='#'/></section></normal>"
     "<mowang><section index='#' amount='#'><item id='#'/></section></mowang></sections></root>",
     [](global_config_t& c) {
       // The result is kept rather than tested first, so the maps are requested even after the
       // table failed to load. The template names m.xml literally in both items to match the
       // companion's path, maps/m.xml.
       const bool loaded = c.load_map_table("map_table.xml");
       c.load_all_maps();
       return loaded;
     },
     "maps/m.xml",
     "<root><map id='#' h='#'><npcs><npc npc_id='#'/></npcs><step level='#'><group g='#'/></step></map>"
     "<map id='#'/></root>"},
    {"group_table.xml",
     "<root><group id='#'><item x='#' y='#'/></group><group/><group id='#'/></root>",
     [](global_config_t& c) { return c.load_group_table("group_table.xml") && c.load_talk_table("talk_table.xml"); },
     "etc/talk_table.xml", "<root><talk id='#'><item talker='#' content='#'/></talk></root>"},
    {"scene_resource.xml",
     "<root><scene bg_ext='$'><item scene='#' bg0='$'/><item/><item/><item/><item/><item/><item/><item/><item/>"
     "<item/><item/><item/><item/></scene><small_head><item role='#' x='#'/></small_head></root>",
     [](global_config_t& c) { return c.load_scene_resource("scene_resource.xml") && c.load_bginfo_table("bginfo_table.xml"); },
     "etc/bginfo_table.xml", "<root><bginfo id='#'><item z='#' fn='$'/><item r='#'/></bginfo></root>"},
    {"armature_table.xml",
     "<root><armatures><armature fd='$' pn='#'><item id='#'/><item id='#'/></armature><armature/></armatures>"
     "<dependent><armature id='#'><item id='#' amount='#' max='#'/></armature></dependent></root>",
     [](global_config_t& c) { return c.load_armature_table("armature_table.xml") && c.load_lite_tips("lite_tips.xml"); },
     "etc/lite_tips.xml", "<root><tips><item str='#'/></tips><help><item id='#'/></help></root>"},
    {"activityreward.xml",
     "<root><groups open='$'><group><type>#</type><title>t</title><desc>d</desc><starttime>$</starttime>"
     "<endtime>#</endtime><isopen>#</isopen><image_normal>a</image_normal><image_select>b</image_select>"
     "<ismultiselect>#</ismultiselect><items><item><desc>d</desc><needtype>#</needtype><needNumber>#</needNumber>"
     "<reward>$</reward></item><item/></items></group></groups></root>",
     [](global_config_t& c) {
       // The companion table is read only when the first one loaded.
       return c.load_activity_reward("activityreward.xml") && c.load_three_star_table("three_star_table.xml");
     },
     "etc/three_star_table.xml",
     "<root><three_star><item reward_star='#'/></three_star><zhuanpan><items><item dict='#' r='#'/></items>"
     "</zhuanpan></root>"},
    {"achievement.xml",
     "<root><achievement><item id='#' type='#' index='#'/><item id='#' type='#' index='#'/>"
     "<item id='#' type='#' index='#'/></achievement></root>",
     [](global_config_t& c) { return c.load_achievement("achievement.xml") && c.load_task_guide("task_guide.xml"); },
     "etc/task_guide.xml", "<root><priority><item to='#' pri='$'/><item/></priority></root>"},
    {"chenghao.xml", "<root><chenghao><item id='#' expiretime='#'/></chenghao></root>",
     [](global_config_t& c) { return c.load_chenghao("chenghao.xml") && c.load_zone_config("zone_sp.xml"); },
     "etc/zone_sp.xml",
     "<root><yuenan open='#' tips='$'><fenxiang><item i='#' a0='#' a3='#'/></fenxiang>"
     "<ui><item frame='#' id='#' fontsize='#'/></ui></yuenan></root>"},
    {"activityplay_table.xml",
     "<root><worldboss><item opendt='#' startdtd='#' enddtd='#'><desc><boss i0='#' i7='#'/><detail icon='$'/></desc>"
     "</item><item opendt='#'/></worldboss><atk><item to='#'/></atk>"
     "<endlessmode><sp><plus><item v='#'/></plus><drop><item layer='#'/></drop></sp><floor><item/></floor>"
     "</endlessmode><first_run_gift endtm='#'><item once='#'/></first_run_gift>"
     "<copy_guide_item><item item_id='$'/></copy_guide_item></root>",
     [](global_config_t& c) { return c.load_activityplay_table("activityplay_table.xml"); }},
};

// Reads the input from front to back as the numbers and texts that fill a template. The bytes may
// run out at any point without stopping a fill, because the reader then goes on with zeros, which
// turn into the number -2 and the empty text.
class input {
 public:
  input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Small numbers mostly, so indexes land both inside and just outside tables.
  long number() {
    // The first byte picks the range. A number uses three bytes, or five for the widest range, so
    // a change here shifts the meaning of the input bytes that follow.
    const uint8_t kind = byte();
    // Two bytes make a value from 0 to 65535.
    const long v = static_cast<long>(byte()) | static_cast<long>(byte()) << 8;
    switch (kind % 4) {
      // Gives -2 to 17, so an index can fall just below a table's start as well as inside it: v =
      // 0 becomes -2 and v = 19 becomes 17.
      case 0: return v % 20 - 2;
      // Gives 0 to 199, enough to run past the end of a short table.
      case 1: return v % 200;
      // Covers -32768 to 32767, with v = 0 as the lowest value.
      case 2: return v - 32768;
      // v becomes the upper half of a 32-bit value and two more bytes the lower half. The cast to
      // int32_t makes values with the top bit set negative: v = 0xFFFF followed by two zero bytes
      // gives -65536.
      default: return static_cast<long>(static_cast<int32_t>(v << 16 | byte() << 8 | byte()));
    }
  }
  // Up to 63 bytes of the input, escaped for an attribute or element text.
  std::string text() {
    std::string t;
    // One byte sets the length, 0 to 63. The test against size_ ends the text with the input, so
    // that it is not padded with zeros.
    for (int n = byte() % 64; n > 0 && pos_ < size_; --n) {
      const char c = static_cast<char>(byte());
      // Escaping stops a text from closing its attribute or opening an element, so the input
      // varies the values while the template keeps its structure. A character may grow to several,
      // so the result can be longer than 63 bytes.
      switch (c) {
        case '<': t += "&lt;"; break;
        case '>': t += "&gt;"; break;
        case '&': t += "&amp;"; break;
        case '\'': t += "&apos;"; break;
        case '"': t += "&quot;"; break;
        // XML allows no NUL, not even as a character reference, so a space takes its place.
        case '\0': t += ' '; break;
        // Other bytes go in unchanged, including control characters and sequences that are not
        // valid UTF-8.
        default: t += c;
      }
    }
    return t;
  }
  // Copies what is left without using it up, so a later text() reads the same bytes again. The
  // length is given explicitly, so NUL bytes inside the input are kept.
  std::string rest() { return std::string(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_); }

 private:
  uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  const uint8_t* data_;
  size_t size_;
  // Moves only in byte(), which stops at size_; so the subtraction in rest() cannot wrap around.
  size_t pos_ = 0;
};

// Gives the root directory for the tables. The first call creates it with its subdirectories and
// makes it the assets root, so that files from write() lie where the loaders look; later calls
// return the same path. A loader that runs before the first write() would not have this root yet.
const std::string& package() {
  static const std::string dir = [] {
    // mkdtemp writes the final name over the X characters, so this has to be a modifiable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/zub-fuzz-XXXXXX";
    std::string d = mkdtemp(pattern);
    std::filesystem::create_directories(d + "/etc");
    // fopen creates no directories, so the folder for the companion maps/m.xml has to exist
    // beforehand.
    std::filesystem::create_directories(d + "/maps");
    engine::FileUtils::instance()->setAssetsRoot(d);
    return d;
  }();
  return dir;
}

// `path` from the package root.
void write(const std::string& path, const std::string& bytes) {
  // Opening with "wb" empties an existing file, so nothing of a longer text from an earlier run
  // remains behind a shorter one.
  FILE* f = std::fopen((package() + "/" + path).c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Expands a template in one pass, taking input bytes in the order of the placeholders. Drawn text
// is appended and not scanned again, so a # or $ inside it stays as it is. A template itself
// cannot contain either character literally.
std::string fill(const char* pattern, input& in) {
  std::string text;
  for (const char* c = pattern; *c; ++c) {
    if (*c == '#') {
      text += std::to_string(in.number());
    } else if (*c == '$') {
      text += in.text();
    } else {
      text += *c;
    }
  }
  return text;
}

}  // namespace

// Follows the size of the array, so a new entry above takes part without a change here.
constexpr size_t template_count = sizeof templates / sizeof templates[0];

// Runs one input: pick a table, write its file or files, load them, then call the lookups with
// four drawn numbers. The steps depend on this order, since the loaders read from disk what was
// just written. A finished run returns 0, as libFuzzer expects.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte selects the table, so there has to be at least one.
  if (size == 0) return 0;
  // One table per run keeps runs quick: a template filled with numbers, or
  // the raw input as a text table, a server list or a version-check answer.
  const size_t table = data[0] % (template_count + 3);
  // Starts after the selector byte, which is not used a second time.
  input in(data + 1, size - 1);
  // Drawn before the table, so the lookup arguments come from the front of the input and a long
  // template cannot use up their bytes.
  long probe[4];
  for (long& p : probe) p = in.number();
  // A new object for this run, so tables loaded for an earlier input do not show up in the
  // lookups.
  global_config_t config;
  if (table < template_count) {
    const table_template& t = templates[table];
    write(std::string("etc/") + t.file, fill(t.text, in));
    // Filled from the bytes left after the main text. Both files have to be written before the
    // single load call, which may read the two of them.
    if (t.companion) write(t.companion_file, fill(t.companion, in));
    t.load(config);
  } else {
    const std::string raw = in.rest();
    if (table == template_count) {
      write("etc/string_table.xml", raw);
      config.load_string_table("string_table.xml", true);
    } else if (table == template_count + 1) {
      write("etc/server_table.xml", raw);
      config.load_server_config("server_table.xml");
    } else {
      // Passed as a C string, so this answer ends at the first NUL in the raw bytes, while the two
      // file cases above write them all.
      config.load_version1_str(raw.c_str());
    }
  }

  // From here on the calls are the same whichever table was picked and whether or not it loaded,
  // so lookups also run on tables that this run never loaded.
  char name[71];
  config.make_rand_name(name, static_cast<int>(probe[0]));
  int exp = static_cast<int>(probe[1]);
  unsigned used = 0;
  for (long p : probe) {
    // The conversion to unsigned turns a negative probe into a huge id: -1 becomes 4294967295.
    const unsigned id = static_cast<unsigned>(p);
    // The same probe in all four rounds, and still signed, so a negative level or index reaches
    // the lookups as it is.
    const int lv = static_cast<int>(probe[3]);
    config.get_item_level_plus(id, lv);
    config.get_skill_level_plus(id, lv);
    config.get_soul_level_plus(id, lv);
    config.get_soul_level(id, exp);
    config.get_role_level(id, static_cast<unsigned>(probe[2]), &used);
    config.get_item_update_rule_ex(id, lv);
    config.get_slot_update_rule_ex(id, lv);
    config.get_diamond_dict(id, lv);
    config.get_equip_next_upgrade(id, lv);
    config.get_create_soul_config(lv);
    config.get_totem_pair(lv);
    config.get_totem_level_config(0, lv);
    config.get_totem_level_config_by_keshu(0, lv);
    config.get_equipment_attribute(id, lv);
    config.get_string(id);
    // Works on this run's configuration through a pointer, so it must not outlive `config`; here
    // it lasts for one round.
    CCDictTranslate dict(&config);
    dict.get_icon_file_name(id, lv, 0);
    dict.get_master_icon_file(id);

    config.get_vip_item(lv);
    config.get_recharge_item(lv);
    // The same number as text. One item in the recharge template has a numeric iap_key, so the
    // text can equal a loaded key.
    config.get_recharge_item(std::to_string(p).c_str());
    config.get_money_cost(lv, static_cast<int>(p));
    config.get_pve_battle_reward(lv);
    unsigned store = static_cast<unsigned>(probe[2]);
    config.get_store_goods_info(id, store);
    // Set again so that the second call gets 0, whatever the first one did with the variable.
    store = 0;
    config.get_store_goods_info(id, store);
    config.get_exchange_item(lv);
    config.get_current_iap_channel();
    config.get_box_open_config(lv);
    config.get_wait_second(lv, static_cast<int>(p));
    config.misc.get_jinyin_amount_level_config(lv);
    config.misc.get_mowang_amount_level_config(lv);
    config.misc.get_soul_level_config(lv);
    config.misc.get_item_limit(id);
    int group = 0;
    config.get_section(lv, &group);
    config.get_battle_map(id);
    config.get_group_item(id);
    config.get_talk_item(id);
    config.get_bginfo_config(id);
    config.get_armature_item(lv);
    config.get_plist_file_item(lv);
    config.get_activity_item(lv, static_cast<int>(p));
    const achievement_item* achievement = config.get_achievement_item(lv);
    // The result of the lookup above is passed on unchecked, so this call has to cope with
    // whatever it returns, null included.
    config.get_next_achievement_item(achievement);
    config.get_chegnhao_item_config(lv);
    config.get_reward_item_yuenan(lv);
    config.get_world_boss_start_dt(static_cast<int>(p));
  }
  map_pos_t positions[4];
  // Starts as the size of `positions`; the two have to stay equal, because the parser learns the
  // room in the array only from this number.
  unsigned count = 4;
  // Needs no loaded table. The text comes from the bytes still left: after a template that is its
  // unused tail, after a raw table the start of the same bytes again, and with nothing left it is
  // empty.
  global_config_t::parse_string_to(in.text(), positions, count, ',', ';');
  return 0;
}
