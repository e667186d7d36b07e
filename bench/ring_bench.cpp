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

void report(benchmark::State& state, unsigned size) {
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.SetBytesProcessed(state.iterations() * kBatch * int64_t(size));
}

enum class Read { in_place, copy };

template <unsigned Size, Read mode>
void BM_Ring(benchmark::State& state) {
  std::unique_ptr<char[]> block(new char[kMemory]);
  CCircleQueue writer, reader;
  writer.reset(block.get(), kMemory, CCircleQueue::kRecordMode);
  reader.reset(block.get(), kMemory, CCircleQueue::kRecordMode);
  const int64_t total = int64_t(state.max_iterations) * kBatch;
  std::thread producer([&writer, total] {
    const Record<Size> record = make_record<Size>();
    for (int64_t i = 0; i < total; ++i) {
      while (writer.append(record.data(), Size) != QUEUE_OK) sched_yield();
    }
  });
  Record<Size> out;
  for (auto _ : state) {
    for (int64_t i = 0; i < kBatch;) {
      if (mode == Read::in_place) {
        unsigned n = 0;
        const char* p = reader.get(n);
        if (!p) {
          sched_yield();
          continue;
        }
        benchmark::DoNotOptimize(p[0] + p[n - 1]);
        reader.pop();
      } else {
        unsigned n = Size;
        if (reader.pop(out.data(), n) != QUEUE_OK) {
          sched_yield();
          continue;
        }
        benchmark::DoNotOptimize(out[0] + out[Size - 1]);
      }
      ++i;
    }
  }
  producer.join();
  report(state, Size);
}

template <unsigned Size>
void BM_BoostSpsc(benchmark::State& state) {
  auto queue = std::make_unique<boost::lockfree::spsc_queue<Record<Size>>>(kMemory / Size);
  const int64_t total = int64_t(state.max_iterations) * kBatch;
  std::thread producer([&queue, total] {
    const Record<Size> record = make_record<Size>();
    for (int64_t i = 0; i < total; ++i) {
      while (!queue->push(record)) sched_yield();
    }
  });
  Record<Size> out;
  for (auto _ : state) {
    for (int64_t i = 0; i < kBatch;) {
      if (!queue->pop(out)) {
        sched_yield();
        continue;
      }
      benchmark::DoNotOptimize(out[0] + out[Size - 1]);
      ++i;
    }
  }
  producer.join();
  report(state, Size);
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
