/*
 * Fills the panel's three labels from the player's stage counters and the global config. describe
 * ties child tags to the members, and refresh takes a new snapshot of the counters on each call
 * and rewrites whichever labels exist. Nothing is kept between calls, so the labels show the
 * counters as they stood at the last refresh.
 */
#include "Classes/screens/world/CCfuben_jinyinUILayer.h"

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/screens/screen_texts.h"
#include "Classes/data/player_counters.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "engine_ext/CCHtmlTTF.h"
#include "message_queue/singleton.h"

namespace {

constexpr unsigned kYellow = 0xFFFF00;
constexpr int kTextPurchases = 21309, kTextPrice = 21310, kTextEntriesLeft = 21311;

}  // namespace

void CCfuben_jinyinUILayer::describe(screen_table<CCfuben_jinyinUILayer>& t) {
  t.bind<CCButtonBase>(5, &CCfuben_jinyinUILayer::previous_);
  t.bind<CCButtonBase>(6, &CCfuben_jinyinUILayer::next_);
  t.bind(1, &CCfuben_jinyinUILayer::purchases_);
  t.bind(7, &CCfuben_jinyinUILayer::price_);
  t.bind(8, &CCfuben_jinyinUILayer::entries_);
}

void CCfuben_jinyinUILayer::refresh() {
  const stage_counters c = read_stage_counters();
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  using screens::font;
  using screens::str;
  const level_sp_item* row = config.misc.get_jinyin_amount_level_config(singleton_t<player_doc>::instance()->quick.m_level);
  // With no row for the player's level the label reads 0. With a row whose p0 is 5 and 2 entries
  // used, it reads 3.
  const int left = row ? row->p0 - c.jinyin_used : 0;
  if (entries_) entries_->setString(font(kYellow, "%s %d", str(kTextEntriesLeft), left).c_str());
  // The cost is looked up by the purchases already made, so it moves on with each one.
  const int price = config.get_money_cost(price_jinyin_buy, c.jinyin_bought);
  if (price_) price_->setString(screens::fill(kTextPrice, font(kYellow, "%d", price)).c_str());
  if (purchases_) {
    purchases_->setString(font(kYellow, "%s %d/%d", str(kTextPurchases), c.jinyin_bought, c.jinyin_limit).c_str());
  }
}
