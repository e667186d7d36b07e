#pragma once
// Texts and gates the feature screens share: string-table texts with their
// "#p0#"/"#p1#" parts filled, rich-text number fonts, UTF-8 lengths and cuts,
// the coin, stage-name and countdown forms, and the gates that show their
// refusal text and answer false.
#include <cstddef>
#include <string>

namespace screens {

// The text of a string id ("" when the table lacks it).
const char* str(int id);
// The text with "#p0#" and "#p1#" filled, cut to kFillLimit bytes.
constexpr std::size_t kFillLimit = 2047;
std::string fill(const char* text, const std::string& p0, const std::string& p1 = std::string());
std::string fill(int text_id, const std::string& p0, const std::string& p1 = std::string());
// A formatted part in a rich-text font tag of colour 0xRRGGBB.
std::string font(unsigned colour, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The number of UTF-8 characters: the bytes that are not continuation bytes.
std::size_t utf8_len(const std::string& text);
// The longest start of the text of at most max_bytes bytes that ends on a character boundary.
std::string utf8_cut(const std::string& text, std::size_t max_bytes);
// Coin is 64-bit: "%llu".
std::string coin_text(unsigned long long coin);
// A stage's name: "%s(%d)" with its sub number when that is above 0, else the
// name; "" for a stage the map table lacks.
std::string stage_name(int map_id);
// A countdown: "%02d:%02d" (short) or "%02d:%02d:%02d".
std::string countdown(int seconds, bool short_form);

// Gates: true lets the action through; false has shown the refusal.
// The player's level below `level` (and no developer switch): text 32801.
bool level_gate(int level);
// The own VIP level below `vip`: the text.
bool vip_gate(int vip, int text_id);
// The custom table's switch word has `bit` set (the feature is off): the text.
bool funf(int bit, int text_id);
// Every bag cell in use: the text.
bool bag_full(int text_id);
// The developer switch of the custom table (it lifts level gates and tab locks).
bool debug0();

// Bit n of a mask of `count` 32-bit words; false outside the mask.
bool bit_of(const unsigned* words, std::size_t count, long n);
template <std::size_t N>
bool bit_of(const unsigned (&words)[N], long n) {
  return bit_of(words, N, n);
}

}  // namespace screens
