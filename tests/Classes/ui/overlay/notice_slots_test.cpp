// Which slot a notice takes, which one scrolls next, and how long notices live.
#include "Classes/ui/overlay/notice_slots.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives a fresh notice_slots in each block through add, pick and take, with the time passed in as
// a number, so expiry is tested without waiting. add returns the index of the slot it filled, at
// reads back what that slot holds, pick names the slot to scroll next and take hands over its
// text, after which pick passes it over.
constexpr int kNow = 1000;

TEST(NoticeSlots, ANewNoticeTakesAFreeOrExpiredSlotElseTheLowestOldestNotAboveIt) {
  {
    notice_slots slots;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(i, slots.add("five", 5, kNow));
    // All five were added at the same kNow, so their age is the order of adding, not the clock.
    EXPECT_EQ(0, slots.add("sixth", 5, kNow)) << "the oldest of equals";
    EXPECT_EQ(1, slots.add("seventh", 5, kNow));
    EXPECT_STREQ("sixth", slots.at(0).text);
  }
  {
    notice_slots slots;
    for (int i = 0; i < 5; ++i) slots.add("nine", 9, kNow);
    // A full set does not turn a weaker notice away: 3 replaces one of the nines.
    EXPECT_EQ(0, slots.add("three", 3, kNow)) << "every live notice is above it";
    EXPECT_EQ(3, slots.at(0).priority);
  }
  {
    notice_slots slots;
    slots.add("a", 9, kNow);
    slots.add("b", 4, kNow);
    slots.add("c", 2, kNow);
    slots.add("d", 6, kNow);
    slots.add("e", 2, kNow);
    // The slots hold 9, 4, 2, 6, 2: the two 2s go first, then the 4.
    EXPECT_EQ(2, slots.add("f", 5, kNow)) << "the lowest, oldest first";
    EXPECT_EQ(4, slots.add("g", 5, kNow));
    EXPECT_EQ(1, slots.add("h", 5, kNow));
    EXPECT_EQ(0, slots.add("i", 9, kNow + 61)) << "an expired slot goes first, whatever it held";
  }
}

TEST(NoticeSlots, PrioritiesOutsideTheRangeCountAsZeroAndTwelveUpLiveTenMinutes) {
  const struct {
    int priority, stored, expiry;
  } rows[] = {{16, 0, kNow + 60}, {-1, 0, kNow + 60}, {0, 0, kNow + 60}, {11, 11, kNow + 60},
              {12, 12, kNow + 600}, {15, 15, kNow + 600}};
  for (const auto& row : rows) {
    notice_slots slots;
    slots.add("x", row.priority, kNow);
    EXPECT_EQ(row.stored, slots.at(0).priority) << row.priority;
    EXPECT_EQ(row.expiry, slots.at(0).expiry) << row.priority;
  }
}

TEST(NoticeSlots, TheHighestLiveNoticeScrollsFirstAndOnlyOnce) {
  notice_slots slots;
  slots.add("low", 1, kNow);
  slots.add("high old", 8, kNow);
  slots.add("high new", 8, kNow);
  // Priority 15 lives 600, so it expires exactly at kNow and already counts as gone.
  slots.add("top but expiring", 15, kNow - 600);
  EXPECT_EQ(1, slots.pick(kNow));
  EXPECT_EQ("high old", slots.take(1));
  EXPECT_EQ(2, slots.pick(kNow));
  EXPECT_EQ("high new", slots.take(2));
  EXPECT_EQ(0, slots.pick(kNow));
  EXPECT_EQ(-1, slots.pick(kNow + 60)) << "expired: never scrolled";
}

TEST(NoticeSlots, ALongNoticeIsCutAtACharacterBoundary) {
  std::string text(1021, 'a');
  text += "\xE4\xB8\xAD\xE6\x96\x87";  // two characters of three bytes: the first ends at byte 1024
  notice_slots slots;
  slots.add(text.c_str(), 1, kNow);
  EXPECT_EQ(std::string(1021, 'a'), slots.at(0).text);
  // Null text is stored as an empty notice and still takes a slot.
  slots.add(nullptr, 1, kNow);
  EXPECT_STREQ("", slots.at(1).text);
}

}  // namespace
