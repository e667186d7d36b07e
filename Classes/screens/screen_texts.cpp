/*
 * Turns string ids, numbers and stage data into display texts, and decides whether an action may
 * go ahead. Formatted texts go through one helper that measures first and then writes, so their
 * length is not bound to a fixed buffer, while the placeholder filling uses fixed buffers. The
 * gates read the player document and the custom table, and they show their message only when they
 * refuse, so a caller just stops on false.
 */
#include "Classes/screens/screen_texts.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "message_queue/singleton.h"
#include "message_queue/text_helpers.h"
#include "message_queue/time_helpers.h"

namespace screens {

namespace {

constexpr int kTextLevelTooLow = 32801;

global_config_t& config() { return *singleton_t<global_config_t>::instance(); }
player_doc& doc() { return *singleton_t<player_doc>::instance(); }

// The first pass only measures, and it runs on a copy because reading a va_list uses it up and the
// second pass needs it intact. An empty result and a formatting error both give "".
std::string vformat(const char* format, va_list args) {
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, again);
  va_end(again);
  if (n <= 0) return std::string();
  std::vector<char> out(std::size_t(n) + 1);
  std::vsnprintf(out.data(), out.size(), format, args);
  return std::string(out.data(), std::size_t(n));
}

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string out = vformat(fmt, args);
  va_end(args);
  return out;
}

}  // namespace

const char* str(int id) {
  const char* text = config().get_string(unsigned(id));
  return text ? text : "";
}

// The passes run in sequence, so a "#p1#" inside p0 is filled as well. If the first replacement
// reports a failure the result is empty; if the second does, the text with only "#p0#" filled is
// returned.
std::string fill(const char* text, const std::string& p0, const std::string& p1) {
  char first[kFillLimit + 1], second[kFillLimit + 1];
  if (replace_string(first, sizeof first, text ? text : "", "#p0#", p0.c_str()) != 0) return std::string();
  if (replace_string(second, sizeof second, first, "#p1#", p1.c_str()) != 0) return first;
  return second;
}

std::string fill(int text_id, const std::string& p0, const std::string& p1) { return fill(str(text_id), p0, p1); }

std::string font(unsigned colour, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string inner = vformat(fmt, args);
  va_end(args);
  // The mask drops anything above the 24 colour bits, so the tag has exactly six hex digits:
  // 0xFF00FF00 becomes #00FF00.
  return format("<font color=\"#%06X\">%s</font>", colour & 0xFFFFFFu, inner.c_str());
}

std::size_t utf8_len(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string utf8_cut(const std::string& text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  // text[end] is the first byte left out; while it is a continuation byte the cut would split a
  // character, so it moves back. "aé" takes 3 bytes, and a limit of 2 steps back from the second
  // byte of "é" and leaves "a".
  std::size_t end = max_bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string coin_text(unsigned long long coin) { return format("%llu", coin); }

std::string stage_name(int map_id) {
  const map_item* stage = config().get_map_item(unsigned(map_id));
  if (!stage) return std::string();
  const char* name = str(stage->name);
  return stage->sub > 0 ? format("%s(%d)", name, int(stage->sub)) : std::string(name);
}

std::string countdown(int seconds, bool short_form) {
  char out[32] = {};
  format_second(seconds, out, sizeof out, short_form ? 1 : 0);
  return out;
}

bool level_gate(int level) {
  if (debug0() || doc().quick.m_level >= level) return true;
  doc().show_float_message(kTextLevelTooLow);
  return false;
}

bool vip_gate(int vip, int text_id) {
  if (doc().data.own.kernel.vip_level >= vip) return true;
  doc().show_float_message(text_id);
  return false;
}

// bit is a mask value and not a position: 4 tests the third bit.
bool funf(int bit, int text_id) {
  if (!(config().custom.funf & bit)) return true;
  doc().show_float_message(text_id);
  return false;
}

// True means that at least one cell is free, the opposite of what the name suggests, so that it
// reads like the other gates.
bool bag_full(int text_id) {
  if (doc().get_used_cell() < doc().get_bag_cell()) return true;
  doc().show_float_message(text_id);
  return false;
}

bool debug0() { return config().custom.debug0 != 0; }

// Bit 37 is bit 5 of word 1. With two words the valid range is 0 to 63, and a null mask counts as
// all bits clear.
bool bit_of(const unsigned* words, std::size_t count, long n) {
  if (!words || n < 0 || std::size_t(n) >= count * 32) return false;
  return (words[std::size_t(n) / 32] >> (std::size_t(n) % 32)) & 1u;
}

}  // namespace screens
