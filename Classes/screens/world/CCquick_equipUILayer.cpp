/*
 * Gathers the ids of the player's unworn items in one template range and hands them to the
 * document in a single call, then closes.
 */
#include "Classes/screens/world/CCquick_equipUILayer.h"

#include <vector>

#include "Classes/data/player_doc.h"
#include "message_queue/singleton.h"

namespace {

constexpr unsigned kFirstTemplate = 11000, kLastTemplate = 11099;
constexpr unsigned kNotWorn = 0xFFFFFFFF;

}  // namespace

bool CCquick_equipUILayer::on_equip(long, long) {
  player_doc* doc = singleton_t<player_doc>::instance();
  std::vector<unsigned> ids;
  for (const auto& [id, item] : doc->data.own.items) {
    // Both template bounds are included. The template id selects the item, but the map key is what
    // gets sent.
    if (item.base_id >= kFirstTemplate && item.base_id <= kLastTemplate && item.equip_pos == kNotWorn) ids.push_back(id);
  }
  doc->equipment_item(ids.data(), int(ids.size()), 0);
  EndDialog(0);
  return false;  // the click goes on to the base
}
