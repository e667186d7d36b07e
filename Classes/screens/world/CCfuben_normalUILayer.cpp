/*
 * Shows the player's stamina and stamina purchases in two labels, both taken from one reading of
 * the counters so that they agree. refresh must be called again after a change, as nothing here
 * listens for one; a label that was not bound is skipped.
 */
#include "Classes/screens/world/CCfuben_normalUILayer.h"

#include "Classes/screens/screen_texts.h"
#include "Classes/data/player_counters.h"
#include "engine_ext/CCHtmlTTF.h"

namespace {

constexpr unsigned kYellow = 0xFFFF00;
constexpr int kTextPurchases = 21309, kTextStamina = 12906;

}  // namespace

void CCfuben_normalUILayer::describe(screen_table<CCfuben_normalUILayer>& t) {
  t.bind(1, &CCfuben_normalUILayer::purchases_);
  t.bind(2, &CCfuben_normalUILayer::stamina_);
}

void CCfuben_normalUILayer::refresh() {
  const stage_counters c = read_stage_counters();
  using screens::font;
  using screens::str;
  if (purchases_) {
    purchases_->setString(font(kYellow, "%s %d/%d", str(kTextPurchases), c.stamina_bought, c.stamina_allowed).c_str());
  }
  if (stamina_) stamina_->setString(font(kYellow, "%s %d", str(kTextStamina), c.stamina).c_str());
}
