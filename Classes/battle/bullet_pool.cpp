/*
 * Serves the new and delete of bullets from one lazily created pool. The class operators call get
 * and release, which take slots from the head of a linked free list and return them to its tail;
 * grow adds a block when the list is empty. Head and tail are null together when no slot is free.
 */
#include "Classes/battle/bullet_pool.h"

#include <cstdint>

#include "message_queue/thread_log.h"

struct bullet_pool_t::slot {
  alignas(bullet_t) unsigned char storage[sizeof(bullet_t)];
  slot* next;
  bool in_use;
};

bullet_pool_t* bullet_pool_t::instance_ = nullptr;

bullet_pool_t* bullet_pool_t::instance() {
  if (!instance_) instance_ = new bullet_pool_t();
  return instance_;
}

void bullet_pool_t::destroy() {
  delete instance_;
  instance_ = nullptr;
}

bullet_pool_t::~bullet_pool_t() {
  for (slot* block : blocks_) delete[] block;
}

void bullet_pool_t::grow() {
  slot* block = new slot[kSlotsPerBlock];
  blocks_.push_back(block);
  for (int i = 0; i < kSlotsPerBlock; ++i) {
    block[i].in_use = false;
    block[i].next = nullptr;
    if (free_tail_) {
      free_tail_->next = &block[i];
    } else {
      free_head_ = &block[i];
    }
    free_tail_ = &block[i];
  }
}

void* bullet_pool_t::get(unsigned) {
  if (!free_head_) grow();
  slot* s = free_head_;
  free_head_ = s->next;
  // Without this, the next release would link its slot behind one already handed out, and the head
  // would stay null.
  if (!free_head_) free_tail_ = nullptr;
  s->next = nullptr;
  s->in_use = true;
  return s->storage;
}

// The slot whose storage is p, when p is one of the pool's slots.
bullet_pool_t::slot* bullet_pool_t::slot_of(void* p) const {
  const auto address = reinterpret_cast<std::uintptr_t>(p);
  for (slot* block : blocks_) {
    const auto first = reinterpret_cast<std::uintptr_t>(block);
    const auto end = reinterpret_cast<std::uintptr_t>(block + kSlotsPerBlock);
    if (address < first || address >= end) continue;
    // Storage is the first member, so a slot's address equals its storage's. An address inside a
    // slot, off a multiple of sizeof(slot), gives null.
    if ((address - first) % sizeof(slot) != 0) return nullptr;
    return block + (address - first) / sizeof(slot);
  }
  return nullptr;
}

void bullet_pool_t::release(void* p) {
  slot* s = p ? slot_of(p) : nullptr;
  if (!s || !s->in_use) {
    LOG_WARN("bullet pool: release of %p that is not in use refused", p);
    return;
  }
  s->in_use = false;
  s->next = nullptr;
  if (free_tail_) {
    free_tail_->next = s;
  } else {
    free_head_ = s;
  }
  free_tail_ = s;
}

void* bullet_t::operator new(std::size_t size) {
  // A larger derived object would overrun the slot.
  if (size > sizeof(bullet_t)) throw std::bad_alloc();
  return bullet_pool_t::instance()->get(static_cast<unsigned>(size));
}

void bullet_t::operator delete(void* p) { bullet_pool_t::instance()->release(p); }
