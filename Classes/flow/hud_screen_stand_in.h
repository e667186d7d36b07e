#pragma once
// A feature screen the HUD opens before the screen itself is built: it opens
// on the sample template 28500, shows its class name (in its label and in the
// scene dump) and records what the HUD asked of it, so that the HUD's roads
// can be followed. The screen families register their real rows in its place.
#include <string>
#include <vector>

#include "Classes/ui/templates/CCUILayer.h"

class hud_screen_stand_in : public CCUILayer {
 public:
  static constexpr int kTemplateId = 28500;
  static constexpr int kTagName = 1;
  // Autoreleased; null when the template cannot be built.
  static hud_screen_stand_in* create(const char* name);
  hud_screen_stand_in() : CCUILayer(kTemplateId) {}
  const std::string& name() const { return name_; }
  // What the HUD asked, one line a call ("onShowTalk 14013 0").
  void note(const std::string& call) { calls_.push_back(call); }
  const std::vector<std::string>& calls() const { return calls_; }
  const char* typeName() const override { return "hud_screen_stand_in"; }
  std::string describe() const override { return name_; }

  // Registers a stand-in row for each command of the HUD's command table
  // that has no row yet (name, wait layer and centring as the table says).
  static void register_rows();

 private:
  std::string name_;
  std::vector<std::string> calls_;
};
