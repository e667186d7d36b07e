/*
 * Fills the item tips and carries out their buttons. Apart from the two economy tips, the fills go
 * through fill_basic, directly or by fill_with_level, which writes the shared labels and returns
 * the item's record; null tells the caller to stop. Scroll fills also store the item to compose in
 * m_target, which the compose button opens later, so a tip must be filled before its buttons are
 * used. Handlers close the tip after their action, since the removal may free it.
 */
#include "Classes/ui/tips/item_tips.h"

#include <algorithm>
#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/runtime/Utils.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/tips/CCItemTipsDelegate.h"
#include "Classes/ui/tips/compose_common.h"
#include "Classes/ui/tips/tip_fill.h"
#include "message_queue/singleton.h"
#include "message_queue/text_helpers.h"

using tip_fill::set_icon;
using tip_fill::set_number;
using tip_fill::set_text;
using tip_fill::text;

namespace {

// Name, description, second text, sale price and icon of the item id.
const item_base_item* fill_basic(engine::Node* tip, const basic_tags& tags, int item_id) {
  // An unknown id changes no label. Callers pass -1 for a label that their tip lacks.
  const item_base_item* base = tip_fill::item(item_id);
  if (!base) return nullptr;
  set_text(tip, tags.name, text(base->n));
  set_text(tip, tags.description, text(base->d));
  set_text(tip, tags.second, text(base->d2));
  set_number(tip, tags.sale, base->sale);
  set_icon(tip, tags.icon, item_id);
  return base;
}

// The second byte of type_bit: 0x031A gives quality 3 and leaves 26 in the low byte.
int quality_of(const item_base_item& base) { return (base.type_bit >> 8) & 0xFF; }

void level_text(engine::Node* tip, int tag, const item_base_item& base, int level) {
  char out[Utils::kTextSize];
  Utils::get_equip_level_str(out, quality_of(base), level);
  set_text(tip, tag, out);
}

player_doc* doc() { return singleton_t<player_doc>::instance(); }

}  // namespace

// ---- equipment and wings ----------------------------------------------------

// Name, level text and the quality's colour on tags 1, 3 and 2.
const item_base_item* CCequipment_tipsUILayer::fill_with_level(const basic_tags& tags, int item_id) {
  const item_base_item* base = fill_basic(this, tags, item_id);
  if (!base) return nullptr;
  level_text(this, 3, *base, level());
  const color_list<8>& colours = singleton_t<global_config_t>::instance()->color.equipment;
  const int quality = quality_of(*base);
  // The quality comes from a masked byte and cannot be negative, so the upper bound is enough.
  // Beyond the list the labels keep their colours.
  if (quality < colours.count) {
    const color_item& c = colours.items[quality];
    for (int tag : {1, 3, 2}) tip_fill::set_color(this, tag, engine::Color3B(c.r, c.g, c.b));
  }
  return base;
}

int CCequipment_tipsUILayer::level() const {
  const item_info* item = owned();
  // An item that is not owned counts as level 1, which also selects the attribute row shown by the
  // fills.
  return item ? int(item->upgrade) : 1;
}

long CCequipment_tipsUILayer::onButtonClicked(long command, long tag) {
  // equipment_item takes an array of ids and its length, so the single uid is passed by address
  // with 1. The last argument is m_target for putting on and -1 for taking off.
  const unsigned id = unsigned(m_uid);
  switch (command) {
    case kCmdEquip:
      doc()->equipment_item(&id, 1, m_target);
      break;
    case kCmdTakeOff:
      doc()->equipment_item(&id, 1, -1);
      break;
    case kCmdSell: {
      const item_info* item = owned();
      // Selling returns from inside the case, so the tip stays open while the question is asked.
      // If the item is gone, nothing is asked.
      if (!item) return 1;
      char out[512];
      replace_string(out, sizeof out, text(kTextSellEquipAsk), "#p0#", text(int(item->base_id)));
      replace_string(out, sizeof out, out, "#p1#", std::to_string(item->upgrade).c_str());
      ask(out);
      return 1;
    }
    default:
      return CCTipsLayer::onButtonClicked(command, tag);
  }
  safeRemoveFromParent();
  return 1;
}

// The first button by its tag: the id form would look for a widget id, and
// the button's id is its command.
void CCequipment_tipsUILayer::show_indicate_guide() { indicate_limit_item(getChildByTag(100), true, 0, true); }

long CCwing_tipsUILayer::onButtonClicked(long command, long tag) {
  // Taken before the base class sees the command, since here the wing's own id is what gets
  // composed.
  if (command == kCmdStoneCompose) {  // a wing composes as an item
    open_compose(m_item);
    safeRemoveFromParent();
    return 1;
  }
  const long handled = CCequipment_tipsUILayer::onButtonClicked(command, tag);
  // The base handler has already removed the tip for this command, so from here on just the
  // argument and the singletons are used, no members.
  if (command == kCmdEquip) {
    CCNotificationLayer::instance()->cancel_wait_input(-1);
    if (doc()->guide_step) ++doc()->guide_counter;  // putting the wing on is a step of the running guide
  }
  return handled;
}

