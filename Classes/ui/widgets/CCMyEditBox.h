#pragma once
// A text field: the engine's edit box on a nine-slice background, inside a
// horizontal scroll view that takes no touches. Not a frame and not a UI root.
#include "platform/engine/edit_box.h"
#include "platform/engine/layer.h"

class CCScrollView2;

class CCMyEditBox : public engine::Layer {
 public:
  // Null when the background frame is missing.
  static CCMyEditBox* create(const engine::Size& size, const char* background_frame);
  using Layer::init;
  bool init(const engine::Size& size, const char* background_frame);

  void setText(const char* text) { box_->setText(text); }
  const char* getText() const { return box_->getText(); }
  void setFontColor(const engine::Color3B& color) { box_->setFontColor(color); }
  void setReturnType(engine::EditBox::ReturnType type) { box_->setReturnType(type); }
  void setInputFlag(engine::EditBox::InputFlag flag) { box_->setInputFlag(flag); }
  void setInputMode(engine::EditBox::InputMode mode) { box_->setInputMode(mode); }
  void setVisible(bool visible) override;
  engine::EditBox* getEditBox() const { return box_; }
  CCScrollView2* getScrollView() const { return scroll_; }
  const char* typeName() const override { return "CCMyEditBox"; }

 private:
  CCScrollView2* scroll_ = nullptr;
  engine::EditBox* box_ = nullptr;
};
