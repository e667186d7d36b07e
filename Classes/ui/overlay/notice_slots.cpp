/*
 * Keeps notices in a fixed array, where one rising counter both marks a slot as used and orders
 * equal priorities by age. Expired notices are not swept: pick passes over them and add reuses
 * their slots.
 */
#include "Classes/ui/overlay/notice_slots.h"

#include <cstring>

namespace {

// The length of text cut to at most limit bytes without splitting a UTF-8 character.
std::size_t cut_at_character(const char* text, std::size_t limit) {
  std::size_t n = std::strlen(text);
  if (n <= limit) return n;
  // text[n] is the first byte dropped. While it is a continuation byte the cut moves back, so a
  // three-byte character starting at 1022 is dropped whole, not split at 1023.
  n = limit;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

int notice_slots::add(const char* text, int priority, int now) {
  // An out-of-range priority is not clamped: 16 becomes 0, the lowest.
  if (priority < 0 || priority > kHighestPriority) priority = 0;
  int chosen = -1;
  for (int i = 0; i < kSlots && chosen < 0; ++i) {
    if (slots_[i].sequence == 0 || slots_[i].expiry < now) chosen = i;
  }
  if (chosen < 0) {
    for (int i = 0; i < kSlots; ++i) {
      const slot& s = slots_[i];
      if (s.priority > priority) continue;
      if (chosen < 0 || s.priority < slots_[chosen].priority ||
          (s.priority == slots_[chosen].priority && s.sequence < slots_[chosen].sequence)) {
        chosen = i;
      }
    }
  }
  if (chosen < 0) chosen = 0;
  slot& s = slots_[chosen];
  s.sequence = ++sequence_;
  s.priority = priority;
  // At now = 100, priority 11 expires at 160 and priority 12 at 700.
  s.expiry = now + (priority >= kLongLivedPriority ? kLongLife : kShortLife);
  const char* t = text ? text : "";
  const std::size_t n = cut_at_character(t, kTextBytes - 1);
  std::memcpy(s.text, t, n);
  s.text[n] = '\0';
  return chosen;
}

int notice_slots::pick(int now) const {
  int best = -1;
  for (int i = 0; i < kSlots; ++i) {
    const slot& s = slots_[i];
    if (s.sequence == 0 || s.expiry <= now) continue;
    if (best < 0 || s.priority > slots_[best].priority ||
        (s.priority == slots_[best].priority && s.sequence < slots_[best].sequence)) {
      best = i;
    }
  }
  return best;
}

std::string notice_slots::take(int index) {
  // The index must be a real slot, so pick's -1 has to be filtered out first.
  std::string text = slots_[index].text;
  slots_[index] = slot();
  return text;
}
