/*
 * Checks a shared cache that keeps dictionaries under the full path of their file and holds a
 * reference to each. The tests add two dictionaries under short names, look them up, and remove
 * them by object, by key, when unused or all at once. Ownership is followed through retain counts:
 * the test keeps one reference of its own to a and b, so a count of 1 means the cache has let go.
 * The cache is shared by the process, so it is purged after each test.
 */
#include "engine_ext/CCDictionaryCache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/autorelease_pool.h"
#include "platform/engine/director.h"
#include "platform/engine/dictionary.h"
#include "platform/engine/file_utils.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/test_paths.h"

namespace {

using engine::Dictionary;

// Two files in assets of the test's own, so that names resolve to full paths.
class DictionaryCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temporary stream closes at the end of the statement, so both files are on disk before a
    // name is resolved.
    for (const char* name : {"a.plist", "b.plist"}) std::ofstream(assets_.file(name)) << "x";
    engine::FileUtils::instance()->setAssetsRoot(assets_.path());
    a = new Dictionary();
    b = new Dictionary();
  }
  void TearDown() override {
    // The cache gives up its references first, then the test its own. The pool is drained after
    // that to free autoreleased objects such as a snapshot.
    CCDictionaryCache::purgeSharedDictionaryCache();
    a->release();
    b->release();
    engine::AutoreleasePool::instance().drain();
    engine::FileUtils::instance()->reset();
  }
  // Fetched anew on each call, because a purge in the middle of a test would leave a kept pointer
  // dangling.
  CCDictionaryCache* cache() { return CCDictionaryCache::sharedDictionaryCache(); }
  testing_support::TempDir assets_;
  Dictionary* a = nullptr;
  Dictionary* b = nullptr;
};

TEST_F(DictionaryCacheTest, AddKeepsTheFirstDictionaryOfAPathAndReturnsTheOnePassedIn) {
  EXPECT_EQ(a, cache()->addDictionary("a.plist", a));
  EXPECT_EQ(2u, a->retainCount()) << "the cache holds one reference";
  // The return value does not tell whether the dictionary was stored: b comes back although a
  // stays under the path, and b's count remains 1.
  EXPECT_EQ(b, cache()->addDictionary("a.plist", b));
  EXPECT_EQ(a, cache()->dictionaryForKey("a.plist"));
  EXPECT_EQ(a, cache()->dictionaryForKey(assets_.file("a.plist").c_str())) << "keyed by the full path";
  EXPECT_EQ(1u, b->retainCount());
  EXPECT_EQ(nullptr, cache()->addDictionary("", b)) << "an empty path stores nothing";
  EXPECT_EQ(nullptr, cache()->addDictionary(nullptr, b));
  EXPECT_EQ(nullptr, cache()->dictionaryForKey("b.plist"));
  EXPECT_EQ("<CCDictionaryCache | Number of Dictionary = 1>", cache()->description());
}

TEST_F(DictionaryCacheTest, RemovalByDictionaryByKeyUnusedAndAll) {
  cache()->addDictionary("a.plist", a);
  // No such file was created, yet the entry is stored and found again under the same name, so one
  // dictionary can have several keys.
  cache()->addDictionary("other/a-again.plist", a);
  cache()->addDictionary("b.plist", b);
  cache()->removeDictionary(a);
  EXPECT_EQ(nullptr, cache()->dictionaryForKey("a.plist"));
  EXPECT_EQ(nullptr, cache()->dictionaryForKey("other/a-again.plist")) << "every key of the dictionary";
  EXPECT_EQ(b, cache()->dictionaryForKey("b.plist"));
  // Null is accepted by both removals and leaves the cache as it was.
  cache()->removeDictionary(nullptr);
  cache()->removeDictionaryForKey(nullptr);
  cache()->removeDictionaryForKey("b.plist");
  EXPECT_EQ("<CCDictionaryCache | Number of Dictionary = 0>", cache()->description());

  cache()->addDictionary("a.plist", a);
  Dictionary* lonely = new Dictionary();
  cache()->addDictionary("b.plist", lonely);
  // The count goes from 1 to 2 when added and back to 1 here, so the cache is the last holder. The
  // dictionary a has 2 and must survive the clean-up.
  lonely->release();
  cache()->removeUnusedDictionarys();
  EXPECT_EQ(a, cache()->dictionaryForKey("a.plist")) << "still held by the test";
  EXPECT_EQ(nullptr, cache()->dictionaryForKey("b.plist")) << "held by nothing but the cache";
  cache()->removeAllDictionarys();
  EXPECT_EQ(nullptr, cache()->dictionaryForKey("a.plist"));
  EXPECT_EQ(1u, a->retainCount());
}

TEST_F(DictionaryCacheTest, SnapshotDumpAndPurge) {
  cache()->addDictionary("a.plist", a);
  cache()->addDictionary("b.plist", b);
  // The snapshot is keyed by full path and holds references of its own, so the counts of a and b
  // stay raised until the pool lets it go.
  Dictionary* snapshot = cache()->snapshotDictionarys();
  EXPECT_EQ(2u, snapshot->count());
  EXPECT_EQ(a, snapshot->objectForKey(assets_.file("a.plist")));
  EXPECT_EQ(b, snapshot->objectForKey(assets_.file("b.plist")));
  testing_support::StdoutCapture out;
  cache()->dumpCachedDictionaryInfo();
  EXPECT_EQ("", out.text());
  CCDictionaryCache::purgeSharedDictionaryCache();
  engine::AutoreleasePool::instance().drain();  // the snapshot's references go
  EXPECT_EQ(1u, a->retainCount()) << "the purge released the cache's references";
  // The accessor makes a new, empty cache after a purge, and it can be filled again.
  EXPECT_EQ(nullptr, cache()->dictionaryForKey("a.plist"));
  cache()->addDictionary("a.plist", a);
  engine::Director::instance()->purge();
  EXPECT_EQ(1u, a->retainCount()) << "the director's purge purges the cache";
}

}  // namespace
