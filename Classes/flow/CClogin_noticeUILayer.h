#pragma once
// The login notices: a scrolling list of the server's notice texts, one page
// a notice. Its opener fills it (fill) after opening it.
#include <string>
#include <vector>

#include "Classes/ui/templates/CCUILayer.h"

class CCListLayer;

class CClogin_noticeUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 341;
  enum : int { kTagList = 0 };
  // The height of a notice's label box.
  static constexpr float kLabelHeight = 1024;

  static CClogin_noticeUILayer* create();
  CClogin_noticeUILayer() : CCUILayer(kTemplateId) {}
  bool init() override;
  void onEnter() override;
  // Page i shows notice i: a plain layer as tall as the text's view, holding
  // a rich-text label ten points narrower than the list; then the list
  // scrolls to the top.
  void fill(const std::vector<std::string>& notices);
  CCListLayer* list() const { return list_; }
  const char* typeName() const override { return "CClogin_noticeUILayer"; }

 private:
  CCListLayer* list_ = nullptr;
};
