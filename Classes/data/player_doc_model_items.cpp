// The own items: the item map and the index from template to instance ids,
// kept in step by every insert, change and delete, and the answers and
// notices that change them. An item's amount is its fourth word.
#include <algorithm>
#include <cstdio>
#include <limits>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_items.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "engine_ext/window_functions.h"
#include "message_queue/thread_log.h"

namespace {

// Each WM_ITEM_CHANGED broadcast in this file carries the item's instance id first and one of
// these kinds second.
enum : long { kItemNew = 0, kItemRemoved = 1, kItemChanged = 2 };
// The equip_pos of an item nobody wears: written when an item is taken off, and tested when only
// unworn items are counted.
constexpr unsigned kNotWorn = 0xFFFFFFFF;
constexpr int kGuideOfUpgrade = 5;
constexpr unsigned kMessageOpenNormalBox = 0x2099;
constexpr int kTextTimes = 21091, kTextEngraving = 21092, kTextExperience = 12903;

unsigned& amount_of(item_info& item) { return item.word1; }
unsigned amount_of(const item_info& item) { return item.word1; }

}  // namespace

// The second member of the returned pair is true only for a new key. A known id gets its record
// overwritten while count and index stay, so a caller that changes base_id must delete the item
// first, as on_update_item_response does.
void player_doc::insert_item(const item_info& item) {
  if (!data.own.items.insert_or_assign(item.uid, item).second) return;  // the same id again: its index entry stands
  ++data.own.item_count;
  data.item_index[item.base_id].push_back(item.uid);
}

// The item's base_id leads to its index list, so the index is cleaned while the record still
// exists and the record goes last. An unknown id changes nothing.
void player_doc::_delete_item(unsigned id) {
  auto it = data.own.items.find(id);
  if (it == data.own.items.end()) return;
  auto list = data.item_index.find(it->second.base_id);
  if (list != data.item_index.end()) {
    list->second.erase(std::remove(list->second.begin(), list->second.end(), id), list->second.end());
    // An emptied list is dropped with its key, so templates without instances do not pile up in
    // the index.
    if (list->second.empty()) data.item_index.erase(list);
  }
  data.own.items.erase(it);
  --data.own.item_count;
}

// With add the amount is a difference, without it the new total. From 3, an amount of 2 gives 5
// with add and 2 without.
void player_doc::_change_item(unsigned id, unsigned amount, bool add) {
  item_info* item = get_item_info(id);
  if (!item) {
    LOG_WARN("change of item %u, which the player does not hold", id);
    return;
  }
  amount_of(*item) = add ? amount_of(*item) + amount : amount;
  // The sign test makes a total that wrapped below zero count as used up: 3 plus 0xFFFFFFFB is
  // 0xFFFFFFFE, read as -2, and the item goes.
  if (int(amount_of(*item)) > 0) {
    CCNotifyAllMessageWnd(WM_ITEM_CHANGED, long(id), kItemChanged);
    return;
  }
  // The broadcast is sent while the record is still in the map; the deletion follows it.
  CCNotifyAllMessageWnd(WM_ITEM_CHANGED, long(id), kItemRemoved);
  _delete_item(id);
}

// The pointer leads into the item map itself, so writes through it take effect, and it must not be
// used after _delete_item for that id.
item_info* player_doc::get_item_info(unsigned id) {
  auto it = data.own.items.find(id);
  return it == data.own.items.end() ? nullptr : &it->second;
}

bool player_doc::has_item(unsigned template_id) const {
  auto it = data.item_index.find(template_id);
  return it != data.item_index.end() && !it->second.empty();
}

// Sums over the instances the index lists, in 64 bits, and caps the result: stacks of 2000000000
// and 1000000000 give 2147483647 instead of a negative number.
int player_doc::calc_item_amount(unsigned template_id, bool only_unworn) const {
  auto list = data.item_index.find(template_id);
  if (list == data.item_index.end()) return 0;
  long long total = 0;
  for (unsigned id : list->second) {
    auto it = data.own.items.find(id);
    if (it == data.own.items.end()) continue;
    if (only_unworn && it->second.equip_pos != kNotWorn) continue;
    total += amount_of(it->second);
  }
  return int(std::min<long long>(total, std::numeric_limits<int>::max()));
}

