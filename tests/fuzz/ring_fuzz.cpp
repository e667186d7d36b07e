// Random sequences of appends, peeks, removals and repositionings on a small
// ring, checked against a plain FIFO: every accepted record comes back whole
// and in order, a cut copy says so, an empty ring is empty in every sense, and
// an empty ring always takes a record of up to half its data area.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "message_queue/ring_buffer.h"

namespace {

struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool more() const { return at < size; }
  unsigned next(unsigned bound) {  // 0 .. bound - 1
    unsigned v = 0;
    for (int i = 0; i < 2 && at < size; ++i) v = v << 8 | data[at++];
    return bound ? v % bound : 0;
  }
};

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  const unsigned length = CCircleQueue::kMinimumLength + in.next(1024);
  std::vector<uint32_t> words(length / 4 + 1);
  char* memory = reinterpret_cast<char*>(words.data());
  CCircleQueue ring;
  ring.reset(memory, length, CCircleQueue::kRecordMode);
  const unsigned capacity = ring.capacity();
  std::deque<std::string> model;
  uint32_t serial = 0;

  while (in.more()) {
    switch (in.next(5)) {
      case 0:
      case 1: {  // append
        const unsigned n = 1 + in.next(capacity);
        std::string record(n, '\0');
        for (unsigned i = 0; i < n; ++i) record[i] = char(serial * 31 + i);
        ++serial;
        const bool was_empty = model.empty();
        int rc = ring.append(record.data(), n);
        check(rc == QUEUE_OK || rc == QUEUE_FULL);
        if (rc == QUEUE_OK) model.push_back(record);
        if (was_empty && n + CCircleQueue::kLengthWordSize <= capacity / 2) check(rc == QUEUE_OK);
        break;
      }
      case 2: {  // peek in place, then remove
        unsigned n = 0;
        const char* p = ring.get(n);
        check((p == nullptr) == model.empty());
        if (p) {
          check(std::string(p, n) == model.front());
          model.pop_front();
        }
        check(ring.pop() == QUEUE_OK);
        break;
      }
      case 3: {  // copy out with a buffer of any size
        unsigned cap = in.next(capacity + 8);
        std::vector<char> buffer(cap + 1);
        int rc = ring.pop(buffer.data(), cap);
        if (model.empty()) {
          check(rc == QUEUE_EMPTY);
          break;
        }
        const std::string& front = model.front();
        check(rc == (front.size() <= buffer.size() - 1 ? QUEUE_OK : QUEUE_TRUNCATED));
        check(std::string(buffer.data(), cap) == front.substr(0, cap));
        model.pop_front();
        break;
      }
      case 4: {  // an empty ring may stand anywhere
        if (!model.empty()) break;
        const unsigned p = in.next(capacity + 1);
        ring.set_boundary(p, p);
        break;
      }
    }
    check(ring.empty() == model.empty());
    check(ring.get_freesize() + ring.get_codesize() == capacity);
    check(ring.damage_count() == 0);
  }
  char text[1024];
  ring.get_queue_descript(text, sizeof(text));
  return 0;
}
