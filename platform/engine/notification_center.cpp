/*
 * Keeps one flat list of named callbacks in arrival order, and posting calls the matching ones
 * directly before it returns. Ids only count upward, so a removed observer's id is not handed to a
 * later one.
 */
#include "platform/engine/notification_center.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::instance() {
  static NotificationCenter* center = new NotificationCenter();
  return center;
}

int NotificationCenter::addObserver(const std::string& name, std::function<void()> observer) {
  entries_.push_back(Entry{next_id_, name, std::move(observer)});
  return next_id_++;
}

void NotificationCenter::removeObserver(int id) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
                 entries_.end());
}

void NotificationCenter::postNotification(const std::string& name) {
  // Ids are collected first because a callback may change entries_ and invalidate its iterators;
  // an observer added during the post waits for the next one.
  std::vector<int> ids;
  for (const Entry& e : entries_) {
    if (e.name == name) ids.push_back(e.id);
  }
  for (int id : ids) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) continue;
    std::function<void()> observer = it->observer;  // the call may remove the entry
    observer();
  }
}

}  // namespace engine
