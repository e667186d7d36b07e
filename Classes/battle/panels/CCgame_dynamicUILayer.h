#pragma once
// The line announcing players who join (template 416): three rows of a name
// and a text, the newest on top.
#include "Classes/battle/panels/battle_panel.h"

class CCgame_dynamicUILayer : public battle_panel {
 public:
  static constexpr int kTemplateId = 416;
  static constexpr int kRows = 3;
  // Row k: its name has tag k, its text tag 10 + k.
  static constexpr int kTagText = 10;

  static CCgame_dynamicUILayer* create();
  CCgame_dynamicUILayer() : battle_panel(kTemplateId) {}
  const char* typeName() const override { return "CCgame_dynamicUILayer"; }

  // Keeps the rows' starting places.
  bool init() override;
  // The next row takes the name and the text and moves to the top.
  void new_message(const char* name, const char* text);
  int messages() const { return counter_; }

 private:
  engine::Point name_places_[kRows];
  engine::Point text_places_[kRows];
  int counter_ = 0;
};