// ---- other owned items ------------------------------------------------------

void CCstone_tipsUILayer::fill(int item_id, int) {
  const item_base_item* base = fill_basic(this, {50, 1, -1, 8, 12}, item_id);
  if (!base) return;
  const std::string g = std::to_string(base->g);
  // Texts 21123, 21124 and 21125 go to labels 4, 5 and 6, each with the same number filled in.
  for (int k = 0; k < 3; ++k) set_text(this, 4 + k, tip_fill::text_with(21123 + k, g));
}

long scroll_tip::onButtonClicked(long command, long tag) {
  if (command != kCmdCompose) return CCitemTipsLayer::onButtonClicked(command, tag);
  open_compose(m_target);
  safeRemoveFromParent();
  return 1;
}

// "name(held/needed)" of the recipe's last material; what is held counts
// every bag entry of it.
void CCstone_scrollUILayer::fill(int item_id, int) {
  const item_base_item* base = fill_basic(this, {50, 1, 2, -1, 5}, item_id);
  if (!base) return;
  // For a scroll, d2 is the id of the item it composes into, and the recipe is looked up by that
  // id.
  m_target = base->d2;
  const config_compose_item* rule = compose_common::rule_of(m_target);
  const int count = rule ? std::min<int>(rule->material_count, compose_material_capacity) : 0;
  // Leaving here keeps count - 1 below from becoming -1. The cap at the capacity keeps it inside
  // the array at the other end.
  if (count == 0) return;
  const config_compose_material& m = rule->materials[count - 1];
  set_text(this, 4, std::string(tip_fill::name(m.id)) + "(" + std::to_string(compose_common::held(m.id)) + "/" +
                        std::to_string(m.amount) + ")");
}

// Up to four lines "name held/needed" of the jewellery's recipe, red when short.
void CCjewelleryUILayer::fill(int item_id, int) {
  if (!fill_basic(this, {50, 1, 2, -1, 14}, item_id)) return;
  const config_compose_item* rule = compose_common::rule_of(item_id);
  const int count = rule ? std::min<int>(rule->material_count, compose_material_capacity) : 0;
  // The tags have a gap: the fourth material goes to label 9. The array is as long as the cap on
  // count, so the index stays inside.
  static const int kLines[compose_material_capacity] = {5, 6, 7, 9};
  for (int i = 0; i < count; ++i) {
    const config_compose_material& m = rule->materials[i];
    const int have = compose_common::held(m.id);
    set_text(this, kLines[i], std::string(tip_fill::name(m.id)) + " " + std::to_string(have) + "/" + std::to_string(m.amount));
    // White is set outright, so that a line once red recovers when the tip is filled again with
    // enough material.
    tip_fill::set_color(this, kLines[i], have < int(m.amount) ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255));
  }
}

void CCjewellery_scrollUILayer::fill(int item_id, int) {
  const item_base_item* base = fill_basic(this, {102, 2, 3, -1, 15}, item_id);
  if (!base) return;
  m_target = base->d2;
  // For type 26 the text id is derived from the item's own id: item 12000 shows text 21079.
  if ((base->type_bit & 0xFF) == 26) set_text(this, 103, text(item_id + 9079));
}

void CCjewellery_materialUILayer::fill(int item_id, int) { fill_basic(this, {50, 0, 1, -1, 2}, item_id); }

void CCbox_tipsUILayer::fill(int item_id, int) { fill_basic(this, {50, 0, 1, 3, 5}, item_id); }

void CCtotem_tipsUILayer::fill(int item_id, int extra) {
  if (fill_basic(this, {50, 0, 1, -1, 3}, item_id)) set_number(this, 5, extra);
}

