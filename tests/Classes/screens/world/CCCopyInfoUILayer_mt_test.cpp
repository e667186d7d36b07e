// The older stage tip, which nothing in the client opens: its panel shows a
// stage's three star rows, and every button closes it after handing its way
// in (if it has one) to the notify window.
#include "Classes/screens/world/CCCopyInfoUILayer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/Classes/screens/world/stage_tip_fixture.h"

namespace {

using stage_tip_test::Messages;
using OldTipTest = stage_tip_test::StageTipRig;

TEST_F(OldTipTest, ThePanelShowsTheStarRowsAndEachButtonClosesTheTip) {
  CCCopyInfoUILayer* tip = CCCopyInfoUILayer::create();
  ASSERT_NE(nullptr, tip);
  tip->setNotifyHandle(map->GetHandle());
  tip->show();
  tip->set_map_id(101);
  frame();
  engine::Node* panel = tip->getChildByTag(CCCopyInfoUILayer::kTagPanel);
  ASSERT_NE(nullptr, panel);
  EXPECT_EQ("Ford of the Yellow River(1)", text(panel, 1));
  EXPECT_EQ("5", text(panel, 2));
  // Rows lv 0-2: exp, coin, honour, the drop's name.
  const char* rows[][4] = {{"20", "100", "0", "Tempering Stone"},
                           {"40", "200", "1", "Stamina Bun"},
                           {"60", "300", "2", "Bronze Chest"}};
  for (int lv = 0; lv < 3; ++lv) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[lv][i], text(panel, 3 + 4 * lv + i)) << "row " << lv << " part " << i;
  }
  ASSERT_TRUE(tap(tip, 18191));
  EXPECT_EQ((Messages{{273, 18082, 101}, {1026, 0, 0}}), map->got) << "no star check in the older tip";
}

}  // namespace
