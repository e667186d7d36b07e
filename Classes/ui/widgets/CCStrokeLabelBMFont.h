#pragma once
// A bitmap-font label drawn over an outline copy of itself: the back label in
// "fnt/soul_font_d.fnt" (tag 0) and the front label in the given font (tag 1),
// with the same text, width and alignment.
#include "platform/engine/label_bmfont.h"
#include "platform/engine/node.h"

class CCStrokeLabelBMFont : public engine::Node {
 public:
  static constexpr const char* kBackFont = "fnt/soul_font_d.fnt";

  static CCStrokeLabelBMFont* create(const char* text, const char* font, float width = 0,
                                     engine::TextAlignment alignment = engine::TextAlignment::kLeft);
  using Node::init;
  bool init(const char* text, const char* font, float width, engine::TextAlignment alignment);

  // Both labels.
  void setString(const char* text);
  // The front label only.
  void setColor(const engine::Color3B& color);
  engine::LabelBMFont* getBack() const { return back_; }
  engine::LabelBMFont* getFront() const { return front_; }
  const char* typeName() const override { return "CCStrokeLabelBMFont"; }

 private:
  engine::LabelBMFont* back_ = nullptr;   // a child
  engine::LabelBMFont* front_ = nullptr;  // a child
};
