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

// Each "#" becomes a number drawn from the input.
const char* const templates[][2] = {
    {"level_table.xml",
     "<root><level><equipment><map><item i='#' id='#'/></map><rule id='#' start='#' amount='#'>"
     "<item lv='#' p0='#'/><item lv='#' p5='#'/></rule></equipment>"
     "<skill><rule id='#' amount='#'><item lv='#' c='#'/></rule></skill>"
     "<soul><rule id='#'><item lv='#' exp='#'/><item lv='#' exp='#'/></rule></soul>"
     "<wing><rule id='#' amount='#'><item lv='#'/></rule></wing>"
     "<role><map><item i='#' id='#'/></map><rule id='#' amount='#'><item lv='#' exp='#'/><item lv='#' exp='#'/>"
     "</rule></role></level></root>"},
    {"upgrade_table.xml",
     "<root><compose><rule build='#'><material><item id='#' amount='#'/><item id='#' amount='#'/>"
     "<item id='#' amount='#'/><item id='#' amount='#'/><item id='#' amount='#'/></material></rule></compose>"
     "<upgrade><equipment><map><item i='#' id='#'/></map><rule id='#' start='#' amount='#'><item lv='#' c='#'/>"
     "</rule></equipment><skill><rule id='#' amount='#'><item lv='#'/></rule></skill>"
     "<slot><map><item i='#' id='#'/></map><rule id='#'><item lv='#' id='#'/></rule></slot>"
     "<wing><rule id='#'><item lv='#'/></rule></wing></upgrade>"
     "<quality><equipment><item src='#' dst='#' lv0='#' lv1='#'/></equipment></quality></root>"},
    {"rate_table.xml", "<root><soul><step lv='#' m='#'><item id='#' r='0.5'/></step><step lv='#'/></soul></root>"},
    {"color_table.xml", "<root><stone><item key='#' r='#'/></stone><rank><item key='#'/></rank></root>"},
    {"jewellery_table.xml",
     "<root><layer><item lv='#'><lines><line id='#' pos0='#'/></lines><jewellery><item pos='#' item='#'/>"
     "</jewellery></item></layer></root>"},
    {"totem_table.xml",
     "<root><totem><rules amount='#'><item src='#' totem='#'/></rules><levels amount='#'><item level='#' count='#'/>"
     "</levels></totem></root>"},
    {"general_table.xml",
     "<root><general><role><item id='#' cost_tili='#' cost_coin='#' cost_money='#'/></role></general></root>"},
    {"base_table.xml",
     "<root><item><item id='#' type_bit='#' flag='#' adap='#'/></item><soul><item id='#' f='#'/></soul></root>"},
    {"randname_table.xml",
     "<root><first_name amount='#'><item v='a'/><item v='b'/></first_name>"
     "<second_name_man amount='#'><item v='c'/></second_name_man>"
     "<second_name_woman amount='#'><item v='d'/></second_name_woman></root>"},
};

class input {
 public:
  input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Small numbers mostly, so indexes land both inside and just outside tables.
  long number() {
    const uint8_t kind = byte();
    const long v = static_cast<long>(byte()) | static_cast<long>(byte()) << 8;
    switch (kind % 4) {
      case 0: return v % 20 - 2;
      case 1: return v % 200;
      case 2: return v - 32768;
      default: return static_cast<long>(static_cast<int32_t>(v << 16 | byte() << 8 | byte()));
    }
  }
  std::string rest() { return std::string(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_); }

 private:
  uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

const std::string& package() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/zub-fuzz-XXXXXX";
    std::string d = mkdtemp(pattern);
    std::filesystem::create_directories(d + "/etc");
    engine::FileUtils::instance()->setAssetsRoot(d);
    return d;
  }();
  return dir;
}

void write(const std::string& name, const std::string& bytes) {
  FILE* f = std::fopen((package() + "/etc/" + name).c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace

// The loader of each template, in the same order.
bool load(global_config_t& c, size_t table) {
  switch (table) {
    case 0: return c.load_level_table("level_table.xml");
    case 1: return c.load_upgrade_table("upgrade_table.xml");
    case 2: return c.load_rate_table("rate_table.xml");
    case 3: return c.load_color_table("color_table.xml");
    case 4: return c.load_jewellery_table("jewellery_table.xml");
    case 5: return c.load_totem_table("totem_table.xml");
    case 6: return c.load_general_table("general_table.xml");
    case 7: return c.load_base_table("base_table.xml");
    default: return c.load_rand_name_table() == 1;
  }
}

constexpr size_t template_count = sizeof templates / sizeof templates[0];

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // One table per run keeps runs quick: a template filled with numbers, or
  // the raw input as a text table, a server list or a version-check answer.
  const size_t table = data[0] % (template_count + 3);
  input in(data + 1, size - 1);
  long probe[4];
  for (long& p : probe) p = in.number();
  global_config_t config;
  if (table < template_count) {
    std::string text;
    for (const char* c = templates[table][1]; *c; ++c) {
      if (*c == '#') {
        text += std::to_string(in.number());
      } else {
        text += *c;
      }
    }
    write(templates[table][0], text);
    load(config, table);
  } else {
    const std::string raw = in.rest();
    if (table == template_count) {
      write("string_table.xml", raw);
      config.load_string_table("string_table.xml", true);
    } else if (table == template_count + 1) {
      write("server_table.xml", raw);
      config.load_server_config("server_table.xml");
    } else {
      config.load_version1_str(raw.c_str());
    }
  }

  char name[71];
  config.make_rand_name(name, static_cast<int>(probe[0]));
  int exp = static_cast<int>(probe[1]);
  unsigned used = 0;
  for (long p : probe) {
    const unsigned id = static_cast<unsigned>(p);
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
    config.get_equipment_attribute(id, lv);
    config.get_string(id);
    CCDictTranslate dict(&config);
    dict.get_icon_file_name(id, lv, 0);
    dict.get_master_icon_file(id);
  }
  return 0;
}
