/*
 * Keeps ten stage buttons by slot and, on a page of mowang stages, marks each one spent or open.
 * create_sub_layer fills the slots while the template is built; refresh_btn_state later walks
 * them, comparing the player's used bits with the bit configured for each button's map. The
 * purchase answer and the document's counter notice both lead to that same walk.
 */
#include "Classes/screens/world/CCfuben_main_pageUILayer.h"

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/screens/screen_texts.h"
#include "Classes/screens/world/CCmap_itemUILayer.h"
#include "Classes/data/player_counters.h"
#include "message_queue/singleton.h"

namespace {

constexpr unsigned kMowangBought = 0x20a4;

player_doc& doc() { return *singleton_t<player_doc>::instance(); }

}  // namespace

void CCfuben_main_pageUILayer::describe(screen_table<CCfuben_main_pageUILayer>& t) {
  t.on_answer<CBuyJinyinFubenResponse>(kMowangBought, &CCfuben_main_pageUILayer::on_bought);
  t.on_refresh(&CCfuben_main_pageUILayer::on_counters);
}

engine::Node* CCfuben_main_pageUILayer::create_sub_layer(int template_id, int tag) {
  // The tag doubles as the slot index, so the range is checked before the array is written: tag 9
  // is kept, tag 10 goes to the base.
  if (template_id != CCmap_itemUILayer::kScreen.template_id || tag < 0 || tag >= kButtons) {
    return Screen::create_sub_layer(template_id, tag);
  }
  buttons_[tag] = CCmap_itemUILayer::create();
  return buttons_[tag];
}

CCmap_itemUILayer* CCfuben_main_pageUILayer::button(int i) const {
  return i >= 0 && i < kButtons ? buttons_[i] : nullptr;
}

void CCfuben_main_pageUILayer::refresh_btn_state() {
  if (kind_ != stage_group_mowang) return;
  const stage_counters counters = read_stage_counters();
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  for (CCmap_itemUILayer* b : buttons_) {
    if (!b) continue;
    const map_limit* limit = config.get_map_limit(unsigned(b->map_id()));
    // A stage without a limit row has no bit to test, so its button keeps its present look.
    if (!limit) continue;
    // A bit number outside the two words never marks the stage spent.
    b->show_refresh(screens::bit_of(counters.mowang_used_bits, limit->bit));
  }
}

bool CCfuben_main_pageUILayer::on_bought(const PHDR&, const CBuyJinyinFubenResponse& answer) {
  if (answer.result == 0) refresh_btn_state();
  return true;
}

bool CCfuben_main_pageUILayer::on_counters(unsigned uid, long mask) {
  // A notice for another player, or with a mask not exactly equal to kTemporaryCounters, is
  // declined with false.
  if (uid != doc().quick.m_uid || mask != kTemporaryCounters) return false;
  refresh_btn_state();
  return true;
}
