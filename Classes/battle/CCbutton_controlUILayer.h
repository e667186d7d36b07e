#pragma once
// The battle HUD's button panel (template 169): the five skill buttons (tags 0
// to 4) and the attack button (tag 10). The HUD hit-tests them itself, so the
// panel takes no touches and ignores every window message.
#include "Classes/ui/templates/CCUILayer.h"

class CCbutton_controlUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 169;
  enum : int { kTagAttack = 10, kTagSpare = 20 };

  // A new panel (never from the layer cache); null without its template.
  static CCbutton_controlUILayer* create();
  CCbutton_controlUILayer() : CCUILayer(kTemplateId) { m_touch = false; }
  long OnWndMsg(unsigned, long, long) override { return 0; }
  const char* typeName() const override { return "CCbutton_controlUILayer"; }
};
