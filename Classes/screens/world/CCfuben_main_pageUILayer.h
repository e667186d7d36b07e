#pragma once
// One page of the stage map: ten stage buttons (the page template's sub-layers
// 0 to 9, kept by index). A page of mowang stages greys the stages whose daily
// use is spent and offers to buy them again; it follows the purchase answer
// and the document's counters.
#include "Classes/protocol/messages_group.h"
#include "Classes/screens/screen.h"

class CCmap_itemUILayer;

class CCfuben_main_pageUILayer : public Screen<CCfuben_main_pageUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCfuben_main_pageUILayer", 157, screen_cache::never, true};
  static constexpr int kButtons = 10;
  static void describe(screen_table<CCfuben_main_pageUILayer>& t);

  engine::Node* create_sub_layer(int template_id, int tag) override;

  void set_kind(int kind) { kind_ = kind; }
  int kind() const { return kind_; }
  // The button of slot i (0-9), or null.
  CCmap_itemUILayer* button(int i) const;
  // Mowang pages: each button whose stage has a daily-use bit shows whether that bit is set.
  void refresh_btn_state();

 private:
  bool on_bought(const PHDR&, const CBuyJinyinFubenResponse& answer);
  bool on_counters(unsigned uid, long mask);

  CCmap_itemUILayer* buttons_[kButtons] = {};
  int kind_ = 0;
};
