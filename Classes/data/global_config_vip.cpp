// VIP rows with their privilege texts, and the purchase products.
#include <cstring>

#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"
#include "message_queue/thread_log.h"

namespace {

// Neither `lv` nor the privilege text is bound here: load_vip_table uses `lv` as the row index,
// and load_vip_privilege takes the text from the element body of a different table.
const row_binding<vip_item> vip_fields{
    bind<&vip_item::limit>("limit"),       bind<&vip_item::tl>("tl"),
    bind<&vip_item::buy_tl>("buy_tl"),     bind<&vip_item::ext_tl>("ext_tl"),
    bind<&vip_item::liangong>("liangong"), bind<&vip_item::qjl>("qjl"),
    bind<&vip_item::jbp>("jbp"),           bind<&vip_item::wjk>("wjk"),
    bind<&vip_item::rcrwsx>("rcrwsx"),     bind<&vip_item::rxys>("rxys"),
    bind<&vip_item::jyfbsx>("jyfbsx"),     bind<&vip_item::mwfbsx>("mwfbsx"),
    bind<&vip_item::jjcsx>("jjcsx"),       bind<&vip_item::bag>("bag"),
    bind<&vip_item::endlessreset>("endlessreset"),
    bind<&vip_item::flag>("flag"),         bind<&vip_item::relife>("relife"),
};

// Only the plain attributes are bound. The product's `name`, `iap_key` and `dollar` go through
// copy_whole_text in load_recharge_table, which checks that each fits its field.
const row_binding<recharge_item> recharge_fields{
    bind<&recharge_item::rmb>("rmb"), bind<&recharge_item::money>("money"), bind<&recharge_item::gift>("gift"),
    bind<&recharge_item::bg>("bg"),   bind<&recharge_item::fg>("fg"),       bind<&recharge_item::sp>("sp"),
    bind<&recharge_item::pf>("pf"),
};

// The player without VIP.
vip_item no_vip_row() {
  vip_item row{};
  row.tl = 200;
  row.liangong = 4;
  row.jbp = 3;
  row.rxys = 1;
  row.bag = 1;
  return row;
}

}  // namespace

void global_config_t::init_no_vip_default() {
  // The default goes into every row, not just row 0, so a level that the table skips later still
  // reads as a player without VIP. With vip_count at 1, get_vip_item answers row 0 for whatever
  // level is asked.
  const vip_item row = no_vip_row();
  for (vip_item& r : vip_rows) r = row;
  vip_count = 1;
}

bool global_config_t::load_vip_table(const char* name) {
  // Defaults come before the open, so a table that can't be opened returns false with usable rows.
  // Whole rows are assigned, privilege text included, so load_vip_privilege has to run again after
  // each call.
  init_no_vip_default();
  config_xml file;
  if (!open_table(name, file)) return false;
  vip_count = 0;
  for (const tinyxml2::XMLElement* e : children_named(child(file.root(), "vip"), "item")) {
    const int lv = attr_int(e, "lv");
    if (!file.row_in_range("vip level", lv, vip_row_capacity)) continue;
    vip_fields.read(e, vip_rows[lv]);
    // The count is the highest accepted level plus one, not the number of items: levels 0, 1 and 5
    // give 6, and rows 2 to 4 keep the default.
    if (lv + 1 > vip_count) vip_count = static_cast<short>(lv + 1);
  }
  return true;
}

bool global_config_t::load_vip_privilege(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  for (const tinyxml2::XMLElement* e : children_named(child(file.root(), "vip_privilege"), "item")) {
    const int lv = attr_int(e, "lv");
    const char* text = e->GetText();
    // Levels are checked against vip_count, so load_vip_table must have run first. An element
    // without text leaves the row's privilege as it was.
    if (!text || !file.row_in_range("vip privilege level", lv, vip_count)) continue;
    vip_rows[lv].privilege = text;
  }
  return true;
}

const vip_item* global_config_t::get_vip_item(int lv) const {
  // A level outside 0 to vip_count - 1 falls back to row 0, so the result is never null.
  return &vip_rows[lv >= 0 && lv < vip_count ? lv : 0];
}

void global_config_t::reset_recharge_table() {
  recharge_mode = 0;
  recharge_count = 0;
  std::memset(recharge_rows, 0, sizeof recharge_rows);
}

bool global_config_t::load_recharge_table(const char* name) {
  // The mode is cleared before the open, while the count and rows are touched only after it. A
  // failed open therefore leaves the earlier products with mode 0.
  recharge_mode = 0;
  config_xml file;
  if (!open_table(name, file)) return false;
  recharge_count = 0;
  const tinyxml2::XMLElement* recharge = child(file.root(), "recharge");
  recharge_mode = attr_int(recharge, "mode");
  for (const tinyxml2::XMLElement* e : children_named(recharge, "item")) {
    // The index tested is the running count, which a refused item would not advance, so every
    // later item would be refused too and the loop can stop.
    if (!file.row_in_range("product", recharge_count, recharge_row_capacity)) break;
    recharge_item& row = recharge_rows[recharge_count++];
    recharge_fields.read(e, row);
    // A text that does not fit keeps the field's former text.
    file.copy_whole_text(row.name, e->Attribute("name"), "product name");
    file.copy_whole_text(row.iap_key, e->Attribute("iap_key"), "product iap_key");
    file.copy_whole_text(row.dollar, e->Attribute("dollar"), "product dollar");
  }
  return true;
}

const recharge_item* global_config_t::get_recharge_item(int i) const {
  // With no products loaded the result is still row 0 and not null; callers that need to know must
  // look at recharge_count.
  return &recharge_rows[i >= 0 && i < recharge_count ? i : 0];
}

int global_config_t::get_recharge_item(const char* key) const {
  if (!key) return recharge_key_unknown;
  for (int i = 0; i < recharge_count; ++i) {
    // The first row with the key wins when two share it, and its position is the index that the
    // other overload takes.
    if (std::strcmp(recharge_rows[i].iap_key, key) == 0) return i;
  }
  return recharge_key_unknown;
}

bool global_config_t::load_sx_sp(const char* path) {
  config_xml file;
  if (!path || !file.load(path, nullptr)) return false;
  const tinyxml2::XMLElement* hall = child(file.root(), "hall");
  if (!hall) return false;
  recharge_flag = attr_int(hall, "recharge_flag");
  recharge_exchange = attr_float(hall, "recharge_exchange");
  // The rate applies only with a non-zero flag: flag 0 with rate 2.5 gives 1, as does flag 1 with
  // rate 0. Readers thus never meet a zero rate after a successful load.
  if (recharge_exchange == 0.0f || recharge_flag == 0) recharge_exchange = 1.0f;
  LOG_NOTICE("recharge_flag is set %d, recharge_exchange %f", recharge_flag, static_cast<double>(recharge_exchange));
  return true;
}
