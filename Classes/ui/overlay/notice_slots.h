#pragma once
// The marquee's five notice slots: which slot a new notice takes, which
// notice scrolls next, and how long a notice lives by its priority. Times are
// whole seconds of the frame clock.
#include <cstddef>
#include <string>

class notice_slots {
 public:
  static constexpr int kSlots = 5;
  static constexpr std::size_t kTextBytes = 1024;
  static constexpr int kHighestPriority = 15;
  // Priorities from this one up live ten times longer.
  static constexpr int kLongLivedPriority = 12;
  static constexpr int kShortLife = 60;
  static constexpr int kLongLife = 600;

  struct slot {
    int sequence = 0;  // 0: empty
    int priority = 0;
    int expiry = 0;
    char text[kTextBytes] = {};
  };

  // Stores the notice (a longer text is cut at a character boundary) and
  // returns the slot it took: the first empty or expired slot; else the one
  // of the lowest priority not above the new one, the oldest among equals;
  // else slot 0.
  int add(const char* text, int priority, int now);
  // The live notice to scroll next: the highest priority, the oldest among
  // equals; -1 when none is live.
  int pick(int now) const;
  // Empties the slot and returns its text.
  std::string take(int index);
  const slot& at(int index) const { return slots_[index]; }

 private:
  slot slots_[kSlots];
  int sequence_ = 0;
};
