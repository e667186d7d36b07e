/*
 * Shows the star count against the next chest, the chest's two rewards and whether it can be
 * claimed. init sets the fixed captions and finds the reward icons once; refresh rewrites all that
 * depends on the document, on entry and again after each claim answer. A claim goes out through
 * the document, and the panel changes only when the answer arrives.
 */
#include "Classes/screens/world/CCthree_star_treasureUILayer.h"

#include <cstdio>

#include "Classes/data/player_doc.h"
#include "Classes/screens/screen_drawing.h"
#include "Classes/screens/screen_texts.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_ttf.h"

namespace {

constexpr long kClaimButton = 18265, kGuideButton = 18270;
constexpr int kCaptions[] = {21838, 21839, 21840, 21841};  // children 1 to 4
constexpr int kTagFirstReward = 11;

player_doc& doc() { return *singleton_t<player_doc>::instance(); }

}  // namespace

std::string three_star_counter() {
  const three_star* chest = doc().get_three_star_item();
  char line[32];
  // Two ints of at most 11 characters, the slash and the terminator need 24 bytes, so the buffer
  // cannot cut the text. With no chest left, 37 stars read "37/0".
  std::snprintf(line, sizeof line, "%d/%d", doc().get_current_star_number(), chest ? chest->reward_star : 0);
  return line;
}

void CCthree_star_treasureUILayer::describe(screen_table<CCthree_star_treasureUILayer>& t) {
  t.bind(5, &CCthree_star_treasureUILayer::stars_);
  t.bind(100, &CCthree_star_treasureUILayer::get_);
  t.bind(101, &CCthree_star_treasureUILayer::not_yet_);
  t.on_button(kClaimButton, &CCthree_star_treasureUILayer::on_claim);
  t.on_button(kGuideButton, &CCthree_star_treasureUILayer::on_guide);
  t.on_answer<CGetOnlineRewardResponse>(kClaimAnswer, &CCthree_star_treasureUILayer::on_claimed);
}

bool CCthree_star_treasureUILayer::init() {
  if (!Screen::init()) return false;
  for (int i = 0; i < 4; ++i) {
    // Tags start at 1 and the array at 0, so child 1 takes the first caption and child 4 the last.
    screens::set_text(dynamic_cast<engine::LabelTTF*>(getChildByTag(i + 1)), screens::str(kCaptions[i]));
  }
  // The rewards are children 11 and 12. A child of another type leaves a null entry, which refresh
  // skips.
  for (int i = 0; i < 2; ++i) rewards_[i] = dynamic_cast<CCMyitemSprite*>(getChildByTag(kTagFirstReward + i));
  return true;
}

void CCthree_star_treasureUILayer::onEnter() {
  Screen::onEnter();
  refresh();
  // Entering the panel turns the indicator off; on_guide turns it on again.
  CCNotificationLayer::instance()->show_indicate(false);
}

void CCthree_star_treasureUILayer::refresh() {
  const bool claimable = doc().is_can_reward_three_treasure_box();
  screens::show(get_, claimable);
  screens::show(not_yet_, !claimable);
  screens::set_text(stars_, three_star_counter());
  const three_star* chest = doc().get_three_star_item();
  // Without a next chest both icons are set up with item id 0, so neither keeps the reward of an
  // earlier chest.
  const int dicts[2] = {chest ? chest->treasurebox1 : 0, chest ? chest->treasurebox2 : 0};
  for (int i = 0; i < 2; ++i) {
    if (rewards_[i]) rewards_[i]->initWithItemDict(dicts[i], 0, 0, 1);
  }
}

bool CCthree_star_treasureUILayer::on_claim(long, long) {
  // The condition is tested again at the press, since the button shows only what was true at the
  // last refresh.
  if (doc().is_can_reward_three_treasure_box()) doc().get_three_star_treasure_box_reward(0);
  return true;
}

bool CCthree_star_treasureUILayer::on_guide(long, long) {
  CCNotificationLayer::instance()->show_indicate(true);
  return true;
}

bool CCthree_star_treasureUILayer::on_claimed(const PHDR&, const CGetOnlineRewardResponse&) {
  refresh();
  // The hub redraws on the same broadcast.
  return false;
}
