#pragma once
// The name panel of role creation: the start button and, in the regional
// edition only, the name field. Its buttons reach the role-creation layer.
#include <string>

#include "Classes/ui/templates/CCUILayer.h"

class CCMyEditBox;

class CCstart_layerUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 518;
  enum : int { kTagStart = 1, kTagNameLabel = 10, kTagName = 11 };

  static CCstart_layerUILayer* create();
  CCstart_layerUILayer() : CCUILayer(kTemplateId) {}
  bool init() override;
  void onEnter() override;
  // The typed name (empty without the field).
  std::string name() const;
  CCMyEditBox* name_field() const { return name_field_; }
  const char* typeName() const override { return "CCstart_layerUILayer"; }

 private:
  engine::Node* start_ = nullptr;
  engine::Node* name_label_ = nullptr;
  CCMyEditBox* name_field_ = nullptr;
};
