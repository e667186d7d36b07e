#pragma once
// The stage guide (HUD command 10039): four play modes, each an item showing
// whether it is open, the day's counts, a buy button where one exists, four
// reward icons and a picture that opens the mode through the HUD.
#include "Classes/screens/screen.h"

class CCcopy_guide_itemUILayer;

class CCcopy_guideUILayer : public Screen<CCcopy_guideUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCcopy_guideUILayer", 465, screen_cache::never, false, 0, true};
  static constexpr int kFirstItemTag = 100, kItems = 4;
  static void describe(screen_table<CCcopy_guideUILayer>&) {}

  void onEnter() override;
  engine::Node* create_sub_layer(int template_id, int tag) override;
};

// One play mode: kind 1 jinyin stages, 2 mowang stages, 3 arena, 4 endless tower.
class CCcopy_guide_itemUILayer : public Screen<CCcopy_guide_itemUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCcopy_guide_itemUILayer", 466, screen_cache::never, true};
  static constexpr long kCmdOpen = 32325, kCmdBuy = 32342;
  enum kind_id { kJinyin = 1, kMowang = 2, kArena = 3, kEndless = 4 };
  static void describe(screen_table<CCcopy_guide_itemUILayer>& t);

  void set_kind(int kind);
  int kind() const { return kind_; }
  void refresh();

 private:
  bool on_open(long command, long tag);
  bool on_buy(long command, long tag);
  bool on_box(long base, long button);
  bool on_player(unsigned uid, long mask);

  int kind_ = 0;
};
