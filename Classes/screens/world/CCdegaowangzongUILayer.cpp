/*
 * Shows what is left of the daily honour allowance and sends the player's choice as a claim. The
 * answer to a claim only moves the guide finger; the amount and the buttons are redrawn when a
 * counter notice of the honour type arrives. Both entering and that notice go through refresh,
 * which reads the counters afresh.
 */
#include "Classes/screens/world/CCdegaowangzongUILayer.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "Classes/data/player_doc.h"
#include "Classes/screens/screen_texts.h"
#include "Classes/data/player_counters.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_ttf.h"

namespace {

constexpr long kFirstChoice = 20197;
constexpr int kTextAmount = 21311;
constexpr unsigned kSecondOpen = 1u << 8, kThirdOpen = 1u << 9;
constexpr unsigned kHonourType = 21;
constexpr int kCloseButton = 100000;

player_doc& doc() { return *singleton_t<player_doc>::instance(); }

}  // namespace

void CCdegaowangzongUILayer::describe(screen_table<CCdegaowangzongUILayer>& t) {
  t.bind(0, &CCdegaowangzongUILayer::first_);
  t.bind(1, &CCdegaowangzongUILayer::second_);
  t.bind(2, &CCdegaowangzongUILayer::third_);
  // The three commands must stay consecutive, since on_choice gets the choice by subtraction:
  // 20198 - 20197 is choice 1.
  for (long choice = 0; choice < 3; ++choice) t.on_button(kFirstChoice + choice, &CCdegaowangzongUILayer::on_choice);
  t.bind(11, &CCdegaowangzongUILayer::amount_);
  t.on_answer<CRixinyisanResponse>(0x2082, &CCdegaowangzongUILayer::on_claimed);
  t.on_answer<CTmpInfoNotify>(0x20a5, &CCdegaowangzongUILayer::on_tmp_info);
}

void CCdegaowangzongUILayer::onEnter() {
  Screen::onEnter();
  refresh();
  if (doc().guide_step == kGuideStep && first_) indicate_limit_item(first_, true, 0, true);
}

void CCdegaowangzongUILayer::refresh() {
  const daily_honour honour = read_daily_honour();
  if (amount_) {
    char text[256];
    // Both values become int before the subtraction, so a count above the allowance shows as
    // negative: 3 allowed and 4 counted give -1.
    std::snprintf(text, sizeof text, "%s %d", screens::str(kTextAmount), int(honour.allowed) - int(honour.count));
    amount_->setString(text);
  }
  // A clear bit closes the choice; a set bit leaves it as it is.
  if (second_ && !(honour.flags & kSecondOpen)) second_->setEnabled(false);
  if (third_ && !(honour.flags & kThirdOpen)) third_->setEnabled(false);
}

bool CCdegaowangzongUILayer::on_choice(long command, long) {
  doc().get_honor2_request(int(command - kFirstChoice));
  return true;
}

bool CCdegaowangzongUILayer::on_claimed(const PHDR&, const CRixinyisanResponse& answer) {
  if (answer.result != 0) {
    // A refused claim frees the input held for the guide, so the player is not tied to a step that
    // cannot go on.
    CCNotificationLayer::instance()->release_indicate_capture(GetHandle());
  } else if (doc().guide_step == kGuideStep) {
    // The guide record is cleared only after a successful claim in the guide step, before the
    // finger moves to the close button.
    std::fill(std::begin(doc().guide_record), std::end(doc().guide_record), 0);
    if (engine::Node* close = find_item(kCloseButton)) indicate_limit_item(close, true, 0, true);
  }
  return true;
}

bool CCdegaowangzongUILayer::on_tmp_info(const PHDR&, const CTmpInfoNotify& notice) {
  if (notice.change_type == kHonourType) refresh();
  return true;
}
