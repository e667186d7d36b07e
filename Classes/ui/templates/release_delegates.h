#pragma once
// Objects that act when they are destroyed, which for an autoreleased one is
// when the frame's autorelease pool drains: a screen hands them out so that a
// sheet, a texture or a broadcast registration goes only after the current frame.
#include <map>

#include "platform/engine/object.h"

// Releases a sheet (its frames, and its texture when nothing else holds it) or,
// without a sheet, a texture that only the texture cache holds.
class CCResoureDelegate : public engine::Object {
 public:
  static constexpr int kNameSize = 64;
  // Autoreleased; plist may be null. Names longer than 63 characters are cut.
  static CCResoureDelegate* create(const char* plist, const char* texture);
  ~CCResoureDelegate() override;

 private:
  CCResoureDelegate() = default;
  char texture_[kNameSize] = {};
  char plist_[kNameSize] = {};
};

// Removes a window from the broadcast set. A window registered again after the
// object was made (cancel) keeps its registration.
class CCRemoveMessageWndDelegate : public engine::Object {
 public:
  // Autoreleased.
  static CCRemoveMessageWndDelegate* create(int handle);
  // The pending removals of the handle will not act.
  static void cancel(int handle);
  ~CCRemoveMessageWndDelegate() override;

 private:
  explicit CCRemoveMessageWndDelegate(int handle);
  int handle_;
  bool cancelled_ = false;
  static std::multimap<int, CCRemoveMessageWndDelegate*>& pending();
};
