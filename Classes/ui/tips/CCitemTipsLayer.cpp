/*
 * Carries out the shared item actions by looking the item up again from its instance id at the
 * moment of use, so an item that has since gone is noticed. A command leads to a sale, a box or a
 * compose dialog, and the tip then closes, except when the sale has to ask first. In that case the
 * answer comes back to onMessageBoxCmd, which sells and closes. Limit rows and opening rules from
 * the configuration decide what is allowed before a request goes to player_doc.
 */
#include "Classes/ui/tips/CCitemTipsLayer.h"

#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/tips/CCcomposeUILayer.h"
#include "Classes/ui/tips/CCstone_composeUILayer.h"
#include "Classes/ui/tips/tip_fill.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }
const global_config_t* config() { return singleton_t<global_config_t>::instance(); }

}  // namespace

// An id of 0 means no item and is answered without a lookup.
const item_info* CCitemTipsLayer::owned() const { return m_uid ? doc()->get_item_info(unsigned(m_uid)) : nullptr; }

long CCitemTipsLayer::onButtonClicked(long command, long tag) {
  switch (command) {
    case kCmdSell:
      // A question keeps the tip open for its answer.
      if (sell_by_limit()) return 1;
      break;
    case kCmdOpenBox:
      // The tip closes afterwards whatever the outcome, including a level or money message.
      open_box(false);
      break;
    case kCmdStoneCompose:
      CCstone_composeUILayer::open_over(getNotifyHandle(), m_item);
      break;
    default:
      return CCTipsLayer::onButtonClicked(command, tag);
  }
  safeRemoveFromParent();
  return 1;
}

long CCitemTipsLayer::onMessageBoxCmd(long answer, long base) {
  // Any answer but the first button's leaves the item unsold and the tip open.
  if (answer - base != 0) return 0;
  sell_now();
  safeRemoveFromParent();
  return 1;
}

void CCitemTipsLayer::open_compose(int target) {
  CCcomposeUILayer::open(target, CCcomposeUILayer::anchor_above(getNotifyHandle()));
}

void CCitemTipsLayer::sell_now() {
  // The request reads ten ids; only the first names an item.
  unsigned ids[10] = {unsigned(m_uid)};
  doc()->sale_item(1, ids);
}

void CCitemTipsLayer::ask(const char* text) {
  CMessagebox::MessageBox(GetHandle(), tip_fill::text(kTextTitle), text, 1, nullptr, 0);
}

bool CCitemTipsLayer::sell_by_limit() {
  const item_info* item = owned();
  if (!item) {
    LOG_WARN("sell: item %d is not owned", m_uid);
    return false;
  }
  const level_sp_item* limit = config()->misc.get_item_limit(item->base_id);
  // Rule 1 asks and rule 2 refuses; any other value, or no limit row, sells at once.
  const int rule = limit ? limit->p1 : 0;
  if (rule == 1) {
    ask(tip_fill::text_with(kTextSellAsk, tip_fill::text(int(item->base_id))).c_str());
    return true;
  }
  if (rule == 2) {
    doc()->show_float_message(kTextNoSale);
  } else {
    sell_now();
  }
  // False means no question is pending, so the caller closes the tip after a refusal as well as
  // after a sale.
  return false;
}

void CCitemTipsLayer::open_box(bool gift) {
  const item_info* item = owned();
  if (!item) {
    LOG_WARN("open box: item %d is not owned", m_uid);
    return;
  }
  // An item without a limit row has no level to reach.
  if (const level_sp_item* limit = config()->misc.get_item_limit(item->base_id)) {
    // The limit itself is enough: with p0 at 30, level 29 gets the message and level 30 goes on.
    if (doc()->quick.m_level < limit->p0) {
      doc()->show_float_message(tip_fill::text_with(kTextLevelLow, std::to_string(limit->p0)).c_str(), 0);
      return;
    }
  }
  const box_open_config* rule = config()->get_box_open_config(int(item->base_id));
  if (!rule) {
    LOG_WARN("open box: item %u has no opening rule", item->base_id);
    return;
  }
  // A nonzero kind is opened as a normal box with no cost check here.
  if (rule->t != 0) {
    doc()->open_normal_box(m_uid);
    return;
  }
  // A gift of kind 0 opens at random without a cost; a box pays its four costs.
  const long long cost = gift ? 0 : (long long)rule->p0 + rule->p1 + rule->p2 + rule->p3;
  // The four parts are added up before the test: 100, 50, 0 and 0 need 150, so 149 is refused and
  // exactly 150 opens the box.
  if ((long long)doc()->data.own.kernel.value64 < cost) {
    doc()->show_float_message(kTextNoMoney);
  } else {
    doc()->open_rand_box(m_uid);
  }
}
