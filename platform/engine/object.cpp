/*
 * Counts references up and down and deletes the object at zero, so it must live on the heap;
 * autorelease itself changes no count here.
 */
#include "platform/engine/object.h"

#include <cassert>

#include "platform/engine/autorelease_pool.h"

namespace engine {

Object::Object() = default;
Object::~Object() = default;

void Object::retain() {
  assert(refs_ > 0);
  ++refs_;
}

void Object::release() {
  assert(refs_ > 0);
  if (--refs_ == 0) delete this;
}

Object* Object::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

void Object::update(float) {}

}  // namespace engine
