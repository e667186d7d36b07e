// The star-condition panel over a real battle role: the time limit, the
// hit-point threshold, a lost battle and a role without a maximum.
#include "Classes/battle/CCfuben_startipUILayer.h"

#include <gtest/gtest.h>

#include "Classes/battle/battleman2.h"
#include "Classes/data/global_config.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/progress_timer.h"
#include "tests/Classes/battle/scene_fixture.h"

namespace {

using battle_scene_test::SceneTest;

// The fixture owns bm_ and never starts it: panel_for only gives it a placeholder own role,
// reached as role 0. The tests can therefore set hit points by hand without a running fight
// changing them.
class StarPanelTest : public SceneTest {
 protected:
  // A panel on the stage's conditions (time limit and threshold) watching the own role.
  CCfuben_startipUILayer* panel_for(int time_limit, int threshold) {
    // The item belongs to the shared configuration and is handed out as const; the cast lets the
    // test write its conditions into it. This comes before the panel is created, and each call
    // sets both values, so none carries over from an earlier panel.
    map_item* item = const_cast<map_item*>(singleton_t<global_config_t>::instance()->get_map_item(101));
    item->targets[0].tm = time_limit;
    item->targets[0].combo = threshold;
    bm_.init_debug_me(14001);
    CCfuben_startipUILayer* panel = CCfuben_startipUILayer::create();
    panel->set_map_id(101);
    panel->set_role(&bm_, 0);
    scene->addChild(panel);
    // The time does not count during this frame: until start_count() the panel shows the full
    // limit.
    frame();
    return panel;
  }
  bool shown(CCfuben_startipUILayer* panel, int tag) { return panel->getChildByTag(tag)->isVisible(); }
  std::string text(CCfuben_startipUILayer* panel, int tag) {
    // The cast is unchecked, so only tags of text labels may be passed.
    return static_cast<engine::LabelTTF*>(panel->getChildByTag(tag))->getString();
  }
  CCRole* me() { return bm_.get_role(0); }
  battleman2 bm_;
};

TEST_F(StarPanelTest, TheTimeRunsOutAndTheHitPointsFallBelowTheThreshold) {
  CCfuben_startipUILayer* panel = panel_for(3, 50);
  EXPECT_EQ("00:03", text(panel, CCfuben_startipUILayer::kTagTimeText));
  EXPECT_EQ("50%", text(panel, CCfuben_startipUILayer::kTagHpText));
  EXPECT_EQ(100, panel->time_bar()->getPercentage());
  EXPECT_FALSE(shown(panel, CCfuben_startipUILayer::kTagTimeFailed));
  panel->start_count();
  run_seconds(1.1f);
  // One of three seconds is gone, which leaves 2 / 3 or 66.7 percent. The bar moves in whole
  // seconds: a smooth one would stand near 63.3 at 1.1 s.
  EXPECT_NEAR(200.0f / 3, panel->time_bar()->getPercentage(), 0.01);
  me()->stats.hp = me()->combat.max_hp * 0.4;
  run_seconds(0.4f);
  EXPECT_TRUE(shown(panel, CCfuben_startipUILayer::kTagHpFailed));
  EXPECT_FALSE(shown(panel, CCfuben_startipUILayer::kTagHpText));
  me()->stats.hp = me()->combat.max_hp;
  // 1.1 + 0.4 + 2.5 s make 4 s, past the limit of 3 s. The refilled hit points bring the bar back
  // to 100 but do not take back the failure mark.
  run_seconds(2.5f);
  EXPECT_TRUE(shown(panel, CCfuben_startipUILayer::kTagHpFailed)) << "a missed threshold stays missed";
  EXPECT_EQ(100, panel->hp_bar()->getPercentage());
  EXPECT_TRUE(shown(panel, CCfuben_startipUILayer::kTagTimeFailed));
  EXPECT_FALSE(shown(panel, CCfuben_startipUILayer::kTagTimeText));
  EXPECT_EQ(0, panel->time_bar()->getPercentage());
  EXPECT_TRUE(shown(panel, CCfuben_startipUILayer::kTagClear));
}

TEST_F(StarPanelTest, EdgesOfTheConditions) {
  {
    SCOPED_TRACE("a threshold of 0 never fails; a time limit of 0 fails at the first tick");
    CCfuben_startipUILayer* panel = panel_for(0, 0);
    panel->start_count();
    // 0 is not below a threshold of 0, so even a role without hit points keeps this condition.
    me()->stats.hp = 0;
    run_seconds(1.1f);
    EXPECT_FALSE(shown(panel, CCfuben_startipUILayer::kTagHpFailed));
    EXPECT_TRUE(shown(panel, CCfuben_startipUILayer::kTagTimeFailed));
  }
  {
    SCOPED_TRACE("a role without maximum hit points leaves the bar and the mark as they are");
    CCfuben_startipUILayer* panel = panel_for(60, 50);
    panel->start_count();
    // The maximum is taken away only after the panel has shown a full bar. A share of 10 out of 0
    // has no value, so the bar has to keep its 100.
    me()->combat.max_hp = 0;
    me()->stats.hp = 10;
    run_seconds(0.7f);
    EXPECT_EQ(100, panel->hp_bar()->getPercentage());
    EXPECT_FALSE(shown(panel, CCfuben_startipUILayer::kTagHpFailed));
  }
  {
    SCOPED_TRACE("a role the simulation dropped is no longer read");
    CCfuben_startipUILayer* panel = panel_for(60, 50);
    panel->start_count();
    bm_.erase_role(0);
    // 0.7 s is longer than the 0.4 s in which the first test sees a change of hit points noticed,
    // so the panel has looked for the erased role by now and left the bar as it was.
    run_seconds(0.7f);
    EXPECT_EQ(100, panel->hp_bar()->getPercentage());
  }
}

TEST_F(StarPanelTest, ALostBattleFailsEveryCondition) {
  CCfuben_startipUILayer* panel = panel_for(60, 50);
  // Neither start_count() nor a further frame is needed: the marks switch inside this call,
  // although time is left and the role's hit points were not touched.
  panel->fail();
  for (int tag : {CCfuben_startipUILayer::kTagTimeFailed, CCfuben_startipUILayer::kTagHpFailed,
                  CCfuben_startipUILayer::kTagClearFailed}) {
    EXPECT_TRUE(shown(panel, tag)) << tag;
  }
  for (int tag : {CCfuben_startipUILayer::kTagTimeText, CCfuben_startipUILayer::kTagHpText,
                  CCfuben_startipUILayer::kTagClear}) {
    EXPECT_FALSE(shown(panel, tag)) << tag;
  }
}

}  // namespace
