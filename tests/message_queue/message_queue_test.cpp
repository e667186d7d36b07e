/*
 * Exercises CMessageQueue as a set of rings numbered 1 to 5, by posting records and peeking at
 * them. Most behaviour sits in one table, where a case runs some calls on fresh rings and sums up
 * the codes and texts in a string to compare. The later tests cover rings that have no memory and
 * the inner ring the queue allocates for itself. Type 0 in a peek is no ring of its own but a
 * search through several.
 */
#include "message_queue/message_queue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A queue set with 1024-byte rings of every type.
struct Queues {
  // Types count from 1 and the memory blocks from 0, hence type - 1.
  Queues() {
    for (int type = 1; type <= 5; ++type) EXPECT_EQ(q.Install(type, memory[type - 1], 1024), 0);
  }
  int post(int type, const std::string& text) { return q.PostMessageN(type, text.data(), unsigned(text.size())); }
  // Peeks by the flags into a 256-byte buffer (copying) or in place: "code:text".
  std::string peek(int type, unsigned flags) {
    // Filled in again for each peek, because length is the buffer's capacity on the way in and the
    // record's length on the way out.
    tagPackage package{buffer, sizeof(buffer)};
    int rc = q.PeekMessageN(type, &package, 0, flags);
    std::string out = std::to_string(rc);
    // Text is added just for these two codes, since after another code the package describes no
    // record. A drained ring therefore gives a bare "3".
    if (rc == QUEUE_OK || rc == QUEUE_TRUNCATED) out += ":" + std::string(package.data, package.length);
    return out;
  }
  long writes(int type) { return q.GetQueueAddress(type)->get_long(7); }

  alignas(8) char memory[5][1024];
  char buffer[256];
  // Declared after memory, so the queue is destroyed before the blocks its rings live in.
  CMessageQueue q;
};

constexpr unsigned kCopyAndRemove = CMessageQueue::kPeekRemove | CMessageQueue::kPeekCopy;

// The codes seen in the expected strings are 0 for success, 3 for an empty ring, 4 for a truncated
// copy and 5 for a closed gate or a type without a ring.
TEST(MessageQueue, PostingAndPeeking) {
  struct Case {
    const char* what;
    std::function<std::string(Queues&)> run;
    std::string expected;
  };
  const std::string long_record(300, 'L');
  const Case cases[] = {
      {"a copying peek of a 16-byte record into 256 bytes",
       [](Queues& s) {
         s.post(1, "sixteen bytes...");
         return s.peek(1, kCopyAndRemove) + " then " + s.peek(1, kCopyAndRemove);
       },
       "0:sixteen bytes... then 3"},
      {"a copying peek of a 300-byte record fills 256 bytes and removes it",
       [&](Queues& s) {
         s.post(1, long_record);
         s.post(1, "next");
         std::string first = s.peek(1, kCopyAndRemove);
         // The result is "4:" and 256 characters, so the size less 2 is the text length. The other
         // 44 bytes are gone with the record: the next peek gets "next".
         return std::to_string(first.size() - 2) + " " + first.substr(0, 2) + " then " + s.peek(1, kCopyAndRemove);
       },
       "256 4: then 0:next"},
      {"an in-place peek leaves the record; flags 1 removes it",
       [](Queues& s) {
         s.post(4, "package");
         return s.peek(4, 0) + " " + s.peek(4, 0) + " " + s.peek(4, CMessageQueue::kPeekRemove) + " " + s.peek(4, 0);
       },
       "0:package 0:package 0:package 3"},
      {"type 4 is closed by ModifyFlag(0, 2) and opened by ModifyFlag(2, 0)",
       [](Queues& s) {
         // The first argument holds bits to set, the second bits to clear. Flags start at 3, so
         // this leaves 1 and closes type 4. The write count of 0 shows that a refused post does
         // not touch the ring.
         s.q.ModifyFlag(0, 2);
         int closed = s.post(4, "x");
         long written = s.writes(4);
         s.q.ModifyFlag(2, 0);
         return std::to_string(closed) + " writes " + std::to_string(written) + ", then " +
                std::to_string(s.post(4, "x")) + " flags " + std::to_string(s.q.flags());
       },
       "5 writes 0, then 0 flags 3"},
      {"type 2 has its own gate; the others have none",
       [](Queues& s) {
         // Clearing both low bits closes types 2 and 4, which gives the two 5s; types 1, 3 and 5
         // still accept.
         s.q.ModifyFlag(0, 3);
         return std::to_string(s.post(2, "x")) + std::to_string(s.post(4, "x")) + std::to_string(s.post(1, "x")) +
                std::to_string(s.post(3, "x")) + std::to_string(s.post(5, "x"));
       },
       "55000"},
      {"ModifyFlag sets after clearing",
       [](Queues& s) {
         // Clearing last would wipe the new bit and give 0 instead of 16.
         s.q.ModifyFlag(0x10, 0xFFFFFFFF);
         return std::to_string(s.q.flags());
       },
       "16"},
      {"a type-0 peek takes the type-2 record before the type-4 one",
       [](Queues& s) {
         // Posted in the opposite order to show that the search goes by ring, not by time of
         // arrival. GetLeastMessageType then names the ring that answered.
         s.post(4, "four");
         s.post(2, "two");
         std::string first = s.peek(0, 0) + " last " + std::to_string(s.q.GetLeastMessageType());
         s.peek(2, CMessageQueue::kPeekRemove);
         return first + ", " + s.peek(0, 0) + " last " + std::to_string(s.q.GetLeastMessageType());
       },
       "0:two last 2, 0:four last 4"},
      {"a type-0 peek takes the inner ring first; all empty answers from type 4",
       [](Queues& s) {
         s.post(2, "two");
         s.post(1, "one");
         std::string first = s.peek(0, kCopyAndRemove) + " last " + std::to_string(s.q.GetLeastMessageType());
         // With rings 1 and 2 drained, the search ends at type 4, whose empty answer is the one
         // returned.
         s.peek(2, kCopyAndRemove);
         return first + ", " + s.peek(0, 0) + " last " + std::to_string(s.q.GetLeastMessageType());
       },
       "0:one last 1, 3 last 4"},
      {"types outside the range",
       [](Queues& s) {
         // A null package gives 1, unlike the 5 for a bad type, so a caller can tell the two
         // mistakes apart.
         tagPackage p{s.buffer, 1};
         return std::to_string(s.post(0, "x")) + std::to_string(s.post(6, "x")) +
                std::to_string(s.q.PeekMessageN(6, &p, 0, 0)) + std::to_string(s.q.PeekMessageN(-1, &p, 0, 0)) +
                std::to_string(s.q.PeekMessageN(1, nullptr, 0, 0)) + " last " +
                std::to_string(s.q.GetLeastMessageType()) + (s.q.GetQueueAddress(6) ? " ring" : " null");
       },
       "55551 last -1 null"},
  };
  for (const Case& c : cases) {
    // New rings for each case, so flags and leftover records do not carry over.
    Queues s;
    EXPECT_EQ(c.run(s), c.expected) << c.what;
  }
}

