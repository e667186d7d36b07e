#pragma once
// The stage map's panel of jinyin stages: the section arrows (1000, 1001), the
// entries left today, the price of the next purchase and the purchases made
// against the limit. Its buttons reach the hub.
#include "Classes/screens/screen.h"
#include "Classes/screens/world/section_arrows.h"

class CCHtmlTTF;

class CCfuben_jinyinUILayer : public Screen<CCfuben_jinyinUILayer>, public section_arrows {
 public:
  static constexpr screen_descriptor kScreen{"CCfuben_jinyinUILayer", 156};
  static void describe(screen_table<CCfuben_jinyinUILayer>& t);

  void refresh();

 private:
  CCHtmlTTF* purchases_ = nullptr;
  CCHtmlTTF* price_ = nullptr;
  CCHtmlTTF* entries_ = nullptr;
};
