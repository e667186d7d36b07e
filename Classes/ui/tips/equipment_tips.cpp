// What the equipment and wing tips show: the attributes at the item's level,
// the engraving (totem) line and its bonus, and the three gem sockets.
#include <climits>
#include <string>

#include "Classes/data/global_config.h"
#include "Classes/protocol/records_player.h"
#include "Classes/runtime/Utils.h"
#include "Classes/ui/tips/item_tips.h"
#include "Classes/ui/tips/tip_fill.h"
#include "message_queue/singleton.h"

using tip_fill::set_text;
using tip_fill::set_visible;
using tip_fill::text;

namespace {

const global_config_t* config() { return singleton_t<global_config_t>::instance(); }

enum : int { kTextEngraving = 21034, kTextEngravingBonus = 21316, kTextEmptySocket = 21150 };

// The engraving bonus of a value: the truncated share `percent` of it.
int bonus(int value, int percent) { return int((long long)value * percent / 100); }

// The green tag is nested in the orange one. A value of 200 at 15 percent reads "+200(+30)"; at 0
// percent the bonus is still written, as "(+0)".
std::string value_with_bonus(int value, int percent) {
  return "<font color=\"#FF6700\">+" + std::to_string(value) + "<font color=\"#00FF00\">(+" +
         std::to_string(bonus(value, percent)) + ")</font></font>";
}

// Gives the six separate fields an index for loops; an index outside 0 to 5 yields 0.
int row_value(const equipment_level_row& row, int n) {
  const int values[] = {row.p0, row.p1, row.p2, row.p3, row.p4, row.p5};
  return n >= 0 && n < 6 ? values[n] : 0;
}

const char* attribute_name(int item_id, int n) {
  return text(config()->get_equipment_attribute(unsigned(item_id), n));
}

}  // namespace

void CCequipment_tipsUILayer::fill(int item_id, int) {
  const item_base_item* base = fill_with_level({50, 1, -1, 10, 12}, item_id);
  if (!base) return;
  // Engraving: the totem level reached by the item's engraving count.
  int percent = 0;
  // The low byte of type_bit selects the pair: 0x0305 looks up 5.
  const totem_pair* pair = config()->get_totem_pair(base->type_bit & 0xFF);
  const totem_level_row* mark = nullptr;
  if (pair) {
    const item_info* item = owned();
    // The stored count is unsigned; one above INT_MAX counts as 0, as does a missing item, so the
    // cast cannot turn negative.
    const int count = item && item->word3 <= unsigned(INT_MAX) ? int(item->word3) : 0;
    mark = config()->get_totem_level_config_by_keshu(pair->totem, count);
  }
  if (mark) {
    char level[Utils::kTextSize];
    Utils::get_equip_mark_level_str(level, mark->q, mark->level);
    set_text(this, 19, std::string(text(kTextEngraving)) + level);
    const color_list<8>& colours = config()->color.totem;
    // A level beyond the colour list keeps the label's present colour.
    if (mark->level >= 0 && mark->level < colours.count) {
      const color_item& c = colours.items[mark->level];
      tip_fill::set_color(this, 19, engine::Color3B(c.r, c.g, c.b));
    }
    // Used three times: in the bonus line here, on both attribute values and on the gems in the
    // sockets. Without a mark it stays 0.
    percent = mark->plus;
    set_text(this, 20, tip_fill::text_with(kTextEngravingBonus, std::to_string(percent) + "%"));
  } else {
    // Emptied so that a refilled tip does not keep the line of the former item.
    set_text(this, 19, "");
    set_text(this, 20, "");
  }
  if (pair) tip_fill::set_icon(this, 54, pair->totem);
  // Depends on the pair alone, so an item that has a pair but no level yet still shows the icon.
  set_visible(this, 54, pair != nullptr);

  const equipment_level_row* row = config()->get_item_level_plus(unsigned(item_id), level());
  // A zero bit means the item has no second attribute, and its name and value labels are hidden
  // together.
  const bool second = config()->get_equipment_attribute_bit(unsigned(item_id), 1) != 0;
  set_text(this, 4, attribute_name(item_id, 0));
  if (row) set_text(this, 5, value_with_bonus(row->p0, percent));
  set_visible(this, 6, second);
  set_visible(this, 7, second);
  if (second) {
    set_text(this, 6, attribute_name(item_id, 1));
    if (row) set_text(this, 7, value_with_bonus(row->p1, percent));
  }
  fill_sockets(item_id, {13, 14, 2, 51}, percent);
}

void CCwing_tipsUILayer::fill(int item_id, int) {
  if (!fill_with_level({5, 1, -1, 62, 61}, item_id)) return;
  const equipment_level_row* row = config()->get_item_level_plus(unsigned(item_id), level());
  // Names go to tags 10 to 15 and values to 50 to 55. Without a level row the names are still
  // written and the values keep their text.
  for (int n = 0; n < 6; ++n) {
    set_text(this, 10 + n, attribute_name(item_id, n));
    if (row) set_text(this, 50 + n, "<font color=\"#FF6700\">+" + std::to_string(row_value(*row, n)) + "</font>");
  }
  // -1 turns the bonus off: fill_sockets appends it from 0 upwards, so a plain 0 would add "(+0)"
  // to each gem.
  fill_sockets(item_id, {20, 30, 1, 40}, -1);
}

// A socket without bits is hidden; an inlaid one names its gem and the gem's
// attribute; an empty one names the socket's first gem and says it is empty.
void CCequipment_tipsUILayer::fill_sockets(int item_id, const socket_tags& tags, int percent) {
  // Without an owned item the sockets are listed as empty ones.
  const item_info* item = owned();
  for (int k = 0; k < 3; ++k) {
    // The step spaces the labels while icons are consecutive: name 13, value 14, step 2 and icon
    // 51 give names 13, 15, 17, values 14, 16, 18 and icons 51, 52, 53.
    const int name = tags.name + k * tags.step, value = tags.value + k * tags.step, icon = tags.icon + k;
    const int bits = config()->get_equipment_diamond_bit(unsigned(item_id), k);
    set_visible(this, name, bits != 0);
    set_visible(this, value, bits != 0);
    // Hidden first and shown again at the end of the loop, so an empty socket cannot keep the icon
    // of an earlier gem.
    set_visible(this, icon, false);
    if (!bits) continue;
    if (const color_item* c = config()->get_stone_color_item(bits)) {
      tip_fill::set_color(this, name, engine::Color3B(c->r, c->g, c->b));
    }
    const int level = item ? item->sockets[k] : 0;
    if (level == 0) {
      set_text(this, name, tip_fill::name(config()->get_diamond_dict(unsigned(bits), 1)));
      set_text(this, value, text(kTextEmptySocket));
      continue;
    }
    const int gem = config()->get_diamond_dict(unsigned(bits), level);
    // The socket's number has already chosen the gem's quality, so the gem itself is read at level
    // 1: a socket holding 4 takes the gem of quality 4 and the first value of its level 1 row.
    const equipment_level_row* gem_row = config()->get_item_level_plus(unsigned(gem), 1);
    const int v = gem_row ? gem_row->p0 : 0;
    std::string shown = std::string(attribute_name(gem, 0)) + " +" + std::to_string(v);
    if (percent >= 0) shown += "<font color=\"#00FF00\">(+" + std::to_string(bonus(v, percent)) + ")</font>";
    set_text(this, name, tip_fill::name(gem));
    set_text(this, value, "<font color=\"#FFFFFF\">" + shown + "</font>");
    tip_fill::set_icon(this, icon, gem);
    set_visible(this, icon, true);
  }
}
