#pragma once
// The list rows of the level-reward, achievement, soul-store and title screens
// that the first loading from the login scene builds in advance into the layer
// cache, so that those screens find idle rows when they first open. Until the
// screens are built, each row is an empty layer of its template id that only
// counts how many were made.
#include "Classes/ui/templates/CCUILayer.h"

template <int TemplateId>
class precreated_row : public CCUILayer {
 public:
  static constexpr int kTemplate = TemplateId;
  precreated_row() : CCUILayer(TemplateId) { ++made_; }
  // The engine layer alone: the row's template has no widgets to bind yet.
  bool init() override { return engine::Layer::init(); }
  static int made() { return made_; }

 private:
  static inline int made_ = 0;
};

class CClevel_reward_itemUILayer : public precreated_row<383> {
 public:
  const char* typeName() const override { return "CClevel_reward_itemUILayer"; }
};
class CCachievement_itemUILayer : public precreated_row<599> {
 public:
  const char* typeName() const override { return "CCachievement_itemUILayer"; }
};
class CCsoul_store_itemUILayer : public precreated_row<190> {
 public:
  const char* typeName() const override { return "CCsoul_store_itemUILayer"; }
};
class CCchenghao_item1UILayer : public precreated_row<594> {
 public:
  const char* typeName() const override { return "CCchenghao_item1UILayer"; }
};
