#pragma once
// An edit box, as state only: the text, the font colour, the keyboard's return
// type, the input flag and mode, and whether it shows. There is no keyboard;
// whatever would type into the box calls setText. The box sits on a background
// node (a nine-slice sprite in practice) that it holds as its first child, sized
// and placed to fill the box.
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/node.h"

namespace engine {

class EditBox : public Node {
 public:
  enum class ReturnType { Default = 0, Done, Send, Search, Go };
  enum class InputFlag { Password = 0, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAllCharacters };
  enum class InputMode { Any = 0, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };

  // Null when the background is null.
  static EditBox* create(const Size& size, Node* background);
  using Node::init;
  bool init(const Size& size, Node* background);

  void setText(const char* text) { text_ = text ? text : ""; }
  const char* getText() const { return text_.c_str(); }
  void setFontColor(const Color3B& color) { fontColor_ = color; }
  const Color3B& getFontColor() const { return fontColor_; }
  void setReturnType(ReturnType type) { returnType_ = type; }
  ReturnType getReturnType() const { return returnType_; }
  void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
  InputFlag getInputFlag() const { return inputFlag_; }
  void setInputMode(InputMode mode) { inputMode_ = mode; }
  InputMode getInputMode() const { return inputMode_; }
  Node* getBackground() const { return background_; }

  const char* typeName() const override { return "EditBox"; }
  std::string describe() const override { return text_; }

 private:
  Node* background_ = nullptr;  // a child
  std::string text_;
  Color3B fontColor_ = kWhite;
  ReturnType returnType_ = ReturnType::Default;
  InputFlag inputFlag_ = InputFlag::InitialCapsAllCharacters;
  InputMode inputMode_ = InputMode::SingleLine;
};

}  // namespace engine
