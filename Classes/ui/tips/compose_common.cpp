/*
 * Answers recipe and bag questions from the two singletons and keeps no state, so each call reads
 * the data as it stands.
 */
#include "Classes/ui/tips/compose_common.h"

#include <algorithm>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "message_queue/singleton.h"

namespace compose_common {

int held(int item_id) { return singleton_t<player_doc>::instance()->calc_item_amount(unsigned(item_id), true); }

int quick_price(const config_compose_item& rule) {
  long long price = 0;
  const int count = std::min<int>(rule.material_count, compose_material_capacity);
  for (int i = 0; i < count; ++i) {
    const config_compose_material& m = rule.materials[i];
    if (rule.x & (1 << i)) continue;  // a masked material cannot be bought
    // Needing 5 and holding 2 at a price of 10 adds 30. The sum runs in 64 bits and is clamped at
    // the end, so it cannot wrap to a negative int.
    const int short_by = int(m.amount) - held(m.id);
    if (short_by > 0) price += (long long)short_by * m.p;
  }
  return int(std::clamp<long long>(price, 0, 0x7FFFFFFF));
}

const config_compose_item* rule_of(int item_id) {
  return singleton_t<global_config_t>::instance()->get_compose_item_rule(unsigned(item_id));
}

}  // namespace compose_common
