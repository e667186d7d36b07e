#pragma once
// The second revive screen (template 603): four revive options as a radio
// group, a revive with the chosen option and a way back to the town. Nothing
// in the battle opens it.
#include "Classes/ui/templates/CCUILayer.h"

class CCRadio;

class CCrelifeUILayer2UILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 603;
  enum : int { kTagOptions = 1 };
  enum : long { kBtnRevive = 30199, kBtnLeave = 30200 };

  // A new screen (never from the layer cache); null without its template.
  static CCrelifeUILayer2UILayer* create();
  CCrelifeUILayer2UILayer() : CCUILayer(kTemplateId) {}

  bool init() override;
  long onButtonClicked(long command, long tag) override;
  const char* typeName() const override { return "CCrelifeUILayer2UILayer"; }

  // The revive request's option of a radio choice 0..3 (-1 for another).
  static int option_of(int choice);
  CCRadio* options() const { return options_; }

 private:
  CCRadio* options_ = nullptr;
};
