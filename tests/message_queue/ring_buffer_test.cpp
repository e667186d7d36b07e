/*
 * Tests a ring of length-prefixed records from one thread, often by setting the read and write
 * positions to an edge case and comparing the outcome as text. A record takes 4 bytes of length
 * plus its payload; the reader stands at head, the writer at tail, and equal positions mean empty.
 * When a record does not fit before the end, the writer leaves a zero marker if there is room for
 * one and goes on at 0, provided that the new tail stays below the head. Later tests cover damage,
 * the header's counters, the text dump and attaching memory.
 */
#include "message_queue/ring_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/message_queue/time_zone_fixture.h"

namespace {

// The system's inner ring: 1024 bytes, so 896 bytes of records.
struct Ring {
  // The queue points into this same object's memory, so a Ring must not be copied or moved.
  Ring() { queue.reset(memory, sizeof(memory), CCircleQueue::kRecordMode); }
  // A 16-byte payload whose bytes all carry the record's number.
  static std::string payload(int number, unsigned size = 16) { return std::string(size, char('A' + number % 50)); }
  int put(int number, unsigned size = 16) {
    std::string p = payload(number, size);
    return queue.append(p.data(), unsigned(p.size()));
  }
  // Reads and removes the front record; "" when there is none.
  std::string take() {
    // get returns a pointer into the ring, so the bytes are copied before pop gives the space back
    // to the writer.
    unsigned n = 0;
    char* p = queue.get(n);
    if (!p) return "";
    std::string record(p, n);
    queue.pop();
    return record;
  }
  // Ends with a refused put, which itself raises the ring's full count by one.
  int fill() {
    int accepted = 0;
    while (put(accepted) == QUEUE_OK) ++accepted;
    return accepted;
  }
  std::string bounds() const {
    unsigned h = 0, t = 0;
    queue.get_boundary(h, t);
    return "h" + std::to_string(h) + " t" + std::to_string(t);
  }
  uint32_t word_at(unsigned offset) const {
    uint32_t w;
    std::memcpy(&w, queue.get_codebuffer() + offset, 4);
    return w;
  }

