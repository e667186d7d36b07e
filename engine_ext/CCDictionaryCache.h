#pragma once
// The cache of parsed property-list dictionaries, keyed by the file's full path,
// shared by the sprite-frame cache so that a sheet is parsed once per run while
// its dictionary stays cached. The cache holds one reference to each dictionary.
#include <string>

#include "platform/engine/object.h"

namespace engine {
class Dictionary;
}

class CCDictionaryCache : public engine::Object {
 public:
  static CCDictionaryCache* sharedDictionaryCache();
  // Releases the instance and forgets it (the director's purge calls it).
  static void purgeSharedDictionaryCache();

  ~CCDictionaryCache() override;

  // Stores dict under name's full path unless a dictionary is stored there
  // already; returns dict either way. An empty path stores nothing: null.
  engine::Dictionary* addDictionary(const char* name, engine::Dictionary* dict);
  engine::Dictionary* dictionaryForKey(const char* name);
  // Removes every key under which dict is stored.
  void removeDictionary(engine::Dictionary* dict);
  void removeDictionaryForKey(const char* name);
  // Removes the dictionaries that nothing but the cache holds.
  void removeUnusedDictionarys();
  void removeAllDictionarys();
  // A new dictionary (autoreleased) with the same path -> dictionary entries.
  engine::Dictionary* snapshotDictionarys();
  void dumpCachedDictionaryInfo();
  std::string description() const;

 private:
  CCDictionaryCache();
  std::string keyOf(const char* name) const;

  engine::Dictionary* dictionaries_;
};
