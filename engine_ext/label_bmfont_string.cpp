// The bitmap-font label's texts in its two persistent UTF-16 buffers.
#include <algorithm>
#include <cstring>

#include "engine_ext/utf16.h"
#include "platform/engine/label_bmfont.h"

namespace engine {

// Both buffers are replaced together, so the one capacity_ holds for either. The () zero-fills the
// units past the copied text. capacity must not be below capacity_, or the copies would overrun;
// both callers here only ask for more.
void LabelBMFont::resize_string_capacity(std::size_t capacity) {
  auto* current = new unsigned short[capacity]();
  auto* initial = new unsigned short[capacity]();
  if (capacity_ > 0) {
    std::copy(current_, current_ + capacity_, current);
    std::copy(initialBuffer_, initialBuffer_ + capacity_, initial);
  }
  delete[] current_;
  delete[] initialBuffer_;
  current_ = current;
  initialBuffer_ = initial;
  capacity_ = capacity;
}

void LabelBMFont::setString(const char* text, bool update) {
  if (!text) text = "";
  if (update) initial_ = text;
  // Bytes plus one is enough room, as no sequence gives more units than it has bytes: a two-byte
  // letter asks for 3 units and uses 2.
  const std::size_t needed = std::strlen(text) + 1;
  if (needed > capacity_) resize_string_capacity(needed);
  cc_utf8_to_utf16(text, current_, capacity_);
  setString(current_, update);
}

void LabelBMFont::setString(const unsigned short* text, bool update) {
  static const unsigned short kEmpty[1] = {0};
  if (!text) text = kEmpty;
  const std::size_t n = cc_utf16_length(text);
  if (n + 1 > capacity_) resize_string_capacity(n + 1);
  // The UTF-8 overload passes current_ itself, already filled, so there is nothing to copy.
  if (text != current_) std::copy(text, text + n + 1, current_);
  if (update && text != initialBuffer_) std::copy(current_, current_ + n + 1, initialBuffer_);
  createFontChars(update);
}

}  // namespace engine
