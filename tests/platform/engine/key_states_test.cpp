/*
 * Checks that the key states form one shared table indexed by key code, whose entries keep their
 * value until overwritten or reset.
 */
#include "platform/engine/key_states.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyStates, HeldKeysStayUntilReleasedOrReset) {
  // The table is shared, so it is emptied first.
  engine::reset_key_states();
  unsigned char* keys = engine::key_states();
  keys[int('W')] = 1;
  keys[int('J')] = 1;
  EXPECT_EQ(1, engine::key_states()[int('W')]) << "one table for every reader";
  EXPECT_EQ(0, engine::key_states()[int('A')]);
  keys[int('W')] = 0;
  EXPECT_EQ(0, engine::key_states()[int('W')]);
  engine::reset_key_states();
  for (int code = 0; code < engine::kKeyStateCount; ++code) EXPECT_EQ(0, engine::key_states()[code]) << code;
}

}  // namespace
