#pragma once
// The stage map: one section of a stage kind (normal, jinyin, mowang) as pages
// of ten stage buttons, the kind's panel with its counters and, for jinyin and
// mowang, the arrows between sections; the star counter with the three-star
// chest; the guide finger on the stage to play. A stage's tip hands its ways
// in back as commands: start (through the battle starter), repeated battles,
// group rooms. Made without the layer cache (the item cell's get button makes
// it too).
#include <vector>

#include "Classes/protocol/messages_group.h"
#include "Classes/protocol/messages_shop.h"
#include "Classes/screens/screen.h"
#include "Classes/screens/world/battle_starter.h"

class ArmatureDisplay;
class CCSlidePageLayer;
class CCfuben_main_pageUILayer;
namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class CCLevelCopyUILayer : public Screen<CCLevelCopyUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCLevelCopyUILayer", 155, screen_cache::never, true, 0, true};
  // The commands of the stage tip (273, lparam the map).
  static constexpr long kCmdStart = 18083, kCmdRepeat = 18082, kCmdRooms = 18081;
  // Buttons.
  static constexpr long kCmdPrevious = 1000, kCmdNext = 1001, kCmdBuyEntries = 1002, kCmdBuyStamina = 1003,
                        kCmdChest = 18269;
  // Message-box bases.
  enum : long { kBoxStamina = 0, kBoxEntries = 2 };
  // Children.
  enum : int { kTagTitle = 1, kTagChapter = 2, kTagPager = 100, kTagStars = 3000, kTagChest = 3001 };
  // Sent by a stage button before it opens the stage's tip.
  static constexpr unsigned kMsgTipOpening = 1360;
  static constexpr int kPanelZ = 10;
  static constexpr int kChestArmature = 54108;
  static void describe(screen_table<CCLevelCopyUILayer>& t);
  // A new hub of the kind pointing at the stage (0: none), in the current town.
  static CCLevelCopyUILayer* for_stage(int kind, int stage);

  // Kinds other than 1 and 2 become 0; the title shows the kind's picture.
  void set_type(int kind);
  // The stage to point at (0: none) and the town scene to show.
  void set_target(int map) { target_ = map; }
  void set_scene(int scene) { scene_ = scene; }

  void onEnter() override;
  // Section s of the kind: its sheets, chapter, pages and buttons, then the panel.
  void init_section(int section);
  // The arrows of jinyin and mowang: back from section 1 on, on up to the
  // highest open section and never past the kind's last configured one.
  void init_arrows();
  // The star counter and the chest's effect.
  void refresh();
  // The guide finger on the target stage of the page shown, unless a dialog
  // is open over the hub, a battle is starting or there is no target.
  void show_indicate();

  int kind() const { return kind_; }
  int target() const { return target_; }
  int scene() const { return scene_; }
  int section() const { return section_; }
  int shown() const { return shown_; }
  int last_chosen() const { return last_chosen_; }
  CCSlidePageLayer* pager() const { return pager_; }
  CCUILayer* panel() const { return panel_; }
  CCfuben_main_pageUILayer* page(int i) const;
  const battle_starter& starter() const { return starter_; }

 private:
  bool on_start(long, long map);
  bool on_repeat(long, long map);
  bool on_rooms(long, long map);
  bool on_previous(long, long);
  bool on_next(long, long);
  bool on_buy_entries(long, long);
  bool on_buy_stamina(long, long);
  bool on_chest(long, long);
  bool on_box(long base, long index);
  bool on_guide_timer();
  bool on_guide_back(long, long);
  bool on_drag(long, long);
  bool on_tip_closed(long, long);
  bool on_tip_opening(long, long);
  bool on_new_group(const PHDR&, const CGameNewGroupResponse& answer);
  bool on_chest_claimed(const PHDR&, const CGetOnlineRewardResponse&);
  bool on_counters(unsigned uid, long mask);

  void refresh_panel();
  // The page holding the target stage, else 0.
  int target_page() const;
  // The highest section index of the kind with stages (-1 when none).
  int last_section() const;

  engine::Sprite* title_ = nullptr;
  engine::Sprite* chapter_ = nullptr;
  CCSlidePageLayer* pager_ = nullptr;
  engine::LabelTTF* stars_ = nullptr;
  engine::Node* chest_ = nullptr;
  ArmatureDisplay* chest_effect_ = nullptr;
  CCUILayer* panel_ = nullptr;
  std::vector<CCfuben_main_pageUILayer*> pages_;
  battle_starter starter_;
  int kind_ = 0;
  int target_ = 0;
  int scene_ = 0;
  int section_ = 0;
  int shown_ = 0;
  int last_chosen_ = 0;
};
