// Records per second and bytes per second through one ring between two
// threads, beside Boost.Lockfree's single-producer single-consumer queue in the
// same run, for 16-, 64- and 1024-byte records. Both get the same 256 KiB of
// memory. Our reader takes each record in place and removes it (the workers'
// pattern) or copies it out (the inner queue's pattern); Boost's pop copies.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <array>
#include <boost/lockfree/spsc_queue.hpp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "message_queue/ring_buffer.h"

namespace {

constexpr unsigned kMemory = 256 * 1024;
constexpr int64_t kBatch = 1 << 16;  // records per benchmark iteration

template <unsigned Size>
using Record = std::array<char, Size>;

template <unsigned Size>
Record<Size> make_record() {
  Record<Size> r;
  for (unsigned i = 0; i < Size; ++i) r[i] = char(i * 7 + 1);
  return r;
}

// A producer thread pushes records until the run has all it needs; the
// benchmark thread takes kBatch records per iteration. push and take return
// false when the queue is full or empty.
template <unsigned Size, class Push, class Take>
void run_pair(benchmark::State& state, Push push, Take take) {
  const int64_t total = int64_t(state.max_iterations) * kBatch;
  int64_t full_waits = 0;
  int64_t empty_waits = 0;
  // The producer gets its own copy of push: nothing it reads shares a cache
  // line with the consumer's loop.
  std::thread producer([push, total, &full_waits]() mutable {
    const Record<Size> record = make_record<Size>();
    int64_t waits = 0;
    for (int64_t i = 0; i < total; ++i) {
      while (!push(record)) {
        ++waits;
        sched_yield();
      }
    }
    full_waits = waits;
  });
  for (auto _ : state) {
    for (int64_t i = 0; i < kBatch;) {
      if (!take()) {
        ++empty_waits;
        sched_yield();
        continue;
      }
      ++i;
    }
  }
  producer.join();
  // Which way the pair ran: a ring that runs full keeps the two threads on
  // different cache lines, one that runs empty makes them share them.
  const double records = double(state.iterations() * kBatch);
  state.counters["full_waits"] = double(full_waits) / records;
  state.counters["empty_waits"] = double(empty_waits) / records;
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.SetBytesProcessed(state.iterations() * kBatch * int64_t(Size));
}

enum class Read { in_place, copy };

template <unsigned Size, Read mode>
void BM_Ring(benchmark::State& state) {
  std::unique_ptr<char[]> block(new char[kMemory]);
  CCircleQueue writer, reader;
  writer.reset(block.get(), kMemory, CCircleQueue::kRecordMode);
  reader.reset(block.get(), kMemory, CCircleQueue::kRecordMode);
  Record<Size> out;
  run_pair<Size>(
      state, [&writer](const Record<Size>& r) { return writer.append(r.data(), Size) == QUEUE_OK; },
      [&reader, &out] {
        if (mode == Read::in_place) {
          unsigned n = 0;
          const char* p = reader.get(n);
          if (!p) return false;
          benchmark::DoNotOptimize(p[0] + p[n - 1]);
          reader.pop();
        } else {
          unsigned n = Size;
          if (reader.pop(out.data(), n) != QUEUE_OK) return false;
          benchmark::DoNotOptimize(out[0] + out[Size - 1]);
        }
        return true;
      });
}

template <unsigned Size>
void BM_BoostSpsc(benchmark::State& state) {
  auto queue = std::make_unique<boost::lockfree::spsc_queue<Record<Size>>>(kMemory / Size);
  Record<Size> out;
  run_pair<Size>(
      state, [&queue](const Record<Size>& r) { return queue->push(r); },
      [&queue, &out] {
        if (!queue->pop(out)) return false;
        benchmark::DoNotOptimize(out[0] + out[Size - 1]);
        return true;
      });
}

BENCHMARK_TEMPLATE(BM_Ring, 16, Read::in_place)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Ring, 16, Read::copy)->UseRealTime();
BENCHMARK_TEMPLATE(BM_BoostSpsc, 16)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Ring, 64, Read::in_place)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Ring, 64, Read::copy)->UseRealTime();
BENCHMARK_TEMPLATE(BM_BoostSpsc, 64)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Ring, 1024, Read::in_place)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Ring, 1024, Read::copy)->UseRealTime();
BENCHMARK_TEMPLATE(BM_BoostSpsc, 1024)->UseRealTime();

}  // namespace
