#pragma once
// One stage button of a stage-map page (kept in the layer cache): the stage's
// icon, boss portrait, frame, name, stars and marker, and for an exhausted
// mowang stage its buy button. It is not a template root: its buttons are
// tested against the page and the pager around it. Pressing an open stage
// opens the stage tip over the hub, which the tip's ways in come back to.
#include "Classes/screens/screen.h"

class CCButtonBase;
namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class CCmap_itemUILayer : public Screen<CCmap_itemUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCmap_itemUILayer", 158, screen_cache::first, false, WS_TOP};
  static constexpr int kStars = 4;
  // Children.
  enum : int { kTagIcon = 0, kTagPortrait = 1, kTagFrame = 2, kTagName = 3, kTagBuy = 4, kTagFirstStar = 10,
               kTagMarker = 14 };
  // The picture a reused button starts from.
  static constexpr char kNeutralPicture[] = "ui00_qiehuan_1.png";
  // The tint of an exhausted stage.
  static constexpr unsigned char kGrey = 100;
  static void describe(screen_table<CCmap_itemUILayer>& t);

  bool init() override;
  void onExit() override;

  // An exhausted stage shows its buy button alone, its icon and portrait grey;
  // false restores the stage.
  virtual void show_refresh(bool exhausted);

  // Back to an empty slot: no stage (not clickable), not exhausted, stars
  // hidden, touch priority 1 with the click slop.
  void reset();
  // Four stars: star i shows common sprite 60 while i <= n, else 59.
  void set_score(int stars);
  // The stage the button opens (0: none, pressing does nothing).
  void set_map_id(int map) { map_id_ = map; }
  int map_id() const { return map_id_; }
  bool exhausted() const { return exhausted_; }
  int score() const { return score_; }

  engine::Sprite* icon() const { return icon_; }
  engine::Sprite* portrait() const { return portrait_; }
  engine::Sprite* frame() const { return frame_; }
  engine::LabelTTF* name() const { return name_; }

 private:
  bool on_stage(long, long);
  bool on_buy(long, long);
  // The hub the button's page belongs to, or null.
  engine::Node* hub() const;

  engine::Sprite* icon_ = nullptr;
  engine::Sprite* portrait_ = nullptr;
  engine::Sprite* frame_ = nullptr;
  engine::LabelTTF* name_ = nullptr;
  CCButtonBase* buy_ = nullptr;
  engine::Sprite* stars_[kStars] = {};
  engine::Sprite* marker_ = nullptr;
  int map_id_ = 0;
  bool exhausted_ = false;
  int score_ = 0;
};
