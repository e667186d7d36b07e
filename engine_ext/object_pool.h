#pragma once
// Fixed-size object pools for the classes the client creates and destroys by the
// hundred every frame. One pool per class, made on first use and never destroyed;
// it hands out slots of exactly sizeof(T) from blocks of N slots. Free slots are
// taken from the front of the free list and returned to its back, so a slot is
// reused only after every slot that was free before it. Memory never goes back
// to the heap. Under AddressSanitizer a free slot is poisoned until it is taken,
// so a use after free of a pooled object is still caught.
#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define CC_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CC_POOL_ASAN 1
#endif
#endif
#ifdef CC_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define CC_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define CC_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define CC_POOL_POISON(p, n) ((void)(p), (void)(n))
#define CC_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

template <class T, int N>
class ccobject_pool_t {
 public:
  static ccobject_pool_t& instance() {
    static ccobject_pool_t* pool = new ccobject_pool_t();
    return *pool;
  }

  // A slot of sizeof(T) bytes; a new block first when no slot is free.
  void* take() {
    if (free_.empty()) _alloc_cache();
    void* p = free_.front();
    free_.pop_front();
    CC_POOL_UNPOISON(p, kSlot);
    mark(p, true);
    return p;
  }

  // A slot back to the end of the free list; memory that is no slot in use
  // goes to the heap.
  void release(void* p) {
    if (!p) return;
    if (!is_in_use(p)) {
      std::free(p);
      return;
    }
    mark(p, false);
    CC_POOL_POISON(p, kSlot);
    free_.push_back(p);
  }

  // One more block, its slots appended to the free list in ascending address order.
  void _alloc_cache() {
    char* block = static_cast<char*>(std::malloc(kSlot * N));
    if (!block) throw std::bad_alloc();
    Block b{block, {}};
    blocks_.insert(std::upper_bound(blocks_.begin(), blocks_.end(), b, by_address), b);
    ++block_count_;
    CC_POOL_POISON(block, kSlot * N);
    for (int i = 0; i < N; ++i) free_.push_back(block + std::size_t(i) * kSlot);
  }

  // What size bytes come from: a slot when the size is T's, else the heap.
  void* allocate(std::size_t size) {
    if (size == sizeof(T)) return take();
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
  }

  // The in-use set: the slots handed out and not yet returned.
  bool is_in_use(const void* p) const {
    const Block* b = block_of(p);
    return b && b->used[slot_index(*b, p)];
  }
  std::size_t in_use_count() const { return in_use_; }
  int block_count() const { return block_count_; }
  const std::deque<void*>& free_list() const { return free_; }

 private:
  // sizeof(T) is a multiple of T's alignment, and blocks come aligned from malloc.
  static constexpr std::size_t kSlot = sizeof(T);

  // A block and which of its slots are in use: the in-use set kept as one bit
  // a slot, so that taking and returning a slot allocate nothing.
  struct Block {
    char* start;
    std::bitset<N> used;
  };
  static bool by_address(const Block& a, const Block& b) { return a.start < b.start; }

  ccobject_pool_t() = default;

  // The block whose slot p is the start of; null for any other address.
  const Block* block_of(const void* p) const {
    const char* c = static_cast<const char*>(p);
    auto it = std::upper_bound(blocks_.begin(), blocks_.end(), c,
                               [](const char* x, const Block& b) { return x < b.start; });
    if (it == blocks_.begin()) return nullptr;
    --it;
    const std::size_t offset = std::size_t(c - it->start);
    if (offset >= kSlot * N || offset % kSlot != 0) return nullptr;
    return &*it;
  }
  static std::size_t slot_index(const Block& b, const void* p) {
    return std::size_t(static_cast<const char*>(p) - b.start) / kSlot;
  }
  void mark(void* p, bool on) {
    auto* b = const_cast<Block*>(block_of(p));
    b->used[slot_index(*b, p)] = on;
    in_use_ = on ? in_use_ + 1 : in_use_ - 1;
  }

  int block_count_ = 0;
  std::deque<void*> free_;
  std::vector<Block> blocks_;  // every block, by address; never freed
  std::size_t in_use_ = 0;
};

// Inside a class body: the class's allocation goes through its pool of 64.
// The debug forms take the source place that the engine's debug allocation passes.
#define CC_POOLED_CLASS(T)                                                                                     \
 public:                                                                                                       \
  static void _alloc_cache() { ccobject_pool_t<T, 64>::instance()._alloc_cache(); }                            \
  static void* operator new(std::size_t size) { return ccobject_pool_t<T, 64>::instance().allocate(size); }    \
  static void* operator new(std::size_t size, const char*, int) {                                              \
    return ccobject_pool_t<T, 64>::instance().allocate(size);                                                  \
  }                                                                                                            \
  static void operator delete(void* p) { ccobject_pool_t<T, 64>::instance().release(p); }                      \
  static void operator delete(void* p, const char*, int) { ccobject_pool_t<T, 64>::instance().release(p); }    \
                                                                                                               \
 private:
