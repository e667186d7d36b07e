/*
 * Keeps an ordered list of delegate pointers and calls them for each key. The list does not own
 * them, so a delegate must be removed before it is destroyed.
 */
#include "platform/engine/keypad.h"

#include <algorithm>

namespace engine {

// Adding a delegate twice keeps its first place, so it is called once per key.
void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
  if (std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end()) delegates_.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
  delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
}

bool KeypadDispatcher::dispatchKeypad(KeypadKey key) {
  if (delegates_.empty()) return false;
  // A handler may add or remove delegates: walk a copy, skipping removed ones.
  std::vector<KeypadDelegate*> snapshot(delegates_);
  for (KeypadDelegate* d : snapshot) {
    // An earlier handler may have removed and destroyed d, so its address is looked up before it
    // is called. A delegate added during the walk waits for the next key.
    if (std::find(delegates_.begin(), delegates_.end(), d) == delegates_.end()) continue;
    if (key == KeypadKey::Back) {
      d->keyBackClicked();
    } else {
      d->keyMenuClicked();
    }
  }
  return true;
}

}  // namespace engine
