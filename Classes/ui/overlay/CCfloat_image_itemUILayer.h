#pragma once
// The item-gain icon (template 591): the item's picture (child 1) and an
// amount label (child 2), both anchored at their centre. The overlay floats it
// up when the player gains items, and keeps its instances for reuse.
#include "Classes/ui/templates/CCUILayer.h"

class CCfloat_image_itemUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 591;
  enum : int { kTagIcon = 1, kTagAmount = 2 };

  // A new one (never from the layer cache), autoreleased; null when it cannot
  // be initialised.
  static CCfloat_image_itemUILayer* create();
  CCfloat_image_itemUILayer() : CCUILayer(kTemplateId) {}
  // The screen's initialiser; fails without the picture or the amount.
  bool init() override;
  const char* typeName() const override { return "CCfloat_image_itemUILayer"; }
};
