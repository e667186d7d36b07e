// Shops and their goods, the goods exchange with the purchase channels, and
// the box rules.
#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"
#include "message_queue/thread_log.h"

namespace {

// Loads shops, exchange goods, purchase channels and box rules from XML and answers lookups in
// them. Each shop keeps its goods by id and, filled in the same pass, a list of goods ids for each
// shelf. The current purchase channel is held as an index into the channel list and tested at each
// lookup, so a bad number from the file gives null instead of a read outside the list.
const row_binding<store_one> store_fields{
    bind<&store_one::npc>("npc"),           bind<&store_one::tips>("tips"),   bind<&store_one::store>("store"),
    bind<&store_one::discount>("discount"), bind<&store_one::start>("start"), bind<&store_one::end>("end"),
};

const row_binding<store_goods> goods_fields{
    bind<&store_goods::id>("id"),         bind<&store_goods::dict>("dict"),     bind<&store_goods::discount>("discount"),
    bind<&store_goods::shelf>("shelf"),   bind<&store_goods::amount>("amount"), bind<&store_goods::coin>("coin"),
    bind<&store_goods::money>("money"),   bind<&store_goods::sort>("sort"),
};

const row_binding<exchange_one> exchange_fields{
    bind<&exchange_one::id>("id"),
    bind<&exchange_one::d1>("d1"),
    bind<&exchange_one::amount>("amount"),
    bind<&exchange_one::dict>("dict"),
};

const row_binding<iap_channel_t> channel_fields{
    bind<&iap_channel_t::name>("name"),
    bind<&iap_channel_t::prefix>("prefix"),
    bind<&iap_channel_t::r>("r"),
};

const row_binding<box_open_config> box_fields{
    bind<&box_open_config::b>("b"),   bind<&box_open_config::p0>("p0"), bind<&box_open_config::p1>("p1"),
    bind<&box_open_config::p2>("p2"), bind<&box_open_config::p3>("p3"), bind<&box_open_config::t>("t"),
};

const row_binding<box_open_result> box_result_fields{
    bind<&box_open_result::t>("t"),     bind<&box_open_result::d>("d"),   bind<&box_open_result::min>("min"),
    bind<&box_open_result::max>("max"), bind<&box_open_result::sp>("sp"), bind<&box_open_result::r>("r"),
};

}  // namespace

bool global_config_t::load_store_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  for (const tinyxml2::XMLElement* e : children_named(child(file.root(), "store"), "businessman")) {
    store_one* shop = first_row(stores_, attr_key(e, "npc"));
    if (!shop) continue;
    store_fields.read(e, *shop);
    for (const tinyxml2::XMLElement* g : children_named(e, "goods")) {
      store_goods* goods = first_row(shop->goods, attr_key(g, "id"));
      if (!goods) continue;
      goods_fields.read(g, *goods);
      // The shelf number comes from the row just read, so this has to follow goods_fields.read. A
      // shelf holds ids in file order, and the goods themselves stay in shop->goods.
      shop->shelves[goods->shelf].push_back(static_cast<unsigned>(goods->id));
    }
  }
  return true;
}

const store_one* global_config_t::get_store_one(unsigned npc) const { return find_row(stores_, npc); }

const store_goods* global_config_t::get_store_goods_info(unsigned goods, unsigned& store) const {
  // The store argument works both ways. A nonzero value limits the search to that shop; 0 searches
  // the shops in turn and receives the key of the first one that has the goods. If nothing is
  // found, it keeps its value.
  if (store != 0) {
    const store_one* shop = get_store_one(store);
    return shop ? find_row(shop->goods, goods) : nullptr;
  }
  for (const auto& [npc, shop] : stores_) {
    if (const store_goods* g = find_row(shop.goods, goods)) {
      store = npc;
      return g;
    }
  }
  return nullptr;
}

bool global_config_t::load_goods_exchange(const char* name) {
  // The channels are reset before the file is opened, so after a failed open there is no current
  // channel and get_current_iap_channel returns null. Exchange rows are not cleared here.
  iap_channels.clear();
  iap_channel_cur = -1;
  config_xml file;
  if (!open_table(name, file, digest::none)) return false;
  const tinyxml2::XMLElement* root = file.root();
  read_rows_by_key(child(child(root, "store"), "exchange"), "goods", "id", exchange_fields, exchanges_);
  if (const tinyxml2::XMLElement* channel = child(root, "channel")) {
    iap_channel_cur = attr_int(channel, "cur");
    read_list(children_named(channel, "item"), channel_fields, iap_channels);
    // This test needs both the index and the list, so it comes after both are read. A bad index is
    // only logged and the load still succeeds; with three channels the log names the range 0..2.
    if (!get_current_iap_channel()) {
      LOG_WARN("%s: current purchase channel %d is outside 0..%d", file.path().c_str(), iap_channel_cur,
               static_cast<int>(iap_channels.size()) - 1);
    }
  }
  return true;
}

const exchange_one* global_config_t::get_exchange_item(int id) const {
  return find_row(exchanges_, static_cast<unsigned>(id));
}

const iap_channel_t* global_config_t::get_current_iap_channel() const {
  // The negative test must come before the cast to size_t below, which would turn -1 into a huge
  // index.
  if (iap_channel_cur < 0 || iap_channel_cur >= static_cast<int>(iap_channels.size())) return nullptr;
  return &iap_channels[static_cast<std::size_t>(iap_channel_cur)];
}

bool global_config_t::load_box_open_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  for (const tinyxml2::XMLElement* e : children_named(child(file.root(), "boxs"), "item")) {
    box_open_config* box = first_row(boxes_, attr_key(e, "b"));
    if (!box) continue;
    box_fields.read(e, *box);
    read_rows(file, "box result", children_named(e, "item"), box_result_fields, box->results, box->count);
    // Runs after read_rows, which sets the count. An sp of zero or less is raised to 1, so code
    // reading a stored result can rely on at least 1.
    for (int i = 0; i < box->count; ++i) {
      if (box->results[i].sp < 1) box->results[i].sp = 1;
    }
  }
  return true;
}

const box_open_config* global_config_t::get_box_open_config(int b) const {
  return find_row(boxes_, static_cast<unsigned>(b));
}