int player_doc::on_new_item_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CNewItemNotify*>(body);
  for (unsigned i = 0; i < msg->count; ++i) {
    item_info item = msg->items[i];
    // An id already held only gains the arriving amount, 3 and 2 making 5; the other fields of the
    // arriving record are not taken over.
    if (item_info* known = get_item_info(item.uid)) {
      amount_of(*known) += amount_of(item);
      CCNotifyAllMessageWnd(WM_ITEM_CHANGED, long(item.uid), kItemChanged);
    } else {
      insert_item(item);
      CCNotifyAllMessageWnd(WM_ITEM_CHANGED, long(item.uid), kItemNew);
    }
  }
  return 0;
}

int player_doc::on_item_change_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CItemChangeNotify*>(body);
  // The notice carries new totals, hence add is false, and a total of 0 removes the item.
  for (unsigned i = 0; i < msg->count; ++i) _change_item(msg->changes[i].id, msg->changes[i].amount, false);
  return 0;
}

int player_doc::on_sale_item_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CSaleItemResponse*>(body);
  if (refused(msg->result)) return 0;
  for (unsigned i = 0; i < msg->count; ++i) {
    CCNotifyAllMessageWnd(WM_ITEM_CHANGED, long(msg->uids[i]), kItemRemoved);
    _delete_item(msg->uids[i]);
  }
  return 0;
}

int player_doc::on_equipment_item_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CEquipmentItemResponse*>(body);
  if (refused(msg->result)) return 0;
  if (item_info* item = get_item_info(msg->put_on_uid)) item->equip_pos = msg->new_position;
  // A zero taken_off_uid means that nothing left the position.
  if (msg->taken_off_uid != 0) {
    if (item_info* item = get_item_info(msg->taken_off_uid)) item->equip_pos = kNotWorn;
  }
  return 0;
}

int player_doc::on_update_item_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CUpdateItemResponse*>(body);
  if (msg->result != 0) {
    // On failure the result code itself is the id of the text to show.
    show_float_message(int(msg->result));
    if (guide_record[0] == kGuideOfUpgrade) {
      CCNotificationLayer* overlay = CCNotificationLayer::instance();
      overlay->cancel_wait_input(-1);
      overlay->release_indicate_capture(-1);
      std::fill_n(guide_record, std::size(guide_record), 0);
    }
    return 0;
  }
  item_info* item = get_item_info(msg->uid);
  if (!item) return 0;
  // Set before the copy below is made, so a moved item keeps its new upgrade.
  item->upgrade = msg->new_upgrade;
  // A new_base_id of 0 leaves the template alone. A real change has to go through delete and
  // insert, because the index is keyed by base_id. The copy is needed since _delete_item destroys
  // the record that item points to.
  if (msg->new_base_id != 0 && msg->new_base_id != item->base_id) {
    item_info moved = *item;
    moved.base_id = msg->new_base_id;
    _delete_item(moved.uid);
    insert_item(moved);
  }
  return 0;
}

int player_doc::on_slot_item_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CSlotItemResponse*>(body);
  if (refused(msg->result)) return 0;
  item_info* item = get_item_info(msg->uid);
  if (item && msg->socket < std::size(item->sockets)) item->sockets[msg->socket] = msg->content;
  return 0;
}

int player_doc::on_sp_item_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGlyphItemResponse*>(body);
  if (refused(msg->result)) return 0;
  if (item_info* item = get_item_info(msg->uid)) item->word3 = msg->new_value;
  // The summary is shown only for several steps at once: 3 steps of 10 end the text with +30.
  if (msg->steps > 1) {
    const global_config_t* config = singleton_t<global_config_t>::instance();
    char text[256];
    std::snprintf(text, sizeof text, "%d%s%s %s +%d", int(msg->steps), config->get_string(kTextTimes),
                  config->get_string(kTextEngraving), config->get_string(kTextExperience),
                  int(msg->steps * msg->step_amount));
    show_float_message(text, 0);
  }
  return 0;
}

int player_doc::on_use_item_response(PHDR&, CMessageBody*) {
  // The answer only ends the wait registered under this message number; no item is changed here.
  CCNotificationLayer::instance()->cancel_wait_response(int(kMessageOpenNormalBox));
  return 0;
}
