#pragma once
// The stage map's panel of mowang stages: the section arrows (1000, 1001), the
// price of buying a spent stage of the section again and the purchases made
// against the limit. Its arrows reach the hub.
#include "Classes/screens/screen.h"

class CCButtonBase;
class CCHtmlTTF;

class CCfuben_mowangUILayer : public Screen<CCfuben_mowangUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCfuben_mowangUILayer", 355};
  static void describe(screen_table<CCfuben_mowangUILayer>& t);

  void set_arrows(bool previous, bool next);
  // The labels for section index s.
  void refresh(int section);
  CCButtonBase* previous() const { return previous_; }
  CCButtonBase* next() const { return next_; }

 private:
  CCButtonBase* previous_ = nullptr;
  CCButtonBase* next_ = nullptr;
  CCHtmlTTF* purchases_ = nullptr;
  CCHtmlTTF* price_ = nullptr;
};