  alignas(8) char memory[1024];
  CCircleQueue queue;
};

TEST(CircleQueue, EdgeCases) {
  // run puts what happened into one string. In it 0 stands for QUEUE_OK, 2 for QUEUE_FULL and 5
  // for QUEUE_NO_QUEUE, and h and t are the two positions.
  struct Case {
    const char* what;
    std::function<std::string()> run;
    std::string expected;
  };
  const Case cases[] = {
      {"a 1024-byte ring takes 44 records of 16 bytes and refuses the 45th",
       [] {
         // 44 * 20 = 880 leaves 16 bytes for a record of 20, and the head at 0 bars a wrap. The
         // full count is 2 because fill's last put was refused too.
         Ring r;
         int accepted = r.fill();
         return std::to_string(accepted) + " then " + std::to_string(r.put(45)) + ", full count " +
                std::to_string(r.queue.get_long(8)) + ", " + r.bounds();
       },
       "44 then 2, full count 2, h0 t880"},
      {"after 10 removals the next record wraps behind a marker at 880, order kept",
       [] {
         Ring r;
         r.fill();
         for (int i = 0; i < 10; ++i) r.take();
         // Non-zero bytes first, so that the zero read back must come from put. With the head at
         // 200, 880 + 20 > 896 makes the record wrap, and the new tail of 20 stays below the head.
         std::memset(r.queue.get_codebuffer() + 880, 0x7F, 4);
         int rc = r.put(44);
         std::string seen;
         for (int i = 10; i <= 44; ++i) seen += r.take() == Ring::payload(i) ? "" : "!" + std::to_string(i);
         return std::to_string(rc) + " marker " + std::to_string(r.word_at(880)) + " " +
                (seen.empty() ? "in order" : seen) + " " + r.bounds();
       },
       "0 marker 0 in order h20 t20"},
      {"a wrapped ring reports its true free size",
       [] {
         // Head 200 and tail 20 leave 200 - 20 = 180 bytes free; the 716 used include the 16
         // skipped after 880.
         Ring r;
         r.fill();
         for (int i = 0; i < 10; ++i) r.take();
         r.put(44);
         return r.bounds() + " free " + std::to_string(r.queue.get_freesize()) + " used " +
                std::to_string(r.queue.get_codesize());
       },
       "h200 t20 free 180 used 716"},
      {"with 4 bytes left at the tail a marker still fits",
       [] {
         Ring r;
         r.queue.set_boundary(892, 892);
         std::memset(r.queue.get_codebuffer() + 892, 0x7F, 4);
         r.put(1);
         return r.bounds() + " marker " + std::to_string(r.word_at(892)) + " " +
                (r.take() == Ring::payload(1) ? "read" : "lost");
       },
       "h892 t20 marker 0 read"},
      {"with fewer than 4 bytes left there is no marker and the reader looks at 0",
       [] {
         Ring r;
         // Two bytes are left, and a 4-byte marker would run past the ring's end, so the reader
         // has to take the short rest itself as a wrap.
         r.queue.set_boundary(894, 894);
         std::memset(r.queue.get_codebuffer() + 894, 0x7F, 2);
         r.put(1);
         const unsigned char* end = reinterpret_cast<unsigned char*>(r.queue.get_codebuffer()) + 894;
         std::string untouched = end[0] == 0x7F && end[1] == 0x7F ? "untouched" : "written";
         std::string got = r.take() == Ring::payload(1) ? "read" : "lost";
         return untouched + " " + got + " " + r.bounds() + (r.queue.empty() ? " empty" : "");
       },
       "untouched read h20 t20 empty"},
      {"a record ending exactly at the end, then the next one from a tail at the end",
       [] {
         Ring r;
         r.queue.set_boundary(876, 876);
         r.put(1);  // 876 + 20 = 896
         std::string first = r.bounds();
         r.put(2);  // no room for even a length word: written at 0
         std::string second = r.bounds();
         std::string order = r.take() == Ring::payload(1) && r.take() == Ring::payload(2) ? "in order" : "wrong";
         return first + ", " + second + ", " + order;
       },
       "h876 t896, h876 t20, in order"},
      {"the largest record fills the empty ring; one byte more is refused",
       [] {
         Ring r;
         std::string big(892, 'b');
         int too_big = r.queue.append(big.data(), 893);
         int fits = r.queue.append(big.data(), 892);
         std::string one = "x";
         int more = r.queue.append(one.data(), 1);
         return std::to_string(too_big) + " " + std::to_string(fits) + " " + std::to_string(more) + " " + r.bounds() +
                (r.queue.full() ? " full" : "");
       },
       "2 0 2 h0 t896 full"},
      {"a wrapped tail stops one byte before the head",
       [] {
         Ring r;
         // A wrapped tail equal to the head would read as an empty ring, hence the byte given up.
         r.queue.set_boundary(100, 100);
         r.put(1, 700);  // 100 .. 804
         r.take();       // head 804
         r.put(2, 100);  // 804 + 104 passes the end: marker at 804, record 0 .. 104
         int exact = r.put(3, 696);  // 104 + 700 = 804 would meet the head
         int below = r.put(4, 695);  // 104 + 699 = 803 leaves one byte
         return std::to_string(exact) + " " + std::to_string(below) + " " + r.bounds() + " free " +
                std::to_string(r.queue.get_freesize());
       },
       "2 0 h804 t803 free 1"},
      {"a record over half the ring waits for the positions to move, even in an empty ring",
       [] {
         Ring r;
         r.queue.set_boundary(448, 448);  // empty, positions in the middle
         // For 500 bytes an empty ring refuses while its positions lie between 393 and 504: 392 +
         // 504 = 896 just fits, and a wrap needs a head of at least 505.
         int refused = r.put(1, 500);     // 448 + 504 > 896 and 504 is not below the head
         r.queue.set_boundary(0, 0);
         return std::to_string(refused) + " " + std::to_string(r.put(1, 500));
       },
       "2 0"},
      {"bad arguments and a detached ring",
       [] {
         Ring r;
         CCircleQueue none;
         // n starts at 5 to show that get clears it. The digits are the return codes in call
         // order: 1 for a zero length and for null, 5 from the detached ring's append and copying
         // pop, 0 from its plain pop.
         unsigned n = 5, cap = 8;
         char buf[8];
         return std::to_string(r.queue.append("x", 0)) + std::to_string(r.queue.append(nullptr, 3)) +
                std::to_string(none.append("x", 1)) + std::to_string(none.pop(buf, cap)) +
                std::to_string(none.pop()) + (none.get(n) == nullptr && n == 0 ? " null" : " ?") +
                (none.empty() ? " empty" : "") + " free " + std::to_string(none.get_freesize());
       },
       "11550 null empty free 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

TEST(CircleQueue, HeadEqualsTailIsEmptyInEveryPosition) {
  Ring r;
  const unsigned c = r.queue.capacity();
  ASSERT_EQ(c, 896u);
  for (unsigned p = 0; p <= c; ++p) {
    r.queue.set_boundary(p, p);
    unsigned n = 1;
    ASSERT_TRUE(r.queue.empty()) << p;
    ASSERT_EQ(r.queue.get(n), nullptr) << p;
    ASSERT_EQ(r.queue.get_freesize(), c) << p;
    // From here, fill to the refusal: a full ring never has head = tail, and
    // every record comes back.
    int accepted = r.fill();
    unsigned h = 0, t = 0;
    r.queue.get_boundary(h, t);
    ASSERT_NE(h, t) << p;
    // A loose bound: from 448, for instance, 22 records fit before the end and 22 more in front of
    // the head.
    ASSERT_GE(accepted, 22) << p;
    for (int i = 0; i < accepted; ++i) ASSERT_EQ(r.take(), Ring::payload(i)) << p << " record " << i;
    ASSERT_TRUE(r.queue.empty()) << p;
  }
}

TEST(CircleQueue, CopyingPopCutsALongRecordAndStillRemovesIt) {
  Ring r;
  r.put(1, 300);
  r.put(2, 16);
  char buf[256];
  // capacity is the buffer's size on the way in and the number of bytes copied on the way out, so
  // it has to be set again before the next call.
  unsigned capacity = sizeof(buf);
  EXPECT_EQ(r.queue.pop(buf, capacity), QUEUE_TRUNCATED);
  EXPECT_EQ(capacity, 256u);
  EXPECT_EQ(std::string(buf, 256), Ring::payload(1, 256));
  capacity = sizeof(buf);
  EXPECT_EQ(r.queue.pop(buf, capacity), QUEUE_OK);
  EXPECT_EQ(capacity, 16u);
  EXPECT_EQ(r.queue.pop(buf, capacity), QUEUE_EMPTY);
}

// Damage comes from a length word that cannot start a record. The reader skips
// to the tail on its own side and leaves every word the writer owns alone.
TEST(CircleQueue, ADamagedRingResynchronisesOnTheReadersSideOnly) {
  struct Case {
    const char* what;
    uint32_t bad_length;
  } const cases[] = {{"a zero length at the head", 0}, {"a length past the tail", 200}, {"a huge length", 0xFFFFFFF0u}};
  for (const auto& c : cases) {
    Ring r;
    r.put(1);
    r.put(2);
    // Offset 0 is the first record's length word. Past a wrong length no later record can be
    // located, so the intact second one is given up too and the head jumps to 2 * 20 = 40.
    std::memcpy(r.queue.get_codebuffer(), &c.bad_length, 4);
    const long write_count = r.queue.get_long(7);
    const long write_bytes = r.queue.get_long(12);
    unsigned n = 9;
    EXPECT_EQ(r.queue.get(n), nullptr) << c.what;
    EXPECT_EQ(r.bounds(), "h40 t40") << c.what;
    // The writer may be running in another thread, so a reader that corrected these words would
    // race with it.
    EXPECT_EQ(r.queue.get_long(7), write_count) << c.what;
    EXPECT_EQ(r.queue.get_long(12), write_bytes) << c.what;
    EXPECT_EQ(r.queue.damage_count(), 1u) << c.what;
    // The ring goes on from there.
    EXPECT_EQ(r.put(3), QUEUE_OK) << c.what;
    EXPECT_EQ(r.take(), Ring::payload(3)) << c.what;
  }
}

TEST(CircleQueue, AMarkerWhereNoWrapHappenedIsDamage) {
  // A zero length means a wrap only while the tail is below the head; here the head is 20 and the
  // tail 40.
  Ring r;
  r.put(1);
  r.put(2);
  r.take();
  std::memset(r.queue.get_codebuffer() + 20, 0, 4);  // a marker in front of a tail that never wrapped
  EXPECT_EQ(r.take(), "");
  EXPECT_EQ(r.queue.damage_count(), 1u);
  EXPECT_TRUE(r.queue.empty());
}

TEST(CircleQueue, HeaderWords) {
  Ring r;
  EXPECT_EQ(r.queue.get_long(0), 1024);
  EXPECT_EQ(r.queue.get_long(1), 128);
  EXPECT_EQ(r.queue.get_long(2), 0x01000000);
  EXPECT_EQ(r.queue.get_long(3), 1);
  EXPECT_GT(r.queue.get_long(13), 1600000000) << "create time";
  // Words run from 0 to 17, and an index outside them gives -1. Those 18 words end at byte 72,
  // which leaves 56 reserved bytes up to the header's end at 128.
  EXPECT_EQ(r.queue.get_long(18), -1);
  EXPECT_EQ(r.queue.get_long(-1), -1);
  const unsigned char* reserved = reinterpret_cast<unsigned char*>(r.memory) + 72;
  for (int i = 0; i < 56; ++i) ASSERT_EQ(reserved[i], 0xFF) << i;
}

// Each side counts every record and stores its statistics into the header in
// batches: at the turn of a second, after 32 records, when the writer is
// refused and when the reader has read everything written.
class RingStatistics : public testing_support::PinnedTimeZone {
 protected:
  // read count, write count, full count, read bytes low, write bytes low, last read, last write,
  // max cached, max package
  std::string words(const Ring& r) const {
    std::string out;
    for (int word : {6, 7, 8, 10, 12, 14, 15, 16, 17}) {
      long v = r.queue.get_long(word);
      out += (word == 14 || word == 15 ? std::to_string(v - kStart) : std::to_string(v)) + " ";
    }
    out.pop_back();
    return out;
  }
  static constexpr time_t kStart = 1700000000;
};

TEST_F(RingStatistics, ReachTheHeaderInBatches) {
  // The clock is pinned before the first record, since a second turning in mid-batch would publish
  // counts early.
  stand_clock_at(kStart);
  Ring r;
  r.put(1, 100);
  r.put(2, 30);
  r.take();
  // The first record of each side opens a new second and goes out at once.
  EXPECT_EQ(words(r), "1 1 0 100 100 0 0 100 100");
  // The reader has now taken both records and publishes 100 + 30 bytes, while the writer still
  // holds its second record back. The header can therefore show more reads than writes.
  r.take();
  EXPECT_EQ(words(r), "2 1 0 130 100 0 0 100 100") << "a reader that has read everything publishes";
  for (int i = 0; i < 30; ++i) r.put(3, 1);
  EXPECT_EQ(words(r), "2 1 0 130 100 0 0 100 100") << "31 records behind";
  // The 30-byte record and the 30 small ones are still unpublished. This one makes 32, so the
  // count goes from 1 to 33 and the bytes to 100 + 30 + 31 = 161.
  r.put(3, 1);
  EXPECT_EQ(words(r), "2 33 0 130 161 0 0 161 100") << "the 32nd since the last batch";
  stand_clock_at(kStart + 5);
  r.put(4, 2);
  EXPECT_EQ(words(r), "2 34 0 130 163 0 5 163 100") << "a new second";
  long accepted = 34;
  while (r.put(6) == QUEUE_OK) ++accepted;
  EXPECT_EQ(r.queue.get_long(8), 1) << "a refusal publishes the writer's counts";
  EXPECT_EQ(r.queue.get_long(7), accepted) << "every record counted";
  for (int i = 0; i < 3; ++i) r.take();
  EXPECT_EQ(r.queue.get_long(14), kStart + 5) << "last read in the new second";
}

TEST(CircleQueue, ByteCountsCarryIntoTheHighWord) {
  Ring r;
  // 0xFFFFFFF0 + 32 = 0x100000010, so the high word becomes 1 and the low word 0x10.
  uint32_t near_full = 0xFFFFFFF0u;
  std::memcpy(r.memory + 48, &near_full, 4);  // write bytes low
  std::memcpy(r.memory + 40, &near_full, 4);  // read bytes low
  r.queue.set_boundary(0, 0);                  // set-up: both sides read the header again
  r.put(1, 32);
  r.take();
  EXPECT_EQ(r.queue.get_long(11), 1);
  EXPECT_EQ(r.queue.get_long(12), 0x10);
  EXPECT_EQ(r.queue.get_long(9), 1);
  EXPECT_EQ(r.queue.get_long(10), 0x10);
}

TEST(CircleQueue, TextDump) {
  Ring r;
  CCircleQueue none;
  char small[100];
  char big[1024];
  EXPECT_EQ(r.queue.get_queue_descript(big, 63), 0);
  r.queue.get_queue_descript(small, sizeof(small));
  EXPECT_STREQ(small, "buffer not enough! please use buffer len 1024");
  none.get_queue_descript(big, sizeof(big));
  EXPECT_STREQ(big, "=== queue not init  ===\n");

  r.put(1, 100);
  r.queue.get_queue_descript(big, sizeof(big));
  char expected[1024];
  // The address and the two times differ from run to run, so they are taken from the ring itself.
  // The version is printed in hexadecimal, and the 100-byte payload puts the tail at 104.
  std::snprintf(expected, sizeof(expected),
                "=== queue info ===\n"
                "address         %p,\tlength          1024,\tversion         1000000,\tsystem reverse  128\n"
                "flag            1,\thead            0,\ttail            104,\tread count      0\n"
                "write count     1,\tread bytes h    0,\tread bytes l    0,\twrite bytes h   0,\twrite bytes l   100\n"
                "last read       0,\tlast write      %lu,\tfull count      0,\tcreate time     %lu,\tmax cached      "
                "100,\tmax package     100\n"
                "===    end     ===",
                static_cast<void*>(r.memory), r.queue.get_long(15), r.queue.get_long(13));
  EXPECT_STREQ(big, expected);
}

TEST(CircleQueue, ResetRefusesBlocksItCannotUse) {
  alignas(8) char block[256];
  CCircleQueue q;
  // reset returns the block attached before, or null if there was none, so that its owner can
  // release it. A refused block still detaches the old one.
  EXPECT_EQ(q.reset(block, sizeof(block), 1), nullptr);
  EXPECT_TRUE(q.attached());
  EXPECT_EQ(q.reset(block + 1, 200, 1), block) << "misaligned";
  EXPECT_FALSE(q.attached());
  EXPECT_EQ(q.append("x", 1), QUEUE_NO_QUEUE);
  EXPECT_EQ(q.reset(block, CCircleQueue::kMinimumLength - 1, 1), nullptr) << "too small";
  EXPECT_FALSE(q.attached());
  // The smallest block has room for one record of a single byte, which takes 5 bytes, but not for
  // two.
  EXPECT_EQ(q.reset(block, CCircleQueue::kMinimumLength, 1), nullptr);
  EXPECT_EQ(q.append("x", 1), QUEUE_OK);
  EXPECT_EQ(q.append("y", 1), QUEUE_FULL);
}

TEST(CircleQueue, WithoutRecordModeNothingIsWrittenOrRead) {
  alignas(8) char block[256];
  CCircleQueue q;
  q.reset(block, sizeof(block), 0);
  unsigned n = 0;
  EXPECT_EQ(q.append("x", 1), QUEUE_BAD_ARGUMENT);
  EXPECT_EQ(q.get(n), nullptr);
  EXPECT_EQ(q.pop(), QUEUE_BAD_ARGUMENT);
}

TEST(CircleQueue, ForceFreeBufferReleasesAHeapBlock) {
  CCircleQueue q;
  // The other tests lend the queue memory that it must not free; a block from new[] is released
  // through this explicit call.
  q.reset(new char[512], 512, 1);
  q.force_freebuffer();  // LeakSanitizer would report the block otherwise
  EXPECT_FALSE(q.attached());
}

}  // namespace
