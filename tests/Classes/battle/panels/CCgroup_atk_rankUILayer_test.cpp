// The group damage rank's records order by their 64-bit damage, the larger first.
#include "Classes/battle/panels/CCgroup_atk_rankUILayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Classes/battle/panels/CCgroup_rank_itemUILayer.h"
#include "tests/Classes/battle/panels/panel_fixture.h"

namespace {

using battle_panel_test::PanelTest;

// The two larger values lie on either side of the 32-bit limit: 0x100000000 cut to 32 bits is 0
// and would sort last, and 0xFFFFFFFF read as a signed 32-bit number is -1. The records start out
// of order so that the comparator has to move them.
TEST(GroupRankOrder, LargerDamageFirstBeyondThirtyTwoBits) {
  std::vector<group_rank_record> records(3);
  records[0].damage = 5;
  records[0].name = "small";
  records[1].damage = 0x100000000LL;
  records[1].name = "huge";
  records[2].damage = 0xFFFFFFFFLL;
  records[2].name = "large";
  std::sort(records.begin(), records.end(), atk_rank_param());
  EXPECT_EQ("huge", records[0].name);
  EXPECT_EQ("large", records[1].name);
  EXPECT_EQ("small", records[2].name);
}

TEST_F(PanelTest, TheGroupRankHasAHeaderAndThreeRows) {
  put_quiet_stage();
  enter(2, kQuietStage);
  CCgroup_atk_rankUILayer* panel = hud()->group_rank_panel;
  ASSERT_NE(nullptr, panel);
  for (int index : {0, 1, 2, CCgroup_atk_rankUILayer::kTagHeader}) EXPECT_NE(nullptr, panel->row(index)) << index;
  // An index past the last row gives null, not some other child such as the header.
  EXPECT_EQ(nullptr, panel->row(3));
  EXPECT_EQ(30, panel->getPosition().x);
  EXPECT_EQ(640 - 120 - 110, panel->getPosition().y) << "below the role panel";
}

}  // namespace
