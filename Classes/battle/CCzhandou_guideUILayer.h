#pragma once
// The battle guide's dialog before a wave (template 172, never cached): its
// button 30075 tells the HUD, which goes on with the wave, and closes the
// dialog; its other buttons act as the screen base's do.
#include "Classes/ui/templates/CCUILayer.h"

class CCzhandou_guideUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 172;
  static constexpr long kCmdGoOn = 30075;
  static constexpr int kTouchPriority = -110;

  // A new dialog; null (logged) without its template.
  static CCzhandou_guideUILayer* create();
  CCzhandou_guideUILayer() : CCUILayer(kTemplateId) { m_priority = kTouchPriority; }
  // The screen's initialiser; the button with tag 0 takes touches first.
  bool init() override;
  long onButtonClicked(long command, long tag) override;
  const char* typeName() const override { return "CCzhandou_guideUILayer"; }
};
