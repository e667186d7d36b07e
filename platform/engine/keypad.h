#pragma once
// The keypad: back and menu keys go to every registered delegate.
#include <vector>

namespace engine {

class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

enum class KeypadKey { Back, Menu };

class KeypadDispatcher {
 public:
  void addDelegate(KeypadDelegate* delegate);
  void removeDelegate(KeypadDelegate* delegate);
  // Calls the key's handler of every delegate, in the order they registered; false when there is none.
  bool dispatchKeypad(KeypadKey key);
  std::size_t delegateCount() const { return delegates_.size(); }

 private:
  std::vector<KeypadDelegate*> delegates_;
};

}  // namespace engine
