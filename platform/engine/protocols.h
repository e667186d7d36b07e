#pragma once
// Protocols that nodes take part in, found by a dynamic type test
// (dynamic_cast<RGBAProtocol*>(node)): a colour and an opacity, and a text.
#include "platform/engine/color.h"

namespace engine {

class RGBAProtocol {
 public:
  virtual ~RGBAProtocol() = default;
  virtual void setColor(const Color3B& color) = 0;
  virtual const Color3B& getColor() const = 0;
  virtual void setOpacity(unsigned char opacity) = 0;
  virtual unsigned char getOpacity() const = 0;
};

class LabelProtocol {
 public:
  virtual ~LabelProtocol() = default;
  // A null text counts as "".
  virtual void setString(const char* text) = 0;
  virtual const char* getString() const = 0;
};

// How a sprite's pixels would blend with what is below (GL blend factors by value).
struct BlendFunc {
  unsigned src;
  unsigned dst;
  bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
};
// Premultiplied alpha: GL_ONE, GL_ONE_MINUS_SRC_ALPHA.
inline constexpr BlendFunc kBlendDefault{1, 0x0303};

}  // namespace engine
