/*
 * Implements the containers' ownership: insertion retains, removal or destruction releases, and
 * Dictionary keeps each value in a DictElement that holds its reference. Lookups return borrowed
 * pointers, so a caller that needs the object beyond its removal must retain it.
 */
#include "platform/engine/dictionary.h"

namespace engine {

String* String::create(const std::string& value) {
  auto* s = new String(value);
  s->autorelease();
  return s;
}

Array* Array::create() {
  auto* a = new Array();
  a->autorelease();
  return a;
}

Array::~Array() { removeAllObjects(); }

void Array::addObject(Object* object) {
  if (!object) return;
  object->retain();
  items_.push_back(object);
}

void Array::removeAllObjects() {
  // Emptying the member first means a destructor that comes back to this array finds it empty, not
  // half released.
  std::vector<Object*> items;
  items.swap(items_);
  for (Object* o : items) o->release();
}

DictElement::DictElement(std::string key, Object* object) : key_(std::move(key)) { setObject(object); }

DictElement::~DictElement() { assign_retained<Object>(object_, nullptr); }

Dictionary* Dictionary::create() {
  auto* d = new Dictionary();
  d->autorelease();
  return d;
}

Dictionary::~Dictionary() { removeAllObjects(); }

void Dictionary::setObject(Object* object, const std::string& key) {
  if (!object) return;
  auto it = elements_.find(key);
  if (it != elements_.end()) {
    // The element itself stays, so pointers to it taken from elements() remain valid.
    it->second->setObject(object);
    return;
  }
  elements_.emplace(key, new DictElement(key, object));
}

Object* Dictionary::objectForKey(const std::string& key) const {
  auto it = elements_.find(key);
  return it == elements_.end() ? nullptr : it->second->getObject();
}

const String* Dictionary::valueForKey(const std::string& key) const {
  return dynamic_cast<const String*>(objectForKey(key));
}

Dictionary* Dictionary::dictionaryForKey(const std::string& key) const {
  // A missing key and a value of another type both give null, since dynamic_cast passes null
  // through.
  return dynamic_cast<Dictionary*>(objectForKey(key));
}

void Dictionary::removeObjectForKey(const std::string& key) {
  auto it = elements_.find(key);
  if (it == elements_.end()) return;
  DictElement* e = it->second;
  // The entry leaves the map before the delete, whose release may run code that looks the key up
  // again.
  elements_.erase(it);
  delete e;
}

void Dictionary::removeAllObjects() {
  std::map<std::string, DictElement*> elements;
  elements.swap(elements_);
  for (auto& entry : elements) delete entry.second;
}

std::vector<std::string> Dictionary::allKeys() const {
  std::vector<std::string> keys;
  keys.reserve(elements_.size());
  for (const auto& entry : elements_) keys.push_back(entry.first);
  return keys;
}

}  // namespace engine
