#pragma once
// Values the application shell records at start-up for every screen.
#include "platform/engine/geometry.h"

struct Utils {
  // The director's window size (the design resolution), read by screens for layout.
  static engine::Size WINSIZE;

  // Out (at least kNameSize bytes) = the name with "_p" or "_d" before its first
  // ".": the pressed and disabled frame names; "" for a name without a dot.
  static constexpr int kNameSize = 128;
  static void get_presspng_name(char* out, const char* name);
  static void get_disablepng_name(char* out, const char* name);
  // p advanced over the UTF-8 sequence that starts at p (never past a NUL).
  static const char* cc_utf8_next_char(const char* p);
  // Level texts (out at least kTextSize bytes) from the string table: 21045 with
  // tier and step (nothing written when per_tier <= 0); 21046 with the quality's
  // name (21067 + quality) or the mark kind's name (21068 + kind) and the level.
  static constexpr int kTextSize = 128;
  static void get_skill_level_str(char* out, int level, int per_tier);
  static void get_equip_level_str(char* out, int quality, int level);
  static void get_equip_mark_level_str(char* out, int kind, int level);
};
