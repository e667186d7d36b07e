#pragma once
// Colours of labels, sprites and colour layers: red, green, blue (and opacity) bytes.

namespace engine {

struct Color3B {
  unsigned char r = 0, g = 0, b = 0;
  constexpr Color3B() = default;
  constexpr Color3B(unsigned char r_, unsigned char g_, unsigned char b_) : r(r_), g(g_), b(b_) {}
  constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }
};

inline constexpr Color3B kWhite{255, 255, 255};

// A colour with its opacity, as colour layers take it.
struct Color4B {
  unsigned char r = 0, g = 0, b = 0, a = 0;
  constexpr Color4B() = default;
  constexpr Color4B(unsigned char r_, unsigned char g_, unsigned char b_, unsigned char a_)
      : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// A colour with float components from 0 to 1, as draw nodes take it.
struct Color4F {
  float r = 0, g = 0, b = 0, a = 0;
  constexpr Color4F() = default;
  constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

}  // namespace engine
