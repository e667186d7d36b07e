/*
 * Shows one recipe at a time and keeps the dialog in step with what the player holds. Changing the
 * target leads to refresh, which rereads the recipe and the holdings, fills the cells and stores
 * the price and the short flag that the buttons use later. Commands either send a compose request
 * or ask a question whose answer returns through onMessageBoxCmd. Cells report buying and walking
 * by window message, and server answers start a timer that refreshes again. The anchor must be set
 * before the dialog is shown, because onEnter hands it to the cells.
 */
#include "Classes/ui/tips/CCcomposeUILayer.h"

#include <algorithm>
#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/tips/CCsimple_itemUILayer.h"
#include "Classes/ui/tips/compose_common.h"
#include "Classes/ui/tips/tip_fill.h"
#include "message_queue/package_header.h"
#include "message_queue/singleton.h"
#include "message_queue/text_helpers.h"

using compose_common::held;
using tip_fill::text;

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }
const global_config_t* config() { return singleton_t<global_config_t>::instance(); }

constexpr engine::Color3B kRed(255, 0, 0);
constexpr engine::Color3B kWhite(255, 255, 255);
constexpr unsigned kComposeAnswer = 0x2033, kBuyAnswer = 0x201b;
constexpr long kRefreshTimer = 0;

// Targets whose quick compose is not offered.
bool without_quick(int type) { return type == 7 || type == 16 || type == 26; }

}  // namespace

// The history is emptied first so that the target cell can't lead back into recipes of an earlier
// use. Setting the target may refresh before the dialog is on the scene; onEnter refreshes once
// more, which also covers a target equal to the one already set.
CCcomposeUILayer* CCcomposeUILayer::open(int target, int anchor) {
  auto* dialog = create_ui_screen<CCcomposeUILayer>(kTemplateId);
  if (!dialog) return nullptr;
  dialog->m_history.clear();
  dialog->set_anchor(anchor);
  dialog->set_dict(target);
  dialog->show();
  return dialog;
}

// Climbs from the window itself through its parents and stops at the first node with the WS_TOP
// style, so a window that has the style is its own anchor.
int CCcomposeUILayer::anchor_above(int handle) {
  for (auto* n = dynamic_cast<engine::Node*>(CCWnd::FromHandle(handle)); n; n = n->getParent()) {
    if (n->HasStyle(WS_TOP)) return n->GetHandle();
  }
  return 0;
}

bool CCcomposeUILayer::init() {
  if (!CCTipsLayer::init()) return false;
  AddToMessageWnd();
  return true;
}

engine::Node* CCcomposeUILayer::create_sub_layer(int template_id, int tag) {
  // Only sub-layers of the cell template with tags 0 to 4 become cells, and the tag is the index
  // in m_cells. Anything else is left to the base, and a cell the template lacks stays null, which
  // is why users of m_cells test for it.
  if (template_id != CCsimple_itemUILayer::kTemplateId || tag < 0 || tag >= kCells) {
    return CCTipsLayer::create_sub_layer(template_id, tag);
  }
  m_cells[tag] = CCsimple_itemUILayer::create();
  return m_cells[tag];
}

CCsimple_itemUILayer* CCcomposeUILayer::cell(int index) const {
  return index >= 0 && index < kCells ? m_cells[index] : nullptr;
}

void CCcomposeUILayer::onEnter() {
  CCTipsLayer::onEnter();
  for (CCsimple_itemUILayer* c : m_cells) {
    if (c) c->set_owner(m_anchor);
  }
  center_window();
  refresh();
}

void CCcomposeUILayer::set_dict(int id) {
  if (id == m_target) return;
  m_target = id;
  refresh();
}

