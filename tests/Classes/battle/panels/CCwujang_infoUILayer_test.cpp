// The generals panels: the own player's generals in the rows beside the role
// panel, the arena opponent's from the last row, and a row that shows its
// general defeated once it falls or the simulation no longer has it.
#include "Classes/battle/panels/CCwujang_infoUILayer.h"

#include <gtest/gtest.h>

#include "Classes/battle/battleman2.h"
#include "Classes/battle/panels/CCwujiang_info_itemUILayer.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/battle/panels/panel_fixture.h"

namespace {

using battle_panel_test::PanelTest;

// Each panel is read as one string, so a single comparison covers which rows are filled, their
// order and their defeated marks. The tests call enter themselves, because the arena case needs
// battle type 1 and the others type 0.
class GeneralsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    put_quiet_stage();
  }
  // "-" for a hidden row, else the head's frame and "defeated" when marked.
  static std::string row_state(const CCwujang_infoUILayer* panel, int index) {
    const CCwujiang_info_itemUILayer* row = panel->row(index);
    // A missing row becomes a text of its own, so the comparison fails with a readable message
    // instead of a null access.
    if (!row) return "(no row)";
    if (!row->isVisible()) return "-";
    const auto* head = dynamic_cast<const engine::Sprite*>(row->getChildByTag(CCwujiang_info_itemUILayer::kTagPortrait));
    const bool marked = row->getChildByTag(CCwujiang_info_itemUILayer::kTagDefeated)->isVisible();
    return head->getFrameName() + (marked ? " defeated" : "");
  }
  static std::string rows(const CCwujang_infoUILayer* panel) {
    return row_state(panel, 0) + " | " + row_state(panel, 1) + " | " + row_state(panel, 2);
  }
  unsigned own_uid() const { return doc()->data.own.kernel.uid; }
};

TEST_F(GeneralsTest, WithoutGeneralsEveryRowIsHidden) {
  enter(0, kQuietStage);
  ASSERT_NE(nullptr, hud()->generals_panel);
  EXPECT_EQ("- | - | -", rows(hud()->generals_panel));
}

TEST_F(GeneralsTest, TheOwnGeneralsFillAtMostTheThreeRows) {
  enter(0, kQuietStage);
  add_role(2, own_uid(), 14011, 14011, 1000, 1000);
  add_role(3, kOtherUid, 14012, 14012, 1000, 1000, ROLE_AI_B);  // another player's
  add_role(4, own_uid(), 14013, 14013, 1000, 0);                 // fallen already
  add_role(5, own_uid(), 0, 14001, 1000, 1000);                  // a player figure, no general
  add_role(6, own_uid(), 14014, 14014, 0, 100);                  // no maximum: no share left
  add_role(7, own_uid(), 14015, 14015, 1000, 1000);              // a fourth has no row
  // The roles came after the scene was entered, so the panel has to collect its generals now.
  // Roles 2, 4 and 6 take the rows in that order: 3 has another uid, 5 has general 0, and 7 finds
  // the three rows taken.
  hud()->generals_panel->init_wujiang();
  EXPECT_EQ("wj14011.png | wj14013.png defeated | wj14014.png defeated", rows(hud()->generals_panel));
  EXPECT_EQ(100, hud()->generals_panel->row(2)->hp_bar()->getPercentage()) << "all lost";
}

TEST_F(GeneralsTest, ARowRefreshesEverySecondAndADeletedGeneralIsDefeated) {
  enter(0, kQuietStage);
  CCRole* first = add_role(2, own_uid(), 14011, 14011, 1000, 1000);
  add_role(3, own_uid(), 14012, 14012, 1000, 1000);
  hud()->generals_panel->init_wujiang();
  CCwujiang_info_itemUILayer* row0 = hud()->generals_panel->row(0);
  // The bar shows the HP lost, not the HP left: full health is 0, and 250 of 1000 further down
  // gives 75.
  EXPECT_EQ(0, row0->hp_bar()->getPercentage());
  first->stats.hp = 250;
  // 15 frames here and 18 below: the first stop is before the one-second refresh, the second after
  // it.
  run_seconds(0.5f);
  EXPECT_EQ(0, row0->hp_bar()->getPercentage()) << "not before the second is over";
  run_seconds(0.6f);
  EXPECT_EQ(75, row0->hp_bar()->getPercentage());
  // With the role gone there is no HP to read any more, yet the row keeps its head and gets the
  // mark; it does not go blank.
  bm().erase_role(3);
  run_seconds(1.1f);
  EXPECT_EQ("wj14011.png | wj14012.png defeated | -", rows(hud()->generals_panel));
  first->stats.hp = 0;
  run_seconds(1.1f);
  EXPECT_EQ("wj14011.png defeated | wj14012.png defeated | -", rows(hud()->generals_panel));
  // HP given back after the fall must not revive the row: the bar stays at 100 and does not go to
  // 50.
  first->stats.hp = 500;
  run_seconds(1.1f);
  EXPECT_TRUE(row0->defeated()) << "a defeated row stops refreshing";
  EXPECT_EQ(100, row0->hp_bar()->getPercentage());
}

TEST_F(GeneralsTest, TheArenaOpponentsGeneralsFillFromTheLastRow) {
  enter(1, kQuietStage);
  CCwujang_infoUILayer* panel = hud()->opponent_generals_panel;
  ASSERT_NE(nullptr, panel);
  EXPECT_EQ(CCwujang_infoUILayer::kSideOpponent, panel->side());
  add_role(2, kOtherUid, 14011, 14011, 1000, 1000, ROLE_AI_B);
  add_role(3, kOtherUid, 14012, 14012, 1000, 1000);  // without 0x800
  add_role(4, own_uid(), 14013, 14013, 1000, 1000, ROLE_AI_B);
  add_role(5, kOtherUid, 14014, 14014, 1000, 1000, ROLE_AI_B);
  // The opponent's panel wants a foreign uid together with ROLE_AI_B, which leaves roles 2 and 5.
  // Filling starts at row 2, so 14011 stands last, 14014 above it, and row 0 stays empty.
  panel->init_wujiang();
  // Role 4 carries ROLE_AI_B too, but the flag does not keep it out of the own panel, where the
  // uid counts.
  hud()->generals_panel->init_wujiang();
  EXPECT_EQ("- | wj14014.png | wj14011.png", rows(panel));
  EXPECT_EQ("wj14013.png | - | -", rows(hud()->generals_panel)) << "the own side's panel";
}

}  // namespace
