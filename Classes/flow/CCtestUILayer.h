#pragma once
// Developer test screen (template 108) for the cell drag view: its two
// sub-layer elements of template 106 become drag cell views of types 1 and 2
// (the elements' tags), and it refuses every drop that lands on a cell.
#include "Classes/ui/templates/CCUILayer.h"

class CCsub_itemUILayer;

class CCtestUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 108;
  static constexpr int kItemTypes = 2;
  // The answer to a drop on a cell.
  static constexpr long kDropRefused = 2;

  // From the layer cache or new; null while the developer lock is closed.
  static CCtestUILayer* create();
  CCtestUILayer() : CCUILayer(kTemplateId) {}
  engine::Node* create_sub_layer(int template_id, int tag) override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  // The sub-layer of that type (null when there is none).
  CCsub_itemUILayer* item(int type) const;
  const char* typeName() const override { return "CCtestUILayer"; }
};
