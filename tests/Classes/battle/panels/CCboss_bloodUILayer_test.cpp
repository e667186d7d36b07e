// The boss bar in a dungeon battle: the seven layers of the maximum HP, the
// damage trail, and the bar staying three seconds after the boss fell.
#include "Classes/battle/panels/CCboss_bloodUILayer.h"

#include <gtest/gtest.h>

#include "Classes/battle/battleman2.h"
#include "Classes/data/global_config.h"
#include "message_queue/singleton.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/battle/panels/panel_fixture.h"

namespace {

using battle_panel_test::PanelTest;

// Opens a battle of type 0 on the stage without monsters. The bar belongs to the HUD, and the
// tests drive it through the HUD's showblood and changeblood, not directly.
class BossBarTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The stage files have to be in place before enter, which loads the map by its number.
    put_quiet_stage();
    enter(0, kQuietStage);
    bar = hud()->boss_bar;
    ASSERT_NE(nullptr, bar);
  }
  // On the last layer nothing lies under the front bar and the back bar is hidden; the marker lets
  // a row of expectations state that as text.
  std::string back_frame() const {
    auto* back = dynamic_cast<engine::Sprite*>(bar->getChildByTag(CCboss_bloodUILayer::kTagBackBar));
    return back && back->isVisible() ? back->getFrameName() : "(hidden)";
  }
  std::string front_frame() const { return bar->front_bar()->getSprite()->getFrameName(); }

  CCboss_bloodUILayer* bar = nullptr;
};

TEST_F(BossBarTest, ABossThatAppearsShowsItsNameAndPortrait) {
  EXPECT_NE(std::string::npos, tree_line("CCboss_bloodUILayer").find(" hidden")) << "hidden until a boss appears";
  CCRole* boss = add_role(10500, kOtherUid, 0, 20003, 70, 35, ROLE_BOSS);
  hud()->showblood(boss, true);
  const std::string line = tree_line("CCboss_bloodUILayer");
  EXPECT_EQ(std::string::npos, line.find(" hidden")) << line;
  EXPECT_EQ(10500, bar->shown_role());
  // The expected name is looked up in the configuration, so the check holds for whatever text the
  // tables give this role.
  global_config_t* config = singleton_t<global_config_t>::instance();
  EXPECT_EQ(config->get_string(unsigned(config->get_role_base_item(20003)->n)),
            text_of(bar, CCboss_bloodUILayer::kTagName));
  engine::Node* head = bar->getChildByTag(CCboss_bloodUILayer::kTagPortrait);
  EXPECT_EQ("ui02_rb20003_r.png", dynamic_cast<engine::Sprite*>(head)->getFrameName());
  EXPECT_EQ(-1, head->getScaleX()) << "mirrored";
  hud()->showblood(boss, false);
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(BossBarTest, LayersOfTheMaximumHp) {
  struct row {
    double max_hp, hp;
    const char *back, *front, *layers;
    float percent;
  };
  // A layer is a seventh of the maximum, rounded up: 70 gives 10 and 71 gives 11. The layer count
  // is the HP divided by that, rounded up but at least 1, and the percentage is what the top layer
  // has left. 35 of 70 is four layers with 5 of 10 in the fourth, so 50; 30 fills the third
  // exactly, so x3 at 100. With 70 of 71, six layers take 66 and 4 of 11 remain, a whole 36. The
  // back bar shows the layer below the front one.
  const row rows[] = {
      {70, 35, "ui07_boss-xuecao3.png", "ui07_boss-xuecao4.png", "x4", 50},
      {70, 70, "ui07_boss-xuecao6.png", "ui07_boss-xuecao7.png", "x7", 100},
      {70, 30, "ui07_boss-xuecao2.png", "ui07_boss-xuecao3.png", "x3", 100},
      {70, 5, "(hidden)", "ui07_boss-xuecao1.png", "x1", 50},
      // Not a multiple of seven: layers of 11, the last one 5 long; full HP is still 100 %.
      {71, 71, "ui07_boss-xuecao6.png", "ui07_boss-xuecao7.png", "x7", 100},
      {71, 70, "ui07_boss-xuecao6.png", "ui07_boss-xuecao7.png", "x7", 36},
      {70, 0, "(hidden)", "ui07_boss-xuecao1.png", "x1", 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.hp) + " of " + std::to_string(r.max_hp));
    CCRole* boss = add_role(10500, kOtherUid, 0, 20003, r.max_hp, r.hp, ROLE_BOSS);
    hud()->showblood(boss, true);
    EXPECT_EQ(r.back, back_frame());
    EXPECT_EQ(r.front, front_frame());
    EXPECT_EQ(r.layers, text_of(bar, CCboss_bloodUILayer::kTagLayers));
    EXPECT_EQ(r.percent, bar->front_bar()->getPercentage());
    EXPECT_EQ(r.percent, bar->trail_bar()->getPercentage()) << "at once";
    // The next row adds a role with the same id, so this one has to go first.
    bm().erase_role(10500);
  }
  CCRole* boss = add_role(10500, kOtherUid, 0, 20003, 70, 35, ROLE_BOSS);
  hud()->showblood(boss, true);
  EXPECT_EQ("35/70", text_of(bar, CCboss_bloodUILayer::kTagHpText));
}

