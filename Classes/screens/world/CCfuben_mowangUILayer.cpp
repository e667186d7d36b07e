/*
 * Writes the price and purchase labels of the mowang panel. The caller passes the section index,
 * which selects the price from the config's refresh table, while the purchase count and its limit
 * come from a new reading of the player's counters. A label that was not bound is skipped.
 */
#include "Classes/screens/world/CCfuben_mowangUILayer.h"

#include "Classes/data/global_config.h"
#include "Classes/screens/screen_texts.h"
#include "Classes/data/player_counters.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "engine_ext/CCHtmlTTF.h"
#include "message_queue/singleton.h"

namespace {

constexpr unsigned kYellow = 0xFFFF00;
constexpr int kTextPurchases = 21309, kTextPrice = 21310;

}  // namespace

void CCfuben_mowangUILayer::describe(screen_table<CCfuben_mowangUILayer>& t) {
  t.bind<CCButtonBase>(1, &CCfuben_mowangUILayer::previous_);
  t.bind<CCButtonBase>(2, &CCfuben_mowangUILayer::next_);
  t.bind(4, &CCfuben_mowangUILayer::purchases_);
  t.bind(5, &CCfuben_mowangUILayer::price_);
}

void CCfuben_mowangUILayer::refresh(int section) {
  const stage_counters c = read_stage_counters();
  const misc_config& misc = singleton_t<global_config_t>::instance()->misc;
  using screens::font;
  // The section indexes a fixed table, so it is checked at both ends: -1 or
  // misc_mowang_refresh_count gives a price of 0 instead of a read outside the array.
  const bool priced = section >= 0 && section < misc_mowang_refresh_count;
  const int price = priced ? misc.mowangfuben_refresh[section] : 0;
  if (price_) price_->setString(screens::fill(kTextPrice, font(kYellow, "%d", price)).c_str());
  if (purchases_) {
    purchases_->setString(
        font(kYellow, "%s %d/%d", screens::str(kTextPurchases), c.mowang_bought, c.mowang_limit).c_str());
  }
}