// Without memory, a copying peek reports that there is no queue, while an in-place peek reports an
// empty one. Callers that poll in place thus see nothing waiting.
TEST(MessageQueue, RingsWithoutMemory) {
  CMessageQueue q;
  char buffer[16];
  tagPackage copy{buffer, sizeof(buffer)};
  tagPackage in_place{nullptr, 0};
  EXPECT_EQ(q.PostMessageN(1, "x", 1), QUEUE_NO_QUEUE);
  EXPECT_EQ(q.PeekMessageN(1, &copy, 0, kCopyAndRemove), QUEUE_NO_QUEUE);
  EXPECT_EQ(q.PeekMessageN(1, &in_place, 0, 0), QUEUE_EMPTY);
  EXPECT_EQ(q.PeekMessageN(0, &in_place, 0, 0), QUEUE_EMPTY);
  EXPECT_EQ(q.GetLeastMessageType(), 4);
  EXPECT_EQ(q.Install(1, buffer, sizeof(buffer)), QUEUE_BAD_ARGUMENT) << "too small for a ring";
  EXPECT_EQ(q.Install(7, buffer, sizeof(buffer)), QUEUE_BAD_ARGUMENT);
}

// Replacing ring 1 must free the old block only if the queue allocated it. The first block here is
// on the stack, where freeing it would be an error.
TEST(MessageQueue, DefaultInnerRingIsOwnedByTheQueue) {
  alignas(8) char caller[512];
  CMessageQueue q;
  q.Install(1, caller, sizeof(caller));
  ASSERT_EQ(q.InstallDefaultInner(2048), 0);  // the caller's block is not freed
  EXPECT_EQ(q.GetQueueAddress(1)->get_long(0), 2048);
  ASSERT_EQ(q.InstallDefaultInner(4096), 0);  // the queue's own 2048 bytes go
  // The size has to be checked before the old block is let go, or a refusal would leave ring 1
  // without memory.
  EXPECT_EQ(q.InstallDefaultInner(8), QUEUE_BAD_ARGUMENT);
  EXPECT_EQ(q.GetQueueAddress(1)->get_long(0), 4096) << "a refused block leaves the ring as it was";
  EXPECT_EQ(q.PostMessageN(1, "x", 1), 0);
  char text[1024];
  EXPECT_GT(q.get_descript(text, sizeof(text), 1), 0);
  // A type without a ring yields length 0.
  EXPECT_EQ(q.get_descript(text, sizeof(text), 9), 0);
}

}  // namespace
