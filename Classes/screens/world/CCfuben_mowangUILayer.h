#pragma once
// The stage map's panel of mowang stages: the section arrows (1000, 1001), the
// price of buying a spent stage of the section again and the purchases made
// against the limit. Its arrows reach the hub.
#include "Classes/screens/screen.h"
#include "Classes/screens/world/section_arrows.h"

class CCHtmlTTF;

class CCfuben_mowangUILayer : public Screen<CCfuben_mowangUILayer>, public section_arrows {
 public:
  static constexpr screen_descriptor kScreen{"CCfuben_mowangUILayer", 355};
  static void describe(screen_table<CCfuben_mowangUILayer>& t);

  // The labels for section index s.
  void refresh(int section);

 private:
  CCHtmlTTF* purchases_ = nullptr;
  CCHtmlTTF* price_ = nullptr;
};
