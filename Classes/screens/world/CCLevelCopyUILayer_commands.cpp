// The stage map's commands: the tip's ways in, the section arrows, the
// purchases of stamina and jinyin entries, the chest; its timers and answers.
#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/screens/screen_texts.h"
#include "Classes/screens/world/CCLevelCopyUILayer.h"
#include "Classes/screens/world/CCthree_star_treasureUILayer.h"
#include "Classes/data/player_counters.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"

namespace {

// Delay between a closed tip and the guide finger coming back; a tip that opens within it stops
// the timer in on_tip_opening.
constexpr unsigned kTipTimerMs = 200;
constexpr int kTextBoxTitle = 21228, kTextStaminaPrice = 21227, kTextNoStamina = 21230;
constexpr int kTextEntriesPrice = 21225, kTextNoEntries = 32843;
constexpr int kTwoButtons = 1;

player_doc& doc() { return *singleton_t<player_doc>::instance(); }
global_config_t& config() { return *singleton_t<global_config_t>::instance(); }

}  // namespace

// The choice is recorded here and in the player document even when the configuration has no such
// stage; only the start itself needs the item. show_indicate comes after the starter because it
// holds the finger back while a battle is starting.
bool CCLevelCopyUILayer::on_start(long, long map) {
  last_chosen_ = int(map);
  doc().last_chosen_stage = int(map);
  if (const map_item* item = config().get_map_item(unsigned(map))) starter_.start_stage(*item);
  show_indicate();
  return true;
}

bool CCLevelCopyUILayer::on_repeat(long, long map) {
  LOG_INFO("stage map: the repeated battles of stage %ld are not built yet", map);
  return true;
}

bool CCLevelCopyUILayer::on_rooms(long, long map) {
  LOG_INFO("stage map: the group rooms of stage %ld are not built yet", map);
  return true;
}

// The normal kind has no arrows, and section 0 has nothing before it. The arrows are rebuilt after
// init_section because which of them appear depends on the section just set.
bool CCLevelCopyUILayer::on_previous(long, long) {
  if (kind_ == stage_group_normal || section_ <= 0) return true;
  init_section(section_ - 1);
  init_arrows();
  return true;
}

// Two ceilings apply, and the lower one wins: with scene_limit 3 and last_section() 5, section 2
// moves on to 3 and section 3 stays. A kind without stages gives -1, so even section 0 stays.
bool CCLevelCopyUILayer::on_next(long, long) {
  if (kind_ == stage_group_normal || section_ >= doc().scene_limit || section_ >= last_section()) return true;
  init_section(section_ + 1);
  init_arrows();
  return true;
}

bool CCLevelCopyUILayer::on_buy_stamina(long, long) {
  const stage_counters c = read_stage_counters();
  if (c.stamina_bought >= c.stamina_allowed) {
    doc().show_float_message(kTextNoStamina);
    return true;
  }
  // The price rises by one base amount with each purchase already made: a base of 50 and two
  // purchases give 50 * (2 + 1) = 150. The amount of stamina bought stays the same.
  const std::string text = screens::fill(kTextStaminaPrice, std::to_string(config().misc.buy_tili_money * (c.stamina_bought + 1)),
                                         std::to_string(config().misc.buy_tili_tili));
  CMessagebox::MessageBox(GetHandle(), screens::str(kTextBoxTitle), text.c_str(), kTwoButtons, nullptr, kBoxStamina);
  return true;
}

bool CCLevelCopyUILayer::on_buy_entries(long, long) {
  const stage_counters c = read_stage_counters();
  if (c.jinyin_bought >= c.jinyin_limit) {
    doc().show_float_message(kTextNoEntries);
    return true;
  }
  // The price comes from the jinyin price list, looked up by the number of purchases already made,
  // so the first one reads entry 0.
  const std::string text =
      screens::fill(kTextEntriesPrice, std::to_string(config().get_money_cost(price_jinyin_buy, c.jinyin_bought)));
  CMessagebox::MessageBox(GetHandle(), screens::str(kTextBoxTitle), text.c_str(), kTwoButtons, nullptr, kBoxEntries);
  return true;
}

// Answers both purchase boxes. The base given to MessageBox comes back here and tells them apart;
// whatever is not kBoxStamina buys entries, so a third box would need its own branch.
bool CCLevelCopyUILayer::on_box(long base, long index) {
  if (index != 0) return true;  // only the confirming button buys
  if (base == kBoxStamina) {
    doc().buy_tili(0);
  } else {
    doc().buy_jinyin_fuben(0);
  }
  return true;
}

bool CCLevelCopyUILayer::on_chest(long, long) {
  if (CCthree_star_treasureUILayer* chest = CCthree_star_treasureUILayer::create()) chest->open_over(this);
  return true;
}

// Timers 0 (after entering) and 1 (after a tip closed) place the guide once.
bool CCLevelCopyUILayer::on_guide_timer() {
  if (!starter_.pending()) show_indicate();
  return true;
}

bool CCLevelCopyUILayer::on_guide_back(long, long) {
  show_indicate();
  return false;
}

bool CCLevelCopyUILayer::on_drag(long, long) {
  CCNotificationLayer::instance()->show_indicate(false);
  return false;
}

// The finger is not placed at once but through timer 1, which leaves on_tip_opening time to cancel
// it when another tip follows directly.
bool CCLevelCopyUILayer::on_tip_closed(long, long) {
  start_timer(1, kTipTimerMs, true);
  return true;
}

// Without this, a timer left from the previous tip could put the finger on the map while the new
// tip is open.
bool CCLevelCopyUILayer::on_tip_opening(long, long) {
  stop_timer(1);
  return true;
}

bool CCLevelCopyUILayer::on_new_group(const PHDR&, const CGameNewGroupResponse& answer) {
  starter_.answered(answer);
  return true;
}

bool CCLevelCopyUILayer::on_chest_claimed(const PHDR&, const CGetOnlineRewardResponse&) {
  refresh();
  return true;
}

// Only the player's own counters matter, and the mask is compared as a whole, not bit by bit. The
// panel alone is redrawn; pages and stars stay as they are.
bool CCLevelCopyUILayer::on_counters(unsigned uid, long mask) {
  if (uid != doc().quick.m_uid || mask != kTemporaryCounters) return false;
  refresh_panel();
  return true;
}
