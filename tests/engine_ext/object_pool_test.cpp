/*
 * Checks the slot pools that stand behind the new and delete of pooled classes. A pool grows in
 * blocks of 64 slots, hands slots out from the front of its free list and puts released ones at
 * the back, so a freed address comes back as late as possible. Objects of another size and memory
 * from elsewhere go to the heap. The tests use small probe classes, and the last one looks at the
 * engine's own pooled classes.
 */
#include "engine_ext/object_pool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/engine/dictionary.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/texture_cache.h"

namespace {

// Each K is a class of its own with a pool of its own, empty when a test starts.
template <int K>
struct Probe {
  CC_POOLED_CLASS(Probe)

 public:
  char bytes[40];
};

template <int K>
ccobject_pool_t<Probe<K>, 64>& pool() {
  // The 64 is part of the pool's type. Another number here would name a different pool that the
  // probes never use.
  return ccobject_pool_t<Probe<K>, 64>::instance();
}

TEST(ObjectPool, SlotsComeInAddressOrderAndAReleasedSlotWaitsBehindEveryFreeOne) {
  std::vector<Probe<1>*> taken;
  // 64 objects fill the first block, and the 65th takes the first slot of a second one.
  for (int i = 0; i < 65; ++i) taken.push_back(new Probe<1>());
  EXPECT_EQ(2, pool<1>().block_count());
  for (int i = 1; i < 64; ++i) {
    EXPECT_EQ(reinterpret_cast<char*>(taken[i - 1]) + sizeof(Probe<1>), reinterpret_cast<char*>(taken[i]));
  }
  char* secondBlock = reinterpret_cast<char*>(taken[64]);
  // The released slot queues up behind the 63 slots still free in the second block.
  delete taken[0];
  EXPECT_EQ(static_cast<void*>(taken[0]), pool<1>().free_list().back());
  Probe<1>* next = new Probe<1>();
  EXPECT_EQ(static_cast<void*>(secondBlock + sizeof(Probe<1>)), static_cast<void*>(next))
      << "the second slot of the second block, not the released one";
  EXPECT_EQ(65u, pool<1>().in_use_count());
  delete next;
  // Starts at 1 because the first object is already deleted.
  for (int i = 1; i < 65; ++i) delete taken[i];
  EXPECT_EQ(0u, pool<1>().in_use_count());
  EXPECT_EQ(2, pool<1>().block_count()) << "memory stays with the pool";
  EXPECT_EQ(128u, pool<1>().free_list().size());
}

TEST(ObjectPool, AllocCacheGrowsByOneBlockWithoutTakingASlot) {
  // The pool's method and the class's static one reach the same pool, so the two calls add two
  // blocks.
  pool<2>()._alloc_cache();
  Probe<2>::_alloc_cache();
  EXPECT_EQ(2, pool<2>().block_count());
  EXPECT_EQ(128u, pool<2>().free_list().size());
  EXPECT_EQ(0u, pool<2>().in_use_count());
}

struct Bigger : Probe<3> {
  char more[100];
};

TEST(ObjectPool, ALargerSubclassAndForeignMemoryGoToTheHeap) {
  // The subclass inherits the pooled operator new, which is given the larger size and so passes
  // the request to the heap.
  auto* big = new Bigger();
  EXPECT_FALSE(pool<3>().is_in_use(big));
  EXPECT_EQ(0, pool<3>().block_count()) << "no block for an object of another size";
  delete big;  // through the class's delete: back to the heap, which the sanitizers check
  void* foreign = std::malloc(24);
  // The test does not free this memory itself. The pool hands over a pointer it doesn't own and
  // must not add it to its free list.
  pool<3>().release(foreign);
  EXPECT_TRUE(pool<3>().free_list().empty());
}

TEST(ObjectPool, TheDebugFormsUseThePoolToo) {
  auto* p = new (__FILE__, __LINE__) Probe<4>();
  EXPECT_TRUE(pool<4>().is_in_use(p));
  // A delete expression would pick the plain form, so the one with file and line has to be called
  // by name.
  Probe<4>::operator delete(p, __FILE__, __LINE__);
  EXPECT_FALSE(pool<4>().is_in_use(p));
  EXPECT_EQ(64u, pool<4>().free_list().size());
}

#ifdef CC_POOL_ASAN
TEST(ObjectPool, AFreeSlotIsPoisonedUntilTaken) {
  auto* p = new Probe<5>();
  EXPECT_FALSE(__asan_address_is_poisoned(p->bytes));
  void* next = pool<5>().free_list().front();
  EXPECT_TRUE(__asan_address_is_poisoned(next));
  delete p;
  EXPECT_TRUE(__asan_address_is_poisoned(p));
}

TEST(ObjectPoolDeathTest, AUseAfterFreeOfAPooledObjectIsReported) {
  // The block runs in a child process, whose error output must contain the text below. The
  // volatile read keeps the compiler from dropping the access.
  EXPECT_DEATH(
      {
        auto* p = new Probe<6>();
        delete p;
        volatile char c = p->bytes[0];
        (void)c;
      },
      "use-after-poison");
}
#endif

TEST(ObjectPool, TheEngineSpritesContainersAndFramesArePooled) {
  // Other code may already hold dictionary elements, so the counts below are compared with this
  // starting value.
  const std::size_t elements = ccobject_pool_t<engine::DictElement, 64>::instance().in_use_count();
  engine::Sprite* sprite = new engine::Sprite();
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_TRUE((ccobject_pool_t<engine::Sprite, 64>::instance().is_in_use(sprite)));
  auto* array = new engine::Array();
  EXPECT_TRUE((ccobject_pool_t<engine::Array, 64>::instance().is_in_use(array)));
  auto* dict = new engine::Dictionary();
  dict->setObject(array, "a");
  EXPECT_TRUE((ccobject_pool_t<engine::Dictionary, 64>::instance().is_in_use(dict)));
  EXPECT_EQ(elements + 1, (ccobject_pool_t<engine::DictElement, 64>::instance().in_use_count()));
  // The texture lives on the stack, so the frame that refers to it has to be released before the
  // test returns.
  engine::Texture2D texture("t.png", 8, 8);
  auto* frame = new engine::SpriteFrame(&texture, engine::Rect(0, 0, 8, 8), false, engine::Point(), engine::Size(8, 8));
  EXPECT_TRUE((ccobject_pool_t<engine::SpriteFrame, 64>::instance().is_in_use(frame)));
  // The label inherits the sprite's operator new, but its larger size sends it to the heap.
  auto* label = new engine::LabelTTF();  // a larger sprite
  EXPECT_FALSE((ccobject_pool_t<engine::Sprite, 64>::instance().is_in_use(label)));
  label->release();
  frame->release();
  dict->release();
  array->release();
  sprite->release();
  EXPECT_FALSE((ccobject_pool_t<engine::Sprite, 64>::instance().is_in_use(sprite)));
  EXPECT_EQ(elements, (ccobject_pool_t<engine::DictElement, 64>::instance().in_use_count()));
}

}  // namespace
