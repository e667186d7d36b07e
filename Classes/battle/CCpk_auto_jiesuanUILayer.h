#pragma once
// The arena result's value panel (template 399): the coin label (tag 0) and
// the extra-reward label (tag 1), which the HUD counts up.
#include "Classes/ui/templates/CCUILayer.h"

class CCpk_auto_jiesuanUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 399;
  enum : int { kTagCoin = 0, kTagExtra = 1 };

  // A new panel (never from the layer cache); null without its template.
  static CCpk_auto_jiesuanUILayer* create();
  CCpk_auto_jiesuanUILayer() : CCUILayer(kTemplateId) {}
  const char* typeName() const override { return "CCpk_auto_jiesuanUILayer"; }
};
