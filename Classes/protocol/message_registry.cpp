/*
 * Keeps message classes in one vector sorted by direction, id and channel, so that a class is
 * found by binary search. The constructor merges the tables and sorts once; both lookups and the
 * conflict check rely on that order.
 */
#include "Classes/protocol/message_registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "Classes/protocol/message_tables.h"

namespace protocol {

namespace {

// The id precedes the channel so that one id's rows in a direction sit side by side, which
// find_inbound() and conflicts() need.
auto key(const MessageClass& c) { return std::make_tuple(c.flow, c.id, c.channel); }

std::string describe(const MessageClass& c) {
  char line[160];
  std::snprintf(line, sizeof line, "%s 0x%x on channel %u (%s)",
                c.flow == Flow::inbound ? "inbound" : "outbound", c.id, c.channel, c.name);
  return line;
}

}  // namespace

std::unique_ptr<CMessageBody> MessageClass::create() const {
  // Heap storage from the global operator new suits every class of the
  // registry (inbound<> checks the alignment); the deleting destructor frees it.
  return std::unique_ptr<CMessageBody>(construct_at(::operator new(size)));
}

const MessageRegistry& MessageRegistry::instance() {
  static const MessageRegistry registry{
      internal_message_table(),
      player_info_message_table(),
      battle_message_table(),
      login_message_table(),
      group_message_table(),
      item_message_table(),
      soul_message_table(),
      task_message_table(),
      social_message_table(),
      shop_message_table(),
      payment_message_table(),
  };
  return registry;
}

const MessageRegistry& MessageRegistry::game_inside() {
  // Kept apart from instance(), so its rows neither answer lookups there nor count as conflicts
  // with them.
  static const MessageRegistry registry{
      game_inside_message_table(),
  };
  return registry;
}

MessageRegistry::MessageRegistry(std::initializer_list<MessageTable> tables) {
  for (const MessageTable& t : tables) classes_.insert(classes_.end(), t.rows, t.rows + t.count);
  // Stable, so among rows with equal keys the one from the earlier table stays first and is the
  // one find() returns.
  std::stable_sort(classes_.begin(), classes_.end(),
                   [](const MessageClass& a, const MessageClass& b) { return key(a) < key(b); });
}

const MessageClass* MessageRegistry::find(unsigned channel, unsigned id, Flow flow) const {
  const MessageClass probe{channel, id, flow, nullptr, 0, 0, nullptr, nullptr, nullptr};
  auto it = std::lower_bound(classes_.begin(), classes_.end(), probe,
                             [](const MessageClass& a, const MessageClass& b) { return key(a) < key(b); });
  // lower_bound yields the first row not below the probe, which may be the end or a different key.
  if (it == classes_.end() || key(*it) != key(probe)) return nullptr;
  return &*it;
}

const MessageClass* MessageRegistry::find_inbound(unsigned id) const {
  // Channel 0 is the lowest possible, so the search lands on the id's first row: for an id inbound
  // on channels 1 and 5, the row of channel 1.
  const MessageClass probe{0, id, Flow::inbound, nullptr, 0, 0, nullptr, nullptr, nullptr};
  auto it = std::lower_bound(classes_.begin(), classes_.end(), probe,
                             [](const MessageClass& a, const MessageClass& b) { return key(a) < key(b); });
  if (it == classes_.end() || it->flow != Flow::inbound || it->id != id) return nullptr;
  return &*it;
}

std::vector<std::string> MessageRegistry::conflicts() const {
  std::vector<std::string> found;
  for (std::size_t i = 1; i < classes_.size(); ++i) {
    const MessageClass& a = classes_[i - 1];
    const MessageClass& b = classes_[i];
    // Comparing neighbours is enough in sorted order. A repeated key is reported even for the same
    // class; a shared inbound id only when the class names differ, because find_inbound() cannot
    // tell channels apart.
    if (key(a) == key(b)) {
      found.push_back(describe(b) + " repeats " + describe(a));
    } else if (a.flow == Flow::inbound && b.flow == Flow::inbound && a.id == b.id &&
               std::strcmp(a.name, b.name) != 0) {
      found.push_back(describe(b) + " differs from " + describe(a));
    }
  }
  return found;
}

}  // namespace protocol
