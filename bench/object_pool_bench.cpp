// Pooled sprites against the same objects from the heap: create and release
// batches of 256 sprites, the way lists and battles make them every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/sprite.h"

namespace {

constexpr int kBatch = 256;

// The sprite's own layout with the heap's operator new and delete.
class HeapSprite : public engine::Sprite {
 public:
  static void* operator new(std::size_t size) { return ::operator new(size); }
  static void operator delete(void* p) { ::operator delete(p); }
};

template <class T>
void create_and_release(benchmark::State& state) {
  std::vector<T*> batch(kBatch);
  for (auto _ : state) {
    for (T*& s : batch) {
      s = new T();
      s->init();
    }
    benchmark::DoNotOptimize(batch.data());
    for (T* s : batch) s->release();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_PooledSprite(benchmark::State& state) { create_and_release<engine::Sprite>(state); }
BENCHMARK(BM_PooledSprite);

void BM_HeapSprite(benchmark::State& state) { create_and_release<HeapSprite>(state); }
BENCHMARK(BM_HeapSprite);

}  // namespace
