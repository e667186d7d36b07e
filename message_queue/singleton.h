#pragma once
// Process-wide objects created on first use: instance() builds the one object
// of T and registers its destruction at process exit; destroy() deletes it and
// forgets it, so a later instance() builds a fresh one. Used from the
// rendering thread only, so nothing is locked.
#include <cstdlib>

template <class T>
class singleton_t {
 public:
  static T* instance() {
    if (!object_) {
      object_ = new T();
      if (!exit_registered_) {
        exit_registered_ = true;
        std::atexit(&singleton_t::destroy);
      }
    }
    return object_;
  }

  static void destroy() {
    delete object_;
    object_ = nullptr;
  }

 private:
  static inline T* object_ = nullptr;
  static inline bool exit_registered_ = false;
};
