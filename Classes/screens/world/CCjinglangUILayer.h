#pragma once
// The six-entry menu: each entry closes the menu and hands its command to the
// HUD; the first only while the daily honour counter has reached its VIP allowance.
#include "Classes/screens/screen.h"

class CCjinglangUILayer : public Screen<CCjinglangUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCjinglangUILayer", 295, screen_cache::never, false, 0, true};
  static constexpr long kFirstEntry = 20101, kLastEntry = 20106;
  static void describe(screen_table<CCjinglangUILayer>& t) {
    for (long entry = kFirstEntry; entry <= kLastEntry; ++entry) t.on_command(entry, &CCjinglangUILayer::on_entry);
  }

 private:
  bool on_entry(long command, long value);
};
