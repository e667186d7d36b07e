/*
 * Keeps parsed dictionaries in one engine dictionary whose keys are full paths. Lookups and
 * changes by name go through keyOf first, so different names that resolve to the same path share
 * an entry. An empty key means no usable name, and nothing is ever stored under it. The single
 * instance is created on first use and can be created again after a purge.
 */
#include "engine_ext/CCDictionaryCache.h"

#include <cstdio>
#include <vector>

#include "platform/engine/dictionary.h"
#include "platform/engine/file_utils.h"

using engine::Dictionary;

namespace {
CCDictionaryCache* g_cache = nullptr;
}

CCDictionaryCache* CCDictionaryCache::sharedDictionaryCache() {
  if (!g_cache) g_cache = new CCDictionaryCache();
  return g_cache;
}

void CCDictionaryCache::purgeSharedDictionaryCache() {
  // The global is cleared before the release, so a call to sharedDictionaryCache during
  // destruction cannot return the dying instance.
  CCDictionaryCache* cache = g_cache;
  g_cache = nullptr;
  if (cache) cache->release();
}

CCDictionaryCache::CCDictionaryCache() : dictionaries_(new Dictionary()) {}

CCDictionaryCache::~CCDictionaryCache() { dictionaries_->release(); }

std::string CCDictionaryCache::keyOf(const char* name) const {
  if (!name || !*name) return std::string();
  return engine::FileUtils::instance()->fullPathForFilename(name);
}

Dictionary* CCDictionaryCache::addDictionary(const char* name, Dictionary* dict) {
  const std::string key = keyOf(name);
  if (key.empty()) return nullptr;
  // The first dictionary stored under a path stays. The caller gets its own dict back, which may
  // differ from the one that dictionaryForKey returns.
  if (dict && !dictionaries_->objectForKey(key)) dictionaries_->setObject(dict, key);
  return dict;
}

Dictionary* CCDictionaryCache::dictionaryForKey(const char* name) {
  const std::string key = keyOf(name);
  return key.empty() ? nullptr : dictionaries_->dictionaryForKey(key);
}

void CCDictionaryCache::removeDictionary(Dictionary* dict) {
  if (!dict) return;
  // Keys are gathered first and removed afterwards, because removing entries while walking
  // elements() would disturb the iteration.
  std::vector<std::string> keys;
  for (const auto& entry : dictionaries_->elements()) {
    if (entry.second->getObject() == dict) keys.push_back(entry.first);
  }
  for (const std::string& key : keys) dictionaries_->removeObjectForKey(key);
}

void CCDictionaryCache::removeDictionaryForKey(const char* name) {
  if (!name) return;
  dictionaries_->removeObjectForKey(keyOf(name));
}

void CCDictionaryCache::removeUnusedDictionarys() {
  std::vector<std::string> keys;
  for (const auto& entry : dictionaries_->elements()) {
    // A count of 1 is the cache's own reference. As above, removal waits until the walk is over.
    if (entry.second->getObject()->retainCount() == 1) keys.push_back(entry.first);
  }
  for (const std::string& key : keys) dictionaries_->removeObjectForKey(key);
}

void CCDictionaryCache::removeAllDictionarys() { dictionaries_->removeAllObjects(); }

Dictionary* CCDictionaryCache::snapshotDictionarys() {
  // The copy has its own table, so later removals from the cache leave its entries in place.
  Dictionary* copy = Dictionary::create();
  for (const auto& entry : dictionaries_->elements()) copy->setObject(entry.second->getObject(), entry.first);
  return copy;
}

void CCDictionaryCache::dumpCachedDictionaryInfo() {
  for (const auto& entry : dictionaries_->elements()) (void)entry;
}

std::string CCDictionaryCache::description() const {
  // The fixed text, a count of up to ten digits and the terminator need 56 bytes at most.
  char text[64];
  std::snprintf(text, sizeof text, "<CCDictionaryCache | Number of Dictionary = %u>",
                unsigned(dictionaries_->count()));
  return text;
}
