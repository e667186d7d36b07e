// The regional edition's settings: its open flag, sharing and level rewards,
// invitation rewards and the font sizes of some interface elements.
#include <algorithm>
#include <cstdio>

#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"

namespace {

const row_binding<reward_item_yuenan> reward_fields{
    bind<&reward_item_yuenan::i>("i"), bind<&reward_item_yuenan::v>("v"), bind<&reward_item_yuenan::c>("c"),
};

const row_binding<zone_invite> invite_fields{
    bind<&zone_invite::i>("i"),
    bind<&zone_invite::v>("v"),
    bind<&zone_invite::tips>("tips"),
};

void read_rewards(const tinyxml2::XMLElement* e, char (&tips)[zone_tips_size], std::vector<reward_item_yuenan>& list) {
  // An absent element leaves both the tips and the list alone; a present one replaces the whole
  // list, even with nothing.
  if (!e) return;
  copy_text(tips, e->Attribute("tips"));
  list.clear();
  // Sixteen bytes hold the prefix letter, any int and the NUL.
  char name[16];
  for (const tinyxml2::XMLElement* item : children_from(e, "item")) {
    reward_item_yuenan& reward = list.emplace_back();
    reward_fields.read(item, reward);
    for (int k = 0; k < zone_reward_items; ++k) {
      std::snprintf(name, sizeof name, "i%d", k);
      reward.items[k] = attr_int(item, name);
      std::snprintf(name, sizeof name, "a%d", k);
      // An amount below 1 is raised to 1: a0="0" gives 1 and a0="5" stays 5. The matching `i0` is
      // stored as read.
      reward.amounts[k] = std::max(1, attr_int(item, name));
    }
  }
}

}  // namespace

void global_config_t::reset_zone_config() { zone = yuenan_activity_config_t{}; }

bool global_config_t::load_zone_config(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* yuenan = child(file.root(), "yuenan");
  // A file without the element counts as loaded and changes nothing. The loader doesn't clear
  // `zone` itself, so call reset_zone_config first when values of an earlier load must not remain.
  if (!yuenan) return true;
  zone.open = attr_int(yuenan, "open");
  copy_text(zone.tips, yuenan->Attribute("tips"));
  copy_text(zone.tips1, yuenan->Attribute("tips1"));
  read_rewards(child(yuenan, "fenxiang"), zone.fenxiang_tips, zone.fenxiang);
  read_rewards(child(yuenan, "level"), zone.level_tips, zone.level);
  if (const tinyxml2::XMLElement* recharge = child(yuenan, "recharge")) {
    copy_text(zone.recharge_tips, recharge->Attribute("tips"));
    if (const tinyxml2::XMLElement* e = child(recharge, "invite")) invite_fields.read(e, zone.invite);
    if (const tinyxml2::XMLElement* e = child(recharge, "beinvite")) invite_fields.read(e, zone.beinvite);
  }
  if (const tinyxml2::XMLElement* ui = child(yuenan, "ui")) {
    zone.ui.clear();
    for (const tinyxml2::XMLElement* e : children_from(ui, "item")) {
      // try_emplace keeps the first entry: if frame 2, id 7 appears with size 24 and then 30, 24
      // stays.
      zone.ui[attr_int(e, "frame")].try_emplace(attr_int(e, "id"), attr_int(e, "fontsize"));
    }
  }
  return true;
}

const reward_item_yuenan* global_config_t::get_reward_item_yuenan(int id) const {
  // Only the fenxiang list is searched, not the level rewards, and the first match wins. The
  // pointer refers into the vector, so it is good only until the zone settings are reset or loaded
  // again.
  for (const reward_item_yuenan& reward : zone.fenxiang) {
    if (reward.i == id) return &reward;
  }
  return nullptr;
}
