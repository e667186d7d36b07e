/*
 * Splits packed integers and comma-separated text into colour bytes. The integer forms differ only
 * in the shifts they pass to byte_at().
 */
#include "Classes/ui/templates/ui_colors.h"

#include <cstdlib>
#include <vector>

namespace {

// The unsigned cast keeps the sign out of the shift: -16776961 is 0xFF0000FF, which
// int_to_color4b() reads as red 255, alpha 255.
unsigned char byte_at(int32_t v, int shift) { return static_cast<unsigned char>((uint32_t(v) >> shift) & 0xFF); }

}  // namespace

engine::Color4B int_to_color4b(int32_t v) {
  return engine::Color4B(byte_at(v, 24), byte_at(v, 16), byte_at(v, 8), byte_at(v, 0));
}

engine::Color3B int_to_color3b(int32_t v) { return engine::Color3B(byte_at(v, 24), byte_at(v, 16), byte_at(v, 8)); }

engine::Color4B argb_to_color4b(int32_t v) {
  return engine::Color4B(byte_at(v, 16), byte_at(v, 8), byte_at(v, 0), byte_at(v, 24));
}

engine::Color4B str_to_color4b(const char* text) {
  std::vector<unsigned char> parts;
  for (const char* p = text ? text : ""; *p;) {
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    parts.push_back(static_cast<unsigned char>(value));
    if (end == p) ++end;
    while (*end && *end != ',') ++end;
    p = *end == ',' ? end + 1 : end;
  }
  // The last component is alpha; the ones before it fill b, g, r from the right.
  unsigned char rgba[4] = {0, 0, 0, 0};
  const std::size_t n = parts.size() > 4 ? 4 : parts.size();
  // Right-aligns the parts: "10,255" gives 0, 0, 10, 255. Of more than four, the last four count,
  // so "1,2,3,4,5" gives 2, 3, 4, 5.
  for (std::size_t i = 0; i < n; ++i) rgba[4 - n + i] = parts[parts.size() - n + i];
  return engine::Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}
