#pragma once
// The stage map's panel of normal stages: the stamina purchases made today
// against those allowed, and the stamina. Its buy button (1003) reaches the hub.
#include "Classes/screens/screen.h"

class CCHtmlTTF;

class CCfuben_normalUILayer : public Screen<CCfuben_normalUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCfuben_normalUILayer", 159};
  static void describe(screen_table<CCfuben_normalUILayer>& t);

  void refresh();

 private:
  CCHtmlTTF* purchases_ = nullptr;
  CCHtmlTTF* stamina_ = nullptr;
};
