#pragma once
// The rename dialog: a random name to start with, another on request, and the
// name sent when its length fits.
#include <string>

#include "Classes/screens/screen.h"

class CCMyEditBox;

class CCinput_nameUILayer : public Screen<CCinput_nameUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCinput_nameUILayer", 270};
  static void describe(screen_table<CCinput_nameUILayer>& t) {
    t.bind(0, &CCinput_nameUILayer::edit_);
    t.on_button(32172, &CCinput_nameUILayer::on_random);
    t.on_button(32173, &CCinput_nameUILayer::on_accept);
  }
  void onEnter() override;
  // Whether the name may be sent: it fits the request's 36-byte field with its
  // terminator, and it has more than one character and fewer than 30 (the zone
  // edition) or 5.
  static bool name_fits(const std::string& name);

 private:
  void put_random_name();
  bool on_random(long, long);
  bool on_accept(long, long);
  CCMyEditBox* edit_ = nullptr;
};
