// The general head strip from the logged-in player's generals (the Python
// game server's player data): the line-up generals in order, one head each,
// the chosen one in full colour and the others greyed.
#include "Classes/screens/character/head_strip.h"

#include <gtest/gtest.h>

#include "Classes/screens/character/CCheadUILayer.h"
#include "Classes/ui/widgets/CCScrollView2.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/screens/screen_fixture.h"

namespace {

using model_test::Fields;

class HeadStripTest : public screen_test::ScreenRig {
 protected:
  void SetUp() override {
    ScreenRig::SetUp();
    model_test::PlayerInfo own;
    own.parts = 0x8;
    // General 0 and 2 in the line-up (state 4), general 1 recruited only.
    own.generals = model_test::list({Fields().u32s({0, 14000, 0, 12, 0, 4}), Fields().u32s({1, 14001, 0, 5, 0, 3}),
                                     Fields().u32s({2, 14002, 0, 7, 0, 4})});
    start(own);
  }
  static engine::Sprite* picture(CCheadUILayer* head) { return dynamic_cast<engine::Sprite*>(head->first()); }
};

TEST_F(HeadStripTest, TheLineupGeneralsAreHeadsAndTheChosenOneIsInFullColour) {
  EXPECT_EQ((std::vector<unsigned>{0, 2}), screens::lineup_generals());
  screens::head_strip strip = screens::head_strip::build(engine::Size(300, 100));
  ASSERT_NE(nullptr, strip.view);
  ASSERT_EQ(2u, strip.heads.size());
  EXPECT_EQ(1, strip.heads[1]->getTag());
  EXPECT_EQ(engine::Point(100, 0), strip.heads[1]->getPosition());
  strip.choose(1);
  ASSERT_NE(nullptr, picture(strip.heads[0]));
  EXPECT_EQ(100, picture(strip.heads[0])->getOpacity());
  EXPECT_EQ(100, picture(strip.heads[0])->getColor().r);
  EXPECT_EQ(255, picture(strip.heads[1])->getOpacity());
  EXPECT_EQ(255, picture(strip.heads[1])->getColor().g);
}

}  // namespace
