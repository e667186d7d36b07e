#pragma once
// Reference-counted containers of the engine: a string, an array and a
// dictionary keyed by text. Containers hold one reference to each object in
// them. Property-list files are read into these (plist_reader.h).
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine_ext/object_pool.h"
#include "platform/engine/object.h"

namespace engine {

class String : public Object {
 public:
  // Autoreleased.
  static String* create(const std::string& value);
  explicit String(std::string value) : value_(std::move(value)) {}
  const std::string& getString() const { return value_; }
  const char* getCString() const { return value_.c_str(); }

 private:
  std::string value_;
};

class Array : public Object {
  CC_POOLED_CLASS(Array)

 public:
  // Autoreleased.
  static Array* create();
  Array() = default;
  ~Array() override;

  void addObject(Object* object);
  Object* objectAtIndex(std::size_t i) const { return i < items_.size() ? items_[i] : nullptr; }
  std::size_t count() const { return items_.size(); }
  void removeAllObjects();

 private:
  std::vector<Object*> items_;
};

// One key and the object kept under it.
class DictElement {
  CC_POOLED_CLASS(DictElement)

 public:
  DictElement(std::string key, Object* object);
  ~DictElement();
  DictElement(const DictElement&) = delete;
  DictElement& operator=(const DictElement&) = delete;
  const std::string& getStrKey() const { return key_; }
  Object* getObject() const { return object_; }
  void setObject(Object* object) { assign_retained(object_, object); }

 private:
  std::string key_;
  Object* object_ = nullptr;
};

class Dictionary : public Object {
  CC_POOLED_CLASS(Dictionary)

 public:
  // Autoreleased.
  static Dictionary* create();
  Dictionary() = default;
  ~Dictionary() override;

  // Replaces what was kept under the key; a null object stores nothing.
  void setObject(Object* object, const std::string& key);
  Object* objectForKey(const std::string& key) const;
  // The value under the key when it is a string, else null.
  const String* valueForKey(const std::string& key) const;
  Dictionary* dictionaryForKey(const std::string& key) const;
  void removeObjectForKey(const std::string& key);
  void removeAllObjects();
  std::size_t count() const { return elements_.size(); }
  // Keys in ascending order.
  std::vector<std::string> allKeys() const;
  // The elements in ascending key order.
  const std::map<std::string, DictElement*>& elements() const { return elements_; }

 private:
  std::map<std::string, DictElement*> elements_;
};

}  // namespace engine
