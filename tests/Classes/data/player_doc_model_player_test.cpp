// The values the model derives from the player data: the stamina gained
// while away, and the scene limit of the unlocked-scene bits.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/data/player_doc.h"
#include "platform/engine/file_utils.h"
#include "tests/support/test_paths.h"

namespace {

// Runs the calculations directly on a document without a network: a test sets the input fields,
// calls the method and reads the result.
class DerivedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the document is built, so that it never sees another writable path.
    engine::FileUtils::instance()->setWritablePath(writable_.path());
    doc = std::make_unique<player_doc>();
  }
  void TearDown() override {
    // The document goes first, while its path still holds; the reset then keeps the path from
    // reaching later tests.
    doc.reset();
    engine::FileUtils::instance()->reset();
  }
  testing_support::TempDir writable_;
  std::unique_ptr<player_doc> doc;
};

// The cap is tested before each gain, not after it, so 99 may rise to 104. From 95 one gain
// reaches 100, and the other two half hours of the 5400 s are dropped as the time moves to now.
TEST_F(DerivedTest, StaminaGrowsFiveEachHalfHourWhileBelowTheCap) {
  constexpr int kCap = 100;
  struct Row {
    const char* name;
    unsigned stamina;
    int elapsed;  // seconds since the last gain
    unsigned stamina_after;
    int last_gain_after;  // seconds after the old last gain; -1: now
  };
  const Row rows[] = {
      {"1 below the cap: cap + 4", kCap - 1, 1800, kCap + 4, 1800},
      {"at cap + 4: nothing added, the time moves to now", kCap + 4, 1800, kCap + 4, -1},
      {"at the cap", kCap, 1800, kCap, -1},
      {"two half hours", kCap - 20, 3600, kCap - 10, 3600},
      {"the second step reaches the cap and stops there", kCap - 5, 5400, kCap, -1},
      {"not yet a half hour", kCap - 20, 1799, kCap - 20, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    doc->vip_row.tl = kCap;
    const unsigned last_gain = unsigned(player_doc::now() - row.elapsed);
    doc->data.tmp.A[7] = last_gain;
    doc->data.tmp.B[0] = static_cast<unsigned short>(row.stamina);
    doc->calc_tili();
    EXPECT_EQ(row.stamina_after, doc->data.tmp.B[0]);
    const unsigned expected_gain =
        row.last_gain_after < 0 ? unsigned(player_doc::now()) : last_gain + unsigned(row.last_gain_after);
    EXPECT_EQ(expected_gain, doc->data.tmp.A[7]);
  }
  doc->data.tmp.B[0] = kCap - 1;
  doc->data.tmp.A[7] = unsigned(player_doc::now() - 1800);
  doc->calc_tili();
  // The first call used up the half hour and left 104, so the second finds nothing to add.
  doc->calc_tili();
  EXPECT_EQ(kCap + 4, doc->data.tmp.B[0]) << "at the next check nothing is added";
}

// The limit is the index of the highest set bit minus 16: 0x00070000 has bit 18 on top and gives
// 2. Lower bits do not count, and without a bit above 16 the limit is 0.
TEST_F(DerivedTest, TheSceneLimitIsTheHighestUnlockedBitAboveSixteen) {
  const std::pair<unsigned, int> rows[] = {
      {0x0000FFFF, 0}, {0x00010000, 0}, {0x00020000, 1}, {0x00070000, 2}, {0x80000001, 15}, {0x40010000, 14},
  };
  for (const auto& [bits, limit] : rows) {
    doc->data.settings.unlocked_scene_bits = bits;
    doc->calc_scene_limit();
    EXPECT_EQ(limit, doc->scene_limit) << std::hex << bits;
  }
}

}  // namespace
