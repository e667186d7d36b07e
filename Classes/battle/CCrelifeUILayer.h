#pragma once
// The revive offer over the battle (template 418): the price or the wait as a
// text, the countdown, and the buttons that ask the HUD (its parent entrance)
// for a revive (command 1) or to give up (command 2).
#include <string>

#include "Classes/ui/templates/CCUILayer.h"

class CCrelifeUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 418;
  // Tag 0 the paid revive, 3 giving up (shown and hidden together), 4 the
  // revive of the waiting offers.
  enum : int { kTagRevive = 0, kTagCountdown = 1, kTagText = 2, kTagGiveUp = 3, kTagReviveAlt = 4 };
  enum : long { kBtnRevive = 30106, kBtnReviveAlt = 30146, kBtnGiveUp = 30125 };

  // A new screen (never from the layer cache); null without its template.
  static CCrelifeUILayer* create();
  CCrelifeUILayer() : CCUILayer(kTemplateId) {}

  bool init() override;
  long onButtonClicked(long command, long tag) override;
  const char* typeName() const override { return "CCrelifeUILayer"; }

  void set_text(const std::string& text);
  void set_countdown(const char* text);
  void show(int tag, bool visible);
};

// Registers the revive screens' sheet and loads their templates unless template `template_id` is known
// already; false (logged) when the file cannot be read.
bool load_relife_templates(int template_id);

// A new revive screen of the class (never from the layer cache), initialised
// and autoreleased; null without its template.
template <class T>
T* new_relife_screen() {
  if (!load_relife_templates(T::kTemplateId)) return nullptr;
  return new_ui_screen<T>();
}