void CCcomposeUILayer::refresh() {
  const config_compose_item* rule = compose_common::rule_of(m_target);
  // For an unknown item or one without a recipe, nothing is redrawn, and the price and short flag
  // keep their former values.
  if (!tip_fill::item(m_target) || !rule) return;
  m_short = false;
  if (CCsimple_itemUILayer* target = m_cells[kTargetCell]) {
    target->set_dict(m_target);
    target->set_label(std::to_string(held(m_target)));
  }
  tip_fill::set_text(this, kTagName, text(m_target));
  m_price = compose_common::quick_price(*rule);
  tip_fill::set_number(this, kTagPrice, m_price);
  const bool quick = !without_quick(config()->get_item_type(unsigned(m_target)));
  tip_fill::set_visible(this, kTagQuickA, quick);
  tip_fill::set_visible(this, kTagQuickB, quick);
  // The count is capped at the capacity of the materials array, so a larger number in the
  // configuration can't read past it.
  const int count = std::min<int>(rule->material_count, compose_material_capacity);
  for (int i = 0; i < kTargetCell; ++i) {
    CCsimple_itemUILayer* c = m_cells[i];
    if (!c) continue;
    // Cells beyond the recipe are emptied, since they may still show the previous target's
    // materials: a recipe of two clears cells 2 and 3.
    if (i >= count) {
      c->set_dict(0);
      c->set_label("");
      continue;
    }
    const config_compose_material& m = rule->materials[i];
    const int have = held(m.id);
    // Holding 3 of 5 needed gives a red "3/5" and marks the whole recipe short; 5 of 5 stays
    // white.
    const bool is_short = have < int(m.amount);
    m_short = m_short || is_short;
    c->set_dict(m.id);
    c->set_label(std::to_string(have) + "/" + std::to_string(m.amount));
    tip_fill::set_color(c, CCsimple_itemUILayer::kTagLabel, is_short ? kRed : kWhite);
  }
}

// Counts the holdings anew instead of relying on m_short, which dates from the last refresh.
int CCcomposeUILayer::first_short() const {
  const config_compose_item* rule = compose_common::rule_of(m_target);
  if (!rule) return 0;
  for (int i = 0; i < std::min<int>(rule->material_count, compose_material_capacity); ++i) {
    if (held(rule->materials[i].id) < int(rule->materials[i].amount)) return rule->materials[i].id;
  }
  return 0;
}

// The result 1 is a refusal code, not an item id, so callers must test for it before they look up
// a name.
int CCcomposeUILayer::is_quick_valid() const {
  if (config()->get_item_type(unsigned(m_target)) == CCsimple_itemUILayer::kTypeStone &&
      doc()->data.own.kernel.vip_level < config()->custom.quick_compose) {
    return 1;
  }
  const config_compose_item* rule = compose_common::rule_of(m_target);
  if (!rule) return 0;
  for (int i = 0; i < std::min<int>(rule->material_count, compose_material_capacity); ++i) {
    const config_compose_material& m = rule->materials[i];
    // Bit i of x makes material i block quick compose when short. With x = 5, materials 0 and 2
    // block, while a shortage of material 1 or 3 lets it go on.
    if ((rule->x & (1 << i)) && held(m.id) < int(m.amount)) return m.id;
  }
  return 0;
}

void CCcomposeUILayer::compose(int quick) {
  doc()->compose_item(m_target, quick);
  // Set after the request and cleared by the compose answer; until then both compose commands are
  // swallowed, though other commands still reach the base.
  m_busy = true;
}

long CCcomposeUILayer::onButtonClicked(long command, long tag) {
  if (command != kCmdCompose && command != kCmdQuick) return CCTipsLayer::onButtonClicked(command, tag);
  if (m_busy) return 1;
  if (command == kCmdCompose) {
    // If the missing material arrived after the last refresh, first_short returns 0 and the
    // compose goes ahead.
    const int missing = m_short ? first_short() : 0;
    if (missing == 0) {
      compose(0);
    } else if (config()->get_item_type(unsigned(missing)) == CCsimple_itemUILayer::kTypeStone) {
      // Information only: no owner takes its answers.
      CMessagebox::MessageBox(0, text(kTextTitle), text(kTextStoneShort), 0, nullptr, 0);
    } else {
      doc()->show_float_message(tip_fill::text_with(kTextShort, tip_fill::name(missing)).c_str(), 0);
    }
    return 1;
  }
  const int invalid = is_quick_valid();
  if (invalid == 1) {
    const std::string vip = tip_fill::text_with(kTextVip, std::to_string(config()->custom.quick_compose));
    CMessagebox::MessageBox(0, text(kTextTitle), vip.c_str(), 0, nullptr, 0);
  } else if (invalid != 0) {
    doc()->show_float_message(tip_fill::text_with(kTextShort, tip_fill::name(invalid)).c_str(), 0);
  } else if (doc()->data.own.kernel.counter_0x2 < unsigned(m_price)) {
    doc()->show_float_message(kTextNoMoney);
  } else {
    char ask[512];
    replace_string(ask, sizeof ask, text(kTextQuickAsk), "#p0#", std::to_string(m_price).c_str());
    replace_string(ask, sizeof ask, ask, "#p1#", text(m_target));
    // This question uses base 0 and the buy prompt kBuyBase, so onMessageBoxCmd can tell from the
    // answer alone which first button was pressed.
    CMessagebox::MessageBox(GetHandle(), text(kTextTitle), ask, 1, nullptr, 0);
  }
  return 1;
}

