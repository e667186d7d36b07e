/*
 * Queues object pointers in one shared list without retaining them; drain() pays one release per
 * entry.
 */
#include "platform/engine/autorelease_pool.h"

#include <algorithm>

#include "platform/engine/object.h"

namespace engine {

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::add(Object* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
  while (!objects_.empty()) {
    std::vector<Object*> batch;
    // A release may autorelease more objects; swapping first keeps the iteration valid, and the
    // outer loop picks up the newcomers.
    batch.swap(objects_);
    for (Object* o : batch) o->release();
  }
}

bool AutoreleasePool::contains(const Object* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
