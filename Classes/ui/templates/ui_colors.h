#pragma once
// Colours as the UI templates write them: 32-bit patterns (read as signed
// decimals, so negative when the top bit is set) and comma-separated texts.
#include <cstdint>

#include "platform/engine/color.h"

// 0xRRGGBBAA.
engine::Color4B int_to_color4b(int32_t v);
// 0xRRGGBBxx.
engine::Color3B int_to_color3b(int32_t v);
// "r,g,b,a" read left to right, the last component being alpha; missing leading
// components are 0, so "255" is black at alpha 255.
engine::Color4B str_to_color4b(const char* text);
// Label colours: 0xAARRGGBB, the opacity in the top byte.
engine::Color4B argb_to_color4b(int32_t v);
