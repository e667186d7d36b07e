// The base records of roles, items, skills and souls and the lookups on them.
#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"

namespace {

const row_binding<role_base_item> role_row{
    bind<&role_base_item::id>("id"),   bind<&role_base_item::n>("n"),     bind<&role_base_item::d>("d"),
    bind<&role_base_item::sk0>("sk0"), bind<&role_base_item::sk1>("sk1"), bind<&role_base_item::sk2>("sk2"),
    bind<&role_base_item::sk3>("sk3"), bind<&role_base_item::sk4>("sk4"), bind<&role_base_item::wp>("wp"),
};

// type_bit holds two values at once, which get_item_type and get_item_quality take apart; flag
// holds the attribute bits that nth_attribute_bit walks through.
const row_binding<item_base_item> item_row{
    bind<&item_base_item::id>("id"),     bind<&item_base_item::n>("n"),
    bind<&item_base_item::d>("d"),       bind<&item_base_item::d2>("d2"),
    bind<&item_base_item::sale>("sale"), bind<&item_base_item::func>("func"),
    bind<&item_base_item::g>("g"),       bind<&item_base_item::flag>("flag"),
    bind<&item_base_item::lv>("lv"),     bind<&item_base_item::type_bit>("type_bit"),
    bind<&item_base_item::adap>("adap"), bind<&item_base_item::sb0>("sb0"),
    bind<&item_base_item::sb1>("sb1"),   bind<&item_base_item::sb2>("sb2"),
    bind<&item_base_item::sort>("sort"),
};

const row_binding<skill_base_item> skill_row{
    bind<&skill_base_item::id>("id"), bind<&skill_base_item::n>("n"),   bind<&skill_base_item::d>("d"),
    bind<&skill_base_item::xp>("xp"), bind<&skill_base_item::cd>("cd"),
};

const row_binding<soul_base_item> soul_row{
    bind<&soul_base_item::id>("id"),   bind<&soul_base_item::n>("n"),     bind<&soul_base_item::d>("d"),
    bind<&soul_base_item::q>("q"),     bind<&soul_base_item::exp>("exp"), bind<&soul_base_item::f>("f"),
    bind<&soul_base_item::dec>("dec"), bind<&soul_base_item::com>("com"), bind<&soul_base_item::ct>("ct"),
};

// The n-th set bit among bits 0-15, as a mask; 0 when there is none.
int nth_attribute_bit(int bits, int n) {
  for (int bit = 0; bit < 16; ++bit) {
    // n counts down on set bits alone, because the && skips the decrement for clear ones. For bits
    // 11 (1 + 2 + 8), n = 0, 1 and 2 give 1, 2 and 8, and n = 3 gives 0. An n of -1 finds nothing.
    if ((bits & (1 << bit)) && n-- == 0) return 1 << bit;
  }
  return 0;
}

}  // namespace

// Fills the four tables from one file. The result tells just whether the file opened, not whether
// a section was there or had rows.
bool global_config_t::load_base_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* root = file.root();
  read_rows_by_key(child(root, "role"), "item", "id", role_row, roles_);
  read_rows_by_key(child(root, "item"), "item", "id", item_row, items_);
  read_rows_by_key(child(root, "skill"), "item", "id", skill_row, skills_);
  read_rows_by_key(child(root, "soul"), "item", "id", soul_row, souls_);
  return true;
}

// These four lookups give null for an unknown id, so callers must test the pointer, as the methods
// below do.
const role_base_item* global_config_t::get_role_base_item(unsigned id) const { return find_row(roles_, id); }
const item_base_item* global_config_t::get_item_base_item(unsigned id) const { return find_row(items_, id); }
const skill_base_item* global_config_t::get_skill_base_item(unsigned id) const { return find_row(skills_, id); }
const soul_base_item* global_config_t::get_soul_base_item(unsigned id) const { return find_row(souls_, id); }

int global_config_t::get_item_type(unsigned id) const {
  const item_base_item* item = get_item_base_item(id);
  // The low byte is the type: a type_bit of 0x0304 gives type 4 here and quality 3 in
  // get_item_quality. An unknown id gives 0, the same as an item whose type byte is 0.
  return item ? item->type_bit & 0xFF : 0;
}

int global_config_t::get_item_quality(unsigned id) const {
  const item_base_item* item = get_item_base_item(id);
  // The mask after the shift is needed to keep bits 16 and up out of the quality.
  return item ? (item->type_bit >> 8) & 0xFF : 0;
}

int global_config_t::get_equipment_attribute_bit(unsigned id, int n) const {
  const item_base_item* item = get_item_base_item(id);
  // Returns the bit as a mask, not its position. An unknown item and an n beyond its last
  // attribute both give 0, so a caller can count n up from 0 until it meets 0.
  return item ? nth_attribute_bit(item->flag, n) : 0;
}

int global_config_t::get_soul_attribute_bit(unsigned id, int n) const {
  const soul_base_item* soul = get_soul_base_item(id);
  return soul ? nth_attribute_bit(soul->f, n) : 0;
}

// Expects a mask with a single bit. A mix such as 3 falls to the default, and so do 4096 to 32768,
// which nth_attribute_bit can return but which have no text id.
int global_config_t::get_update_attribute_name(int bit) {
  // The text ids of bits 64 to 512 are not in bit order.
  switch (bit) {
    case 1: return 21086;
    case 2: return 21087;
    case 4: return 21088;
    case 8: return 21089;
    case 16: return 21090;
    case 32: return 21091;
    case 64: return 21095;
    case 128: return 21092;
    case 256: return 21094;
    case 512: return 21093;
    case 1024: return 21011;
    case 2048: return 21012;
    default: return 0;
  }
}

// Chains the two steps: with flag 5 (1 + 4) and n = 1, the bit is 4 and the text id 21088. A bit
// of 0 passes through the default case, so a missing item or attribute gives 0 here too.
int global_config_t::get_equipment_attribute(unsigned id, int n) const {
  return get_update_attribute_name(get_equipment_attribute_bit(id, n));
}

int global_config_t::get_soul_attribute(unsigned id, int n) const {
  return get_update_attribute_name(get_soul_attribute_bit(id, n));
}

// The three values sit in separate members, so i picks one of them; an i outside 0 to 2 gives 0,
// like an unknown item.
int global_config_t::get_equipment_diamond_bit(unsigned id, int i) const {
  const item_base_item* item = get_item_base_item(id);
  if (!item) return 0;
  switch (i) {
    case 0: return item->sb0;
    case 1: return item->sb1;
    case 2: return item->sb2;
    default: return 0;
  }
}

int global_config_t::get_job_name(int type) {
  switch (type) {
    case 2: return 14004;
    case 4: return 14002;
    case 8: return 14003;
    case 16: return 14000;
    case 255: return 21121;
    // There is no result for an unknown type: 0, 1 and 3 all give 14001.
    default: return 14001;
  }
}