long CCcomposeUILayer::onMessageBoxCmd(long answer, long) {
  if (answer == 0) {
    compose(1);
  } else if (answer == kBuyBase) {
    doc()->buy_treader_item(m_goods, config()->misc.trader_equipment);
  }
  return 1;
}

// A material still short, sold by the configured store for money: the
// prompt's first button buys it.
void CCcomposeUILayer::offer(int item_id) {
  const config_compose_item* rule = compose_common::rule_of(m_target);
  if (!rule) return;
  const int count = std::min<int>(rule->material_count, compose_material_capacity);
  // The item must belong to the current recipe and still be short; otherwise the store isn't
  // searched and no prompt appears.
  const bool wanted = std::any_of(rule->materials, rule->materials + count, [&](const config_compose_material& m) {
    return m.id == item_id && held(m.id) < int(m.amount);
  });
  const store_one* store = wanted ? config()->get_store_one(unsigned(config()->misc.trader_equipment)) : nullptr;
  if (!store) return;
  for (const auto& [id, goods] : store->goods) {
    // Goods without a positive money price are passed over, and the first match in the store's
    // order is the one offered.
    if (goods.dict != item_id || goods.money <= 0) continue;
    // The prompt returns only an answer number, so the goods id is kept here for the purchase.
    m_goods = int(id);
    CMessagebox::MessageBox(GetHandle(), text(kTextTitle),
                            tip_fill::text_with(kTextBuyAsk, std::to_string(goods.money)).c_str(), 1, nullptr,
                            kBuyBase);
    return;
  }
}

// The target cell goes back one recipe; a material cell with a recipe of its
// own goes down into it.
void CCcomposeUILayer::walk(int cell_handle) {
  // Walking from target 100 into material 200 pushes 100; a click on the target cell then pops it
  // and shows 100 again. With an empty history the click does nothing.
  if (m_cells[kTargetCell] && m_cells[kTargetCell]->GetHandle() == cell_handle) {
    if (m_history.empty()) return;
    const int back = m_history.back();
    m_history.pop_back();
    set_dict(back);
    return;
  }
  for (int i = 0; i < kTargetCell; ++i) {
    CCsimple_itemUILayer* c = m_cells[i];
    if (!c || c->GetHandle() != cell_handle || c->dict() == 0) continue;
    if (!compose_common::rule_of(c->dict())) return;
    // The current target must be pushed before set_dict replaces it.
    m_history.push_back(m_target);
    set_dict(c->dict());
    return;
  }
}

void CCcomposeUILayer::on_server(unsigned id) {
  if (id == kComposeAnswer) {
    singleton_t<sound_manager_t>::instance()->play_effect(kSoundComposed, false);
    m_busy = false;
    if (auto* effect = dynamic_cast<ArmatureDisplay*>(getChildByTag(kTagArmature))) {
      effect->setVisible(true);
      effect->play("idle");
    }
  }
  // The holdings are reread when the timer fires, not at once. A purchase answer takes this path
  // too but leaves the busy flag alone.
  if (id == kComposeAnswer || id == kBuyAnswer) SetTimer(kRefreshTimer, 1000);
}

long CCcomposeUILayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  switch (message) {
    case CCsimple_itemUILayer::kMsgBuy:
      offer(int(wparam));
      return 1;
    case CCsimple_itemUILayer::kMsgWalk:
      walk(int(lparam));
      return 1;
    case WM_TIMER_MSG:
      if (wparam != kRefreshTimer) break;
      // The timer is stopped on its first tick, so one answer leads to one refresh.
      KillTimer(kRefreshTimer);
      refresh();
      return 1;
    case WM_SERVER_MESSAGE:
      if (wparam) on_server(reinterpret_cast<const PHDR*>(wparam)->id);
      // Server messages are only observed here and still go on to the base.
      break;
    default:
      break;
  }
  return CCTipsLayer::OnWndMsg(message, wparam, lparam);
}
