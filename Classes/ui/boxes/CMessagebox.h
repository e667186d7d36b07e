#pragma once
// The game's standard question box (template 100001).
#include "Classes/ui/boxes/CCmessagebox_base.h"

class CMessagebox : public CCmessagebox_base {
 public:
  static constexpr int kTemplateId = 100001;

  CMessagebox() : CCmessagebox_base(kTemplateId) {}
  // Creates, initialises and shows a box; null when it cannot be initialised.
  static CMessagebox* MessageBox(int owner, const char* title, const char* text, int style, engine::Node* parent,
                                 int base_id);
  const char* typeName() const override { return "CMessagebox"; }
};
