#pragma once
// What both compose dialogs read of a recipe: how many of a material the
// player holds (every bag entry, worn items not counted) and the price of
// buying the shortages of the recipe's materials that can be bought.
struct config_compose_item;

namespace compose_common {

int held(int item_id);
// Over the first four materials whose bit in the recipe's mask is clear: the
// shortage times the material's price, summed for the materials short.
int quick_price(const config_compose_item& rule);
// The recipe of the item, or null.
const config_compose_item* rule_of(int item_id);

}  // namespace compose_common
