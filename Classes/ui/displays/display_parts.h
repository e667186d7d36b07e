#pragma once
// What the figure displays share: sprite frames through the frame registry,
// the movements of the play codes, and the figure's name label.
#include <cstddef>

#include "platform/engine/color.h"

namespace engine {
class LabelTTF;
class Sprite;
}

namespace display_parts {

// Play codes of role and battle figures; 8 marks an explicit play.
enum : int { kIdle = 1, kRun = 2, kLand = 3, kFall = 4, kDie = 5, kFly = 6, kVictory = 7, kExplicit = 8 };

// The movement of a play code, or null for a code without one (victory only
// for battle figures).
const char* play_code_movement(int code, bool battle);
// Whether play_default plays the code again while it is already playing.
inline bool restarts(int code) { return code == kIdle || code == kRun; }

// A sprite of the frame (through the frame registry), or null.
engine::Sprite* frame_sprite(const char* frame);
// The figure's TrueType name label: "fnt/fzcy.ttf" at the size, in the colour,
// with the (47, 5, 5) outline of 0.2.
engine::LabelTTF* name_label(const char* name, float font_size, const engine::Color3B& colour);

// As much of the text as the buffer holds with its NUL (null counts as "").
void copy_text(char* out, std::size_t size, const char* text);
template <std::size_t N>
void copy_text(char (&out)[N], const char* text) {
  copy_text(out, N, text);
}

}  // namespace display_parts
