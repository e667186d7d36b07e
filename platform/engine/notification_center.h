#pragma once
// The engine's own notifications by name: every observer of a name is called
// at once, in the order the observers were added.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Posted by the renderer's pause callback after the application's background handler.
constexpr const char* kNotificationEnteredBackground = "engine.entered_background";

class NotificationCenter {
 public:
  static NotificationCenter* instance();

  // Returns the observer's id for removeObserver (never 0).
  int addObserver(const std::string& name, std::function<void()> observer);
  void removeObserver(int id);
  // An observer may add or remove observers; those removed before their turn are skipped.
  void postNotification(const std::string& name);

 private:
  struct Entry {
    int id;
    std::string name;
    std::function<void()> observer;
  };
  std::vector<Entry> entries_;
  int next_id_ = 1;
};

}  // namespace engine
