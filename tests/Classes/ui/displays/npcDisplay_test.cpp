// A non-player character of the sample table: the task marker by state, the name label.
#include "Classes/ui/displays/npcDisplay.h"

#include <gtest/gtest.h>

#include "tests/Classes/ui/displays/display_fixture.h"

namespace {

using NpcDisplayTest = display_test::DisplayTest;

// Drives one table character through three states and a name, and reads back the marker and the
// label it builds. The marker is fetched once, so a change of state must replay or hide that same
// display.
TEST_F(NpcDisplayTest, MarkerAndName) {
  auto* npc = on_stage<npcDisplay>(20010);
  ASSERT_NE(npc, nullptr);
  npc->set_state(10000000);
  ArmatureDisplay* marker = npc->get_marker();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->getPosition(), engine::Point(0, 220));
  EXPECT_TRUE(marker->isVisible());
  EXPECT_EQ(movement(marker), "renwu");
  npc->set_state(10000002);
  EXPECT_EQ(movement(marker), "wancheng");
  npc->set_state(0);
  EXPECT_FALSE(marker->isVisible());
  npc->set_name("Elder Qiao");
  // Found by tag 1; it stands at the marker's own place, (0, 220).
  engine::Node* name = npc->getChildByTag(1);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name->typeName(), "LabelBMFont");
  EXPECT_EQ(name->describe(), "Elder Qiao");
  EXPECT_EQ(name->getPosition(), engine::Point(0, 220));
}

}  // namespace