TEST_F(BossBarTest, HpAboveTheMaximumCountsItsLayersAtOnce) {
  // A layer is never shorter than 1, so 1e12 HP makes 1e12 layers. That count does not fit in 32
  // bits, and stepping through the layers one by one would take far too long.
  CCRole* boss = add_role(10500, kOtherUid, 0, 20003, 0, 1e12, ROLE_BOSS);
  hud()->showblood(boss, true);
  EXPECT_EQ("x1000000000000", text_of(bar, CCboss_bloodUILayer::kTagLayers));
  EXPECT_EQ(1, bar->layer_size()) << "a maximum of 0 still makes layers of 1";
}

TEST_F(BossBarTest, TheTrailFollowsTheHitAndTheBarStaysThreeSecondsAfterTheBossFell) {
  CCRole* boss = add_role(10500, kOtherUid, ROLE_ELITE, 20003, 70, 35, ROLE_ELITE);
  hud()->showblood(boss, true);
  // 32 is three full layers of 10 and 2 in the fourth, so the front bar drops to 20 while the
  // trail still stands at 50.
  boss->stats.hp = 32;
  hud()->changeblood(boss);
  EXPECT_EQ(20, bar->front_bar()->getPercentage());
  EXPECT_EQ(50, bar->trail_bar()->getPercentage()) << "the trail waits 0.1 s";
  // Seven frames are about 0.23 s, enough for the wait and for the trail to catch up.
  run_frames(7);
  EXPECT_EQ(20, bar->trail_bar()->getPercentage());
  boss->stats.hp = 0;
  hud()->changeblood(boss);
  EXPECT_EQ("0/70", text_of(bar, CCboss_bloodUILayer::kTagHpText));
  // 84 frames here and 12 below: 2.8 s is short of the three seconds, 3.2 s is past them.
  run_seconds(2.8f);
  EXPECT_TRUE(bar->isVisible());
  run_seconds(0.4f);
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(BossBarTest, AnotherBossTakesTheBarWithItsOwnLayers) {
  CCRole* first = add_role(10500, kOtherUid, 0, 20003, 70, 35, ROLE_BOSS);
  hud()->showblood(first, true);
  CCRole* second = add_role(10501, kOtherUid, 0, 20001, 700, 650, ROLE_ELITE);
  // No showblood was called for this role; changeblood alone moves the bar to it. Its maximum of
  // 700 makes layers of 100, and 650 reaches into the seventh because six of them hold 600.
  hud()->changeblood(second);
  EXPECT_EQ(10501, bar->shown_role());
  EXPECT_EQ(100, bar->layer_size());
  EXPECT_EQ("x7", text_of(bar, CCboss_bloodUILayer::kTagLayers));
  EXPECT_EQ("ui02_rb20001_r.png",
            dynamic_cast<engine::Sprite*>(bar->getChildByTag(CCboss_bloodUILayer::kTagPortrait))->getFrameName());
}

}  // namespace