void CCgift_tipsUILayer::fill(int item_id, int) {
  engine::Node* box = getChildByTag(0);
  if (!box) return;
  const item_base_item* base = fill_basic(box, {50, 100, 101, -1, -1}, item_id);
  // Rows of an earlier fill go before the checks below, so an unknown item leaves no old contents.
  // m_rows is cleared at once because its pointers may no longer be valid.
  for (engine::Node* row : m_rows) box->removeChild(row, true);
  m_rows.clear();
  engine::Node* header = box->getChildByTag(102);
  if (!header || !base) return;
  const float top = header->getPosition().y;
  auto add_row = [&](engine::Node* row, int tag, float y) {
    box->addChild(row, 1, tag);
    row->setPosition(0, y);
    m_rows.push_back(row);
  };
  // Height used so far below the header. With the header at 300 and rows 20 high, two rows sit at
  // 276 and 256, the separator at 254, and the sale row, after 6 more for the separator, at 234.
  int used = 0;
  const box_open_config* rule = singleton_t<global_config_t>::instance()->get_box_open_config(item_id);
  const int count = rule ? rule->count : 0;
  for (int i = 0; i < count; ++i) {
    auto* row = create_ui_screen<CCtips_data_itemUILayer>(CCtips_data_itemUILayer::kTemplateId);
    if (!row) continue;
    const item_base_item* content = tip_fill::item(rule->results[i].d);
    // A result without an item record has its number read as a text id instead.
    set_text(row, 0, content ? text(content->n) : text(rule->results[i].d));
    used += int(row->getContentSize().height);
    add_row(row, i, top - 4 - used);
  }
  if (!m_rows.empty()) {
    if (auto* line = create_ui_screen<CCtips_separateUILayer>(CCtips_separateUILayer::kTemplateId)) {
      add_row(line, kTagSeparator, top - (used + 6));
    }
    used += 6;
  }
  if (auto* sale = create_ui_screen<CCtips_data_itemUILayer>(CCtips_data_itemUILayer::kTemplateId)) {
    set_text(sale, 0, std::string(text(21119)) + "  " + std::to_string(base->sale));
    used += int(sale->getContentSize().height);
    add_row(sale, kTagSaleRow, top - used);
  }
  for (int tag : {100, 101}) {
    // y is set half a button's height below the last row: with 66 used under a header at 300, a
    // button 40 high goes to 214.
    if (engine::Node* b = getChildByTag(tag)) b->setPosition(b->getPosition().x, top - used - b->getContentSize().height / 2);
  }
}

void CCgift_tipsUILayer::place(bool cut, float x, float y, float width, float height) {
  engine::Node* bg = getChildByTag(CCUITemplate::kBackgroundTag);
  engine::Node* button = getChildByTag(100);
  if (!bg || !button) {
    // With no background or button to measure, the tip is placed by its full size.
    setReferencePosition(x, y, width, height);
    return;
  }
  const engine::Size full = getContentSize();
  // d is the height cut off at the bottom. A button at y 214 and 40 high gives 192, so a tip 500
  // high keeps a background of 308; a cut tip adds the offset on top.
  const float d = button->getPosition().y - button->getContentSize().height + 18 +
                  (cut ? CCItemTipsDelegate::m_cutting_offset_h : 0);
  const engine::Size s(full.width, full.height - d);
  bg->setContentSize(s);
  const engine::Point anchor = bg->getAnchorPoint();
  // Adding the anchor's share of the new height keeps the background's lower edge at d for any
  // anchor.
  bg->setPosition(anchor.x * s.width, d + anchor.y * s.height);
  setAdjust(engine::Point(0, d));
  for (int tag : {100, 101}) tip_fill::set_visible(this, tag, !cut);
  // The reduced size holds just during the placement, so that it can go by the visible part. That
  // part begins d above the layer's origin, hence the shift down by d, and the full size is put
  // back last.
  setContentSize(s);
  setReferencePosition(x, y, width, height);
  setPosition(getPosition().x, getPosition().y - d);
  setContentSize(full);
}

long CCgift_tipsUILayer::onButtonClicked(long command, long tag) {
  if (command != kCmdOpenBox) return CCitemTipsLayer::onButtonClicked(command, tag);
  open_box(true);
  safeRemoveFromParent();
  return 1;
}

void CCwing_drugUILayer::fill(int item_id, int) { fill_basic(this, {2, 1, 3, 4, 5}, item_id); }

long CCwing_drugUILayer::onButtonClicked(long command, long tag) {
  // The result is dropped: whatever the button, the tip closes and the click counts as handled.
  CCitemTipsLayer::onButtonClicked(command, tag);
  safeRemoveFromParent();
  return 1;
}

// ---- look-up tips -----------------------------------------------------------

void CCequipment_dict_tipsUILayer::fill(int item_id) {
  const item_base_item* base = fill_basic(this, {50, 1, -1, 10, 12}, item_id);
  if (!base) return;
  const equipment_level_rule* rule = singleton_t<global_config_t>::instance()->get_item_level_rule(unsigned(item_id));
  // There is no owned item to ask for a level, so the rule's starting level is shown, or 1 without
  // a rule.
  set_number(this, 3, rule ? rule->start : 1);
}

void CCwing_dict_tipsUILayer::fill(int owned_uid, int item_id) {
  if (!fill_basic(this, {2, 1, -1, 20, 19}, item_id)) return;
  // A uid of 0 skips the search; that and a uid with no record both show level 1.
  const item_info* item = owned_uid ? doc()->get_item_info(unsigned(owned_uid)) : nullptr;
  set_number(this, 10, item ? int(item->upgrade) : 1);
}

void CCeconomy_item_tipsUILayer::fill(int item_id, int amount) {
  if (const item_base_item* base = tip_fill::item(item_id)) set_text(this, 0, text(base->n));
  // Zero and negative amounts read as dashes. The name above is written independently, so an
  // unknown item still gets its amount.
  if (amount < 1) {
    set_text(this, 1, "--");
  } else {
    set_number(this, 1, amount);
  }
}

void CCeconomy_base_tipsUILayer::fill(long long amount, int count) {
  set_number(this, 0, amount);
  set_number(this, 1, count);
}
