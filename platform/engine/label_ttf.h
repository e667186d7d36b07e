#pragma once
// A TrueType label: a sprite whose image is its text, sized by the engine's
// fixed text metric (text_metric.h). With dimensions the label has that size
// and its lines wrap at its width (a height of 0 grows with the lines); the
// alignments say where the text sits inside it.
#include <string>

#include "platform/engine/protocols.h"
#include "platform/engine/sprite.h"

namespace engine {

enum class TextAlignment { kLeft, kCenter, kRight };
enum class VerticalTextAlignment { kTop, kCenter, kBottom };

class LabelTTF : public Sprite, public LabelProtocol {
 public:
  // Autoreleased.
  static LabelTTF* create(const char* text, const char* fontName, float fontSize);
  static LabelTTF* create(const char* text, const char* fontName, float fontSize, const Size& dimensions,
                          TextAlignment hAlignment, VerticalTextAlignment vAlignment = VerticalTextAlignment::kTop);
  LabelTTF() = default;
  bool initWithString(const char* text, const char* fontName, float fontSize, const Size& dimensions,
                      TextAlignment hAlignment, VerticalTextAlignment vAlignment);

  void setString(const char* text) override;
  const char* getString() const override { return text_.c_str(); }
  void setFontName(const char* name);
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setDimensions(const Size& dimensions);
  const Size& getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextAlignment alignment) { hAlignment_ = alignment; }
  TextAlignment getHorizontalAlignment() const { return hAlignment_; }
  void setVerticalAlignment(VerticalTextAlignment alignment) { vAlignment_ = alignment; }
  VerticalTextAlignment getVerticalAlignment() const { return vAlignment_; }
  // The outline drawn around the letters.
  void enableStroke(const Color3B& color, float size);
  void disableStroke() { strokeEnabled_ = false; }
  bool isStrokeEnabled() const { return strokeEnabled_; }
  const Color3B& getStrokeColor() const { return strokeColor_; }
  float getStrokeSize() const { return strokeSize_; }

  const char* typeName() const override { return "LabelTTF"; }
  std::string describe() const override { return text_; }

 private:
  void relayout();

  std::string text_;
  std::string fontName_;
  float fontSize_ = 0;
  Size dimensions_;
  TextAlignment hAlignment_ = TextAlignment::kLeft;
  VerticalTextAlignment vAlignment_ = VerticalTextAlignment::kTop;
  bool strokeEnabled_ = false;
  Color3B strokeColor_;
  float strokeSize_ = 0;
};

}  // namespace engine
