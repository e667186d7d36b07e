#pragma once
// The three-star chest: the stars gathered against the next chest's need, its
// two rewards, and the get button while the chest can be claimed (the
// not-yet marker otherwise). The claim's answer redraws it.
#include <string>

#include "Classes/protocol/messages_shop.h"
#include "Classes/screens/screen.h"

class CCMyitemSprite;
namespace engine {
class LabelTTF;
}

// "%d/%d": the stars of the open stages and the next chest's need (0 past the last chest).
std::string three_star_counter();

class CCthree_star_treasureUILayer : public Screen<CCthree_star_treasureUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCthree_star_treasureUILayer", 461, screen_cache::never, true, 0, true};
  static constexpr unsigned kClaimAnswer = 0x20fb;
  static void describe(screen_table<CCthree_star_treasureUILayer>& t);

  bool init() override;
  void onEnter() override;
  void refresh();

 private:
  bool on_claim(long, long);
  bool on_guide(long, long);
  bool on_claimed(const PHDR&, const CGetOnlineRewardResponse&);

  engine::LabelTTF* stars_ = nullptr;
  CCMyitemSprite* rewards_[2] = {};
  engine::Node* get_ = nullptr;
  engine::Node* not_yet_ = nullptr;
};
