/*
 * Formats frame names and level texts into buffers the caller supplies, and steps through UTF-8
 * text. The level texts are templates from the global string table, filled in two passes: the
 * first writes the template into out with "#p0#" replaced, the second replaces "#p1#" within out
 * itself.
 */
#include "Classes/runtime/Utils.h"

#include <cstdio>
#include <cstring>

#include "Classes/data/global_config.h"
#include "message_queue/singleton.h"
#include "message_queue/text_helpers.h"

engine::Size Utils::WINSIZE;

namespace {

// The first dot decides: "btn.png" with "_p" gives "btn_p.png", but "a.b.png" gives "a_p.b.png".
// Results longer than 127 characters are cut.
void insert_before_dot(char* out, const char* name, const char* suffix) {
  out[0] = '\0';
  const char* dot = name ? std::strchr(name, '.') : nullptr;
  if (!dot) return;
  const int head = int(dot - name);
  std::snprintf(out, Utils::kNameSize, "%.*s%s%s", head, name, suffix, dot);
}

const char* text(unsigned id) { return singleton_t<global_config_t>::instance()->get_string(id); }

// 21046 with "#p0#" = name and "#p1#" = level.
void level_text(char* out, const char* name, int level) {
  char number[16];
  std::snprintf(number, sizeof number, "%d", level);
  replace_string(out, Utils::kTextSize, text(21046), "#p0#", name);
  replace_string(out, Utils::kTextSize, out, "#p1#", number);
}

}  // namespace

void Utils::get_presspng_name(char* out, const char* name) { insert_before_dot(out, name, "_p"); }

void Utils::get_disablepng_name(char* out, const char* name) { insert_before_dot(out, name, "_d"); }

// The length comes from the lead byte alone: 0xE4 gives 3, while a stray continuation byte such as
// 0x80 gives 1. The bytes that follow are checked only for NUL.
const char* Utils::cc_utf8_next_char(const char* p) {
  const unsigned char lead = static_cast<unsigned char>(*p);
  int length = 1;
  if (lead >= 0xFC && lead <= 0xFD) {
    length = 6;
  } else if (lead >= 0xF8) {
    length = lead >= 0xFE ? 1 : 5;
  } else if (lead >= 0xF0) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  // A sequence cut short by the end of the text stops at its NUL.
  const char* next = p + 1;
  while (next < p + length && *next) ++next;
  return next;
}

void Utils::get_skill_level_str(char* out, int level, int per_tier) {
  if (per_tier <= 0) return;
  char tier[16], step[16];
  // Tiers count from 1 and steps from 0: with per_tier 10, level 23 gives tier 3 step 3, and level
  // 20 gives tier 3 step 0.
  std::snprintf(tier, sizeof tier, "%d", level / per_tier + 1);
  std::snprintf(step, sizeof step, "%d", level % per_tier);
  replace_string(out, kTextSize, text(21045), "#p0#", tier);
  replace_string(out, kTextSize, out, "#p1#", step);
}

void Utils::get_equip_level_str(char* out, int quality, int level) { level_text(out, text(21067 + quality), level); }

void Utils::get_equip_mark_level_str(char* out, int kind, int level) { level_text(out, text(21068 + kind), level); }
