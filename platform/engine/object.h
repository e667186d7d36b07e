#pragma once
// The engine's reference-counted base object. Every engine object starts with one
// reference held by its creator; autorelease() hands that reference to the current
// frame's pool, which gives it back when the frame ends.

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  void retain();
  // Drops one reference; the object deletes itself when none is left.
  void release();
  // Hands one reference to the autorelease pool; returns this.
  Object* autorelease();
  unsigned retainCount() const { return refs_; }

  // Per-frame update, called by the scheduler for targets that asked for it.
  virtual void update(float dt);

 private:
  unsigned refs_ = 1;
};

// Retains the new value before releasing the old one, so self-assignment is safe.
template <class T>
void assign_retained(T*& slot, T* value) {
  if (value) value->retain();
  if (slot) slot->release();
  slot = value;
}

}  // namespace engine
