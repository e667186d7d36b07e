#include "message_queue/thread_table.h"

#include <atomic>

#include "message_queue/thread_base.h"

namespace {

// Id 0 marks a free slot. A writer fills the object before the id and clears
// the id before the object, so a lookup that finds its id finds its object.
struct Slot {
  std::atomic<pthread_t> id{0};
  std::atomic<CThreadBase*> object{nullptr};
};

Slot g_slots[kThreadTableSize];

CThreadLock& table_lock() {
  static CThreadLock lock;
  return lock;
}

}  // namespace

int add_thread(CThreadBase* object) {
  if (!object) return -1;
  const pthread_t self = CThreadHelper::get_thread_id();
  for (int i = 0; i < kThreadTableSize; ++i) {
    if (g_slots[i].id.load() != 0) continue;
    table_lock().Lock();
    const bool still_free = g_slots[i].id.load() == 0;
    if (still_free) {
      g_slots[i].object.store(object);
      g_slots[i].id.store(self);
    }
    table_lock().Unlock();
    if (still_free) return i;
  }
  return -1;
}

void remove_thread(pthread_t thread_id) {
  if (thread_id == 0) return;
  table_lock().Lock();
  for (Slot& slot : g_slots) {
    if (pthread_equal(slot.id.load(), thread_id)) {
      slot.id.store(0);
      slot.object.store(nullptr);
      break;
    }
  }
  table_lock().Unlock();
}

void remove_thread(CThreadBase* object) {
  if (!object) return;
  table_lock().Lock();
  for (Slot& slot : g_slots) {
    if (slot.object.load() == object) {
      slot.id.store(0);
      slot.object.store(nullptr);
    }
  }
  table_lock().Unlock();
}

CThreadBase* get_thread() {
  const pthread_t self = CThreadHelper::get_thread_id();
  for (Slot& slot : g_slots) {
    if (!pthread_equal(slot.id.load(), self)) continue;
    CThreadBase* object = slot.object.load();
    // Still ours after reading the object: the slot was not handed on meanwhile.
    if (pthread_equal(slot.id.load(), self)) return object;
  }
  return nullptr;
}
