#pragma once
// The developer test layer's sub-layers: a cell drag view on template 106 of a
// given type, and a plain screen on template 107.
#include "Classes/ui/widgets/CCCellDragView.h"

class CCsub_itemUILayer : public CCCellDragView {
 public:
  static constexpr int kTemplateId = 106;

  // Null when the template lacks a bound child. The drag view base already
  // clears the UI-root bit, so a drag rises into the enclosing screen.
  static CCsub_itemUILayer* create(int type);
  explicit CCsub_itemUILayer(int type) : CCCellDragView(kTemplateId), m_type(type) {}
  bool init() override;
  int type() const { return m_type; }
  const char* typeName() const override { return "CCsub_itemUILayer"; }

 private:
  int m_type;
};

class CCsub_item2UILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 107;
  // From the layer cache or new; null while the developer lock is closed.
  static CCsub_item2UILayer* create();
  CCsub_item2UILayer() : CCUILayer(kTemplateId) {}
  const char* typeName() const override { return "CCsub_item2UILayer"; }
};
