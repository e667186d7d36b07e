/*
 * Breaks rich-text runs into lines and gives each piece a rectangle. layout_html takes the runs in
 * order, splits those too wide for the room left, and passes the pieces to Lines, which tracks the
 * pen position and appends them to the output. Fitting and placing use the same measurement, so a
 * piece takes the width by which it was judged.
 */
#include "engine_ext/html_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/text_metric.h"

engine::Size measure_html_run(const std::string& text, const html_font_info& font) {
  engine::Size s = engine::measure_text(text.c_str(), font.family.c_str(), font.size);
  // Added per measured piece, so a run split in three takes 6 extra points in all.
  s.width += 2;
  return s;
}

std::vector<std::size_t> utf8_char_starts(const std::string& text) {
  std::vector<std::size_t> starts;
  std::size_t i = 0;
  while (i < text.size()) {
    starts.push_back(i);
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte sets the expected length: 0xE4 is below 0xF0, so 3 bytes. Stray continuation
    // bytes and leads from 0xF8 up count as 1.
    std::size_t len = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
    std::size_t k = 1;
    while (k < len && i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80) ++k;
    // k is at least 1, so the scan moves on even over a broken sequence.
    i += k;
  }
  return starts;
}

namespace {

// The open line is the part of the output from first_ on.
class Lines {
 public:
  explicit Lines(std::vector<html_element>* out) : out_(out) {}

  float x() const { return x_; }
  bool empty() const { return out_->size() == first_; }

  void place(const html_element& run, std::string text, const engine::Size& size) {
    html_element e = run;
    e.text = std::move(text);
    e.rect = engine::Rect(x_, top_, size.width, size.height);
    out_->push_back(std::move(e));
    x_ += size.width;
    height_ = std::max(height_, size.height);
    used_.width = std::max(used_.width, x_);
  }

  // The line's runs sit on its bottom; the next line starts below it.
  void end() {
    for (std::size_t i = first_; i < out_->size(); ++i) {
      engine::Rect& r = (*out_)[i].rect;
      r.origin.y = top_ + height_ - r.size.height;
    }
    // A line without runs has height 0, so repeated breaks add no blank space.
    top_ += height_;
    used_.height = top_;
    height_ = 0;
    x_ = 0;
    first_ = out_->size();
  }

  engine::Size used() const { return used_; }

 private:
  std::vector<html_element>* out_;
  std::size_t first_ = 0;
  float x_ = 0;
  float top_ = 0;
  float height_ = 0;
  engine::Size used_;
};

// How many of the run's characters fit in room, from the guess of room over
// three quarters of the font size, corrected by measuring the prefix.
std::size_t fitting_chars(const std::string& text, const std::vector<std::size_t>& starts, const html_font_info& font,
                          float room) {
  const std::size_t count = starts.size();
  auto prefix_fits = [&](std::size_t n) {
    const std::size_t bytes = n < count ? starts[n] : text.size();
    return n == 0 || measure_html_run(text.substr(0, bytes), font).width <= room;
  };
  // With font size 16 and room 120 the guess is 120 / 12 = 10 characters. The loops below then
  // shrink or grow it; growth stops short of the whole text, which the caller has already found
  // too wide.
  const float guess = std::floor(room / (font.size * 0.75f));
  std::size_t n = guess > 0 ? std::min(count, std::size_t(guess)) : 0;
  while (n > 0 && !prefix_fits(n)) --n;
  while (n + 1 < count && prefix_fits(n + 1)) ++n;
  return n;
}

}  // namespace

std::vector<html_element> layout_html(const std::vector<html_element>& runs, float width, engine::Size* used) {
  std::vector<html_element> placed;
  Lines lines(&placed);
  for (const html_element& run : runs) {
    if (run.line_break) {
      lines.end();
      continue;
    }
    std::string rest = run.text;
    while (!rest.empty()) {
      const engine::Size whole = measure_html_run(rest, run.font);
      if (width <= 0 || lines.x() + whole.width <= width) {
        lines.place(run, rest, whole);
        break;
      }
      const std::vector<std::size_t> starts = utf8_char_starts(rest);
      std::size_t n = fitting_chars(rest, starts, run.font, width - lines.x());
      if (n == 0) {
        if (!lines.empty()) {
          lines.end();
          continue;
        }
        // Even an empty line is too narrow, so one character is taken anyway; otherwise the loop
        // would not end.
        n = 1;
      }
      const std::size_t bytes = n < starts.size() ? starts[n] : rest.size();
      std::string head = rest.substr(0, bytes);
      const engine::Size size = measure_html_run(head, run.font);
      lines.place(run, std::move(head), size);
      lines.end();
      rest.erase(0, bytes);
    }
  }
  // Closes the last line, whose runs still need aligning and whose height is not yet counted.
  lines.end();
  if (used) *used = lines.used();
  return placed;
}
