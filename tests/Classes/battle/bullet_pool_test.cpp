/*
 * Drives the bullet pool through get, release and the new and delete of bullet_t, and reads
 * get_alloc_amount to see how many blocks were made. The pool is one shared instance, so every
 * test destroys it and fetches it anew, and block counts start afresh.
 */
#include "Classes/battle/bullet_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class BulletPool : public ::testing::Test {
 protected:
  void SetUp() override {
    bullet_pool_t::destroy();
    pool = bullet_pool_t::instance();
  }
  void TearDown() override { bullet_pool_t::destroy(); }
  bullet_pool_t* pool = nullptr;
};

TEST_F(BulletPool, TheSixtyFifthSlotMakesASecondBlock) {
  std::vector<void*> slots;
  for (int i = 0; i < 64; ++i) slots.push_back(pool->get(sizeof(bullet_t)));
  EXPECT_EQ(pool->get_alloc_amount(), 1);
  slots.push_back(pool->get(sizeof(bullet_t)));
  EXPECT_EQ(pool->get_alloc_amount(), 2);
  for (void* s : slots) pool->release(s);
  // The 65 released slots and the 63 untouched ones of the second block make 128, so this loop
  // uses up both blocks exactly.
  for (int i = 0; i < 128; ++i) pool->get(sizeof(bullet_t));
  EXPECT_EQ(pool->get_alloc_amount(), 2) << "released slots are used again before a new block";
}

TEST_F(BulletPool, ReleasedSlotsComeBackFirstInFirstOut) {
  std::vector<void*> slots;
  for (int i = 0; i < 64; ++i) slots.push_back(pool->get(sizeof(bullet_t)));
  pool->release(slots[3]);
  pool->release(slots[1]);
  EXPECT_EQ(pool->get(sizeof(bullet_t)), slots[3]);
  EXPECT_EQ(pool->get(sizeof(bullet_t)), slots[1]);
}

TEST_F(BulletPool, BulletsLiveInTheSlotsAndAReleaseOfWhatIsNotInUseIsRefused) {
  auto* b = new bullet_t();
  b->id = 100000;
  EXPECT_EQ(pool->get_alloc_amount(), 1);
  // Kept as a number, since the pointer itself may not be used after the delete.
  const auto slot_address = reinterpret_cast<std::uintptr_t>(b);
  delete b;
  int outside = 0;
  pool->release(&outside);
  for (int i = 0; i < 63; ++i) EXPECT_NE(reinterpret_cast<std::uintptr_t>(pool->get(sizeof(bullet_t))), slot_address) << i;
  void* last = pool->get(sizeof(bullet_t));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(last), slot_address) << "the released slot waits behind the untouched ones";
  pool->release(last);
  pool->release(last);  // twice: refused, the free list holds it once
  EXPECT_EQ(pool->get(sizeof(bullet_t)), last);
  EXPECT_EQ(pool->get_alloc_amount(), 1);
  // All 64 slots are in use now. Had the double release queued the slot twice, the count would
  // stay at 1.
  pool->get(sizeof(bullet_t));
  EXPECT_EQ(pool->get_alloc_amount(), 2);
}

}  // namespace
