// One writer thread and one reader thread on one ring, the way the rendering
// thread and a worker share one: each side has its own queue object over the
// same block. Every record carries its sequence number and a checksum, so a
// record seen before its bytes were written, or space reused before it was
// read, shows up as a wrong checksum or a gap. Under ThreadSanitizer this also
// proves the release and acquire ordering on head and tail.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "message_queue/message_queue.h"

namespace {

constexpr unsigned kRecordHead = 8;  // sequence number, checksum

// A word-wise checksum: cheap enough for a million records under the sanitizers.
uint32_t checksum(const unsigned char* bytes, unsigned n) {
  uint32_t sum = n;
  unsigned i = 0;
  for (; i + 4 <= n; i += 4) {
    uint32_t w;
    std::memcpy(&w, bytes + i, 4);
    sum = ((sum << 5) | (sum >> 27)) ^ w;
  }
  for (; i < n; ++i) sum = ((sum << 5) | (sum >> 27)) ^ bytes[i];
  return sum;
}

// Fills a record of the given size for a sequence number.
void build(std::vector<unsigned char>& record, uint32_t seq, unsigned size) {
  record.resize(size);
  for (unsigned i = kRecordHead; i < size; i += 4) {
    uint32_t w = seq * 2654435761u + i;
    std::memcpy(record.data() + i, &w, size - i < 4 ? size - i : 4);
  }
  uint32_t sum = checksum(record.data() + kRecordHead, size - kRecordHead);
  std::memcpy(record.data(), &seq, 4);
  std::memcpy(record.data() + 4, &sum, 4);
}

// Empty when the record is the expected one, else what is wrong.
std::string check(const char* data, unsigned n, uint32_t expected_seq) {
  if (n < kRecordHead) return "short record";
  uint32_t seq, sum;
  std::memcpy(&seq, data, 4);
  std::memcpy(&sum, data + 4, 4);
  if (seq != expected_seq) return "sequence " + std::to_string(seq) + " for " + std::to_string(expected_seq);
  if (sum != checksum(reinterpret_cast<const unsigned char*>(data) + kRecordHead, n - kRecordHead)) {
    return "checksum of " + std::to_string(seq);
  }
  return "";
}

struct Stress {
  const char* what;
  unsigned ring_size;
  unsigned max_payload;
  uint32_t records;
};

void PrintTo(const Stress& s, std::ostream* os) { *os << s.what; }

class RingStress : public ::testing::TestWithParam<Stress> {};

TEST_P(RingStress, EveryRecordArrivesWholeAndInOrder) {
  const Stress& s = GetParam();
  std::vector<char> block(s.ring_size + 8);
  char* memory = block.data() + (8 - reinterpret_cast<uintptr_t>(block.data()) % 8) % 8;
  CMessageQueue writer_side, reader_side;
  ASSERT_EQ(writer_side.Install(CMessageQueue::SERVER, memory, s.ring_size), 0);
  ASSERT_EQ(reader_side.Install(CMessageQueue::INPUT, memory, s.ring_size), 0);

  std::atomic<bool> reader_stopped{false};
  std::thread producer([&] {
    std::mt19937 sizes(12345);
    std::uniform_int_distribution<unsigned> size(kRecordHead, kRecordHead + s.max_payload);
    std::vector<unsigned char> record;
    for (uint32_t seq = 0; seq < s.records; ++seq) {
      build(record, seq, size(sizes));
      int rc;
      while ((rc = writer_side.PostMessageN(CMessageQueue::SERVER, record.data(), unsigned(record.size()))) ==
             QUEUE_FULL) {
        if (reader_stopped.load()) return;
        sched_yield();
      }
      if (rc != QUEUE_OK) return;
    }
  });

  std::vector<char> copy(kRecordHead + s.max_payload);
  std::string failure;
  for (uint32_t seq = 0; seq < s.records && failure.empty();) {
    tagPackage package{nullptr, 0};
    int rc;
    if (seq % 2 == 0) {  // in place, then removed: how the workers read
      rc = reader_side.PeekMessageN(CMessageQueue::INPUT, &package, 0, 0);
      if (rc == QUEUE_OK) {
        failure = check(package.data, package.length, seq);
        reader_side.PeekMessageN(CMessageQueue::INPUT, &package, 0, CMessageQueue::kPeekRemove);
      }
    } else {  // copied out and removed: how the pump reads the inner ring
      package = tagPackage{copy.data(), unsigned(copy.size())};
      rc = reader_side.PeekMessageN(CMessageQueue::INPUT, &package, 0,
                                    CMessageQueue::kPeekRemove | CMessageQueue::kPeekCopy);
      if (rc == QUEUE_OK) failure = check(package.data, package.length, seq);
    }
    if (rc == QUEUE_EMPTY) {
      sched_yield();
      continue;
    }
    if (rc != QUEUE_OK) failure = "code " + std::to_string(rc);
    ++seq;
  }
  reader_stopped.store(true);
  producer.join();
  EXPECT_EQ(failure, "") << s.what;
  CCircleQueue* ring = reader_side.GetQueueAddress(CMessageQueue::INPUT);
  EXPECT_TRUE(ring->empty());
  EXPECT_EQ(ring->damage_count(), 0u);
  EXPECT_EQ(ring->get_long(6), long(s.records)) << "read count: the reader read everything";
  EXPECT_GE(ring->get_long(7), long(s.records) - 31) << "write count: at most one batch behind";
  EXPECT_LE(ring->get_long(7), long(s.records));
}

INSTANTIATE_TEST_SUITE_P(
    Rings, RingStress,
    ::testing::Values(Stress{"a 64 KiB ring, records up to 264 bytes", 65536, 256, 1000000},
                      Stress{"a 256-byte ring that wraps every few records", 256, 48, 300000}),
    [](const ::testing::TestParamInfo<Stress>& info) { return "Ring" + std::to_string(info.param.ring_size); });

}  // namespace
