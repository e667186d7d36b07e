#pragma once
// A bitmap-font label. Its letters are child sprites, one per UTF-16 unit of the
// text except line feeds, in text order, each tagged with its unit and as large
// as the fixed metric says (text_metric.h: the font file is named, not read).
// The label keeps its text in two UTF-16 buffers of one capacity, the current
// text and the initial text; they grow when a longer text arrives and never
// shrink, and letter sprites are reused, so changing the text allocates only
// when it is longer than any before.
#include <string>
#include <vector>

#include "platform/engine/label_ttf.h"
#include "platform/engine/node.h"
#include "platform/engine/protocols.h"

namespace engine {

class Sprite;

class LabelBMFont : public Node, public RGBAProtocol, public LabelProtocol {
 public:
  // Autoreleased. A width above 0 wraps the lines at that width.
  static LabelBMFont* create(const char* text, const char* fntFile, float width = 0,
                             TextAlignment alignment = TextAlignment::kLeft);
  LabelBMFont() = default;
  ~LabelBMFont() override;
  bool initWithString(const char* text, const char* fntFile, float width, TextAlignment alignment);

  // The text as UTF-8; with update the text is also the initial string and the
  // lines are laid out again.
  virtual void setString(const char* text, bool update);
  // The text as UTF-16 (NUL-ended); with update it is copied into the initial buffer.
  virtual void setString(const unsigned short* text, bool update);
  void setString(const char* text) override { setString(text, true); }
  // The initial string.
  const char* getString() const override { return initial_.c_str(); }
  const unsigned short* getCurrentBuffer() const { return current_; }
  const unsigned short* getInitialBuffer() const { return initialBuffer_; }
  std::size_t getCapacity() const { return capacity_; }

  const std::string& getFntFile() const { return fntFile_; }
  void setWidth(float width);
  float getWidth() const { return width_; }
  void setAlignment(TextAlignment alignment);
  TextAlignment getAlignment() const { return alignment_; }
  // Lines may break inside words (texts without blanks).
  void setLineBreakWithoutSpace(bool on);
  bool isLineBreakWithoutSpace() const { return breakWithoutSpace_; }

  void setColor(const Color3B& color) override;
  const Color3B& getColor() const override { return color_; }
  void setOpacity(unsigned char opacity) override;
  unsigned char getOpacity() const override { return opacity_; }

  const char* typeName() const override { return "LabelBMFont"; }
  std::string describe() const override { return initial_; }

 private:
  // Both buffers to the capacity, their texts kept.
  void resize_string_capacity(std::size_t capacity);
  // Letters for the current buffer, reusing the letter sprites; every letter hidden first.
  void createFontChars(bool layout);
  void updateLabel();

  std::string fntFile_;
  std::string initial_;
  float width_ = 0;
  TextAlignment alignment_ = TextAlignment::kLeft;
  bool breakWithoutSpace_ = false;
  Color3B color_ = kWhite;
  unsigned char opacity_ = 255;
  std::size_t capacity_ = 0;
  unsigned short* current_ = nullptr;
  unsigned short* initialBuffer_ = nullptr;
  std::vector<Sprite*> letters_;  // children, in text order
};

}  // namespace engine
