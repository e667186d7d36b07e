#pragma once
// A dictionary of reference-counted objects by name that keeps the order in
// which names first arrived. It holds one reference to each object.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/object.h"

namespace SPArmature {

template <class T>
class RefDict {
 public:
  RefDict() = default;
  RefDict(const RefDict&) = delete;
  RefDict& operator=(const RefDict&) = delete;
  ~RefDict() { clear(); }

  T* get(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : entries_[it->second].second;
  }
  bool contains(const std::string& name) const { return index_.count(name) != 0; }

  // Stores value under name; a name already present keeps its place and
  // takes the new value.
  void set(const std::string& name, T* value) {
    auto it = index_.find(name);
    if (it != index_.end()) {
      engine::assign_retained(entries_[it->second].second, value);
      return;
    }
    value->retain();
    index_.emplace(name, entries_.size());
    entries_.emplace_back(name, value);
  }

  void erase(const std::string& name) {
    auto it = index_.find(name);
    if (it == index_.end()) return;
    const std::size_t at = it->second;
    T* value = entries_[at].second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& slot : index_) {
      if (slot.second > at) --slot.second;
    }
    value->release();
  }

  void clear() {
    std::vector<std::pair<std::string, T*>> gone;
    gone.swap(entries_);
    index_.clear();
    for (auto& entry : gone) entry.second->release();
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Name and object pairs in arrival order.
  typename std::vector<std::pair<std::string, T*>>::const_iterator begin() const { return entries_.begin(); }
  typename std::vector<std::pair<std::string, T*>>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<std::pair<std::string, T*>> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace SPArmature
