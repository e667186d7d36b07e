#pragma once
// The pool of references handed over by autorelease(); the director drains it at
// the end of every frame, so an object made during a frame lives at least until then.
#include <vector>

namespace engine {

class Object;

class AutoreleasePool {
 public:
  static AutoreleasePool& instance();

  void add(Object* object);
  // Releases every reference handed over so far (objects autoreleased while
  // draining are released in the same drain).
  void drain();
  bool contains(const Object* object) const;
  std::size_t size() const { return objects_.size(); }

 private:
  std::vector<Object*> objects_;
};

}  // namespace engine
