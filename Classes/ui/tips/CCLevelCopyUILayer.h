#pragma once
// The stage-map screen (template 155) as far as the item cell needs it: made
// without the layer cache, it keeps the stage to show. The screen's own
// content is built with the feature screens; until then it logs what it is
// asked, so a caller can see it was opened and for which stage.
#include "Classes/ui/templates/CCUILayer.h"

class CCLevelCopyUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 155;

  CCLevelCopyUILayer() : CCUILayer(kTemplateId) {}
  // A new screen, initialised and autoreleased; null when its initialiser fails.
  static CCLevelCopyUILayer* create();
  void set_stage(int stage);
  int stage() const { return m_stage; }
  const char* typeName() const override { return "CCLevelCopyUILayer"; }

 private:
  int m_stage = 0;
};
