// The battle HUD's exchange schedules in a running battle scene, the window
// timers and the cache clock on the test's clock: the hurt reports after the
// start countdown, the endless tower's time limit and the wait for an AI master.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/panels/CCgame_dynamicUILayer.h"
#include "Classes/battle/panels/CCgame_rankUILayer.h"
#include "Classes/battle/panels/CCgame_timeUILayer.h"
#include "Classes/battle/battleman2.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/battle/scene_fixture.h"

namespace {

using battle_scene_test::SceneTest;

class ExchangeScheduleTest : public SceneTest {
 protected:
  // A battle of the type whose process generator (and so its battle seed) starts from `seed`,
  // its posts caught, run to the end of the start countdown.
  void fight(int type, long seed) {
    srand48(seed);
    enter(type, 101);
    bm().post = [this](int, CMessageBody* body, int) {
      if (auto* envelope = dynamic_cast<CGameInsideRequest*>(body)) posts.push_back({frames, envelope->sub_type});
      return 0;
    };
    for (int i = 0; i < 600 && hud()->hud_phase != BattleUILayer2::kPhaseFight; ++i) step();
    ASSERT_EQ(BattleUILayer2::kPhaseFight, hud()->hud_phase);
    countdown_end = frames;
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      ++frames;
    }
  }
  // Frames after the countdown's end at which hurt reports were posted.
  std::vector<int> reports() const {
    std::vector<int> out;
    for (const auto& [frame, sub_type] : posts) {
      if (sub_type == GI_GAME_HURT_SYNC_REQUEST) out.push_back(frame - countdown_end);
    }
    return out;
  }
  // Battle results posted (the endless limit's time-out sends one).
  int results() const {
    int n = 0;
    for (const auto& [frame, sub_type] : posts) n += sub_type == GI_GAME_OVER_REQUEST;
    return n;
  }
  std::string time_text() const {
    engine::Node* panel = hud()->game_time_panel();
    auto* label = panel ? dynamic_cast<engine::LabelTTF*>(panel->getChildByTag(0)) : nullptr;
    return label ? label->getString() : "?";
  }

  int frames = 0, countdown_end = 0;
  std::vector<std::pair<int, unsigned>> posts;
};

TEST_F(ExchangeScheduleTest, DungeonHurtReportsComeAtRThenOneSecondLaterThenEveryThree) {
  fight(0, 41);
  const int r = int(hud()->hurt_sync_left * 1000 + 0.5f);
  ASSERT_GE(r, 0);
  ASSERT_LT(r, 1000);
  step(12 * 30);
  const std::vector<int> at = reports();
  ASSERT_GE(at.size(), 4u);
  // On the 0.1 s tick (three frames) that reaches r: the tick's time began up to two frames earlier.
  EXPECT_NEAR(r * 30.0 / 1000, at[0], 3.0) << "r = " << r << " ms";
  EXPECT_EQ(30, at[1] - at[0]);
  EXPECT_EQ(90, at[2] - at[1]);
  EXPECT_EQ(90, at[3] - at[2]);
}

TEST_F(ExchangeScheduleTest, TheFirstDelayIsDrawnFromTheSeededBattle) {
  fight(0, 41);
  const float first = hud()->hurt_sync_left;
  TearDown();
  SetUp();
  posts.clear();
  frames = 0;
  fight(0, 41);
  EXPECT_EQ(first, hud()->hurt_sync_left) << "the same seed, the same delay";
  TearDown();
  SetUp();
  fight(0, 4242);
  EXPECT_NE(first, hud()->hurt_sync_left);
}

TEST_F(ExchangeScheduleTest, TheEndlessFloorsLimitRunsOutInTheTimeOfItsRecord) {
  doc()->data.endless.word2 = 2;  // floor 3 of the sample: survive 60 s
  fight(4, 41);
  EXPECT_EQ(2, hud()->endless_kind);
  EXPECT_EQ("01:00", time_text());
  auto* icon = dynamic_cast<engine::Sprite*>(hud()->game_time_panel()->getChildByTag(2));
  ASSERT_NE(nullptr, icon);
  EXPECT_EQ("ui07_xianshi_sc.png", icon->getFrameName());
  EXPECT_FALSE(hud()->game_time_panel()->getChildByTag(1)->isVisible()) << "the title stays hidden";
  step(30 * 30);
  EXPECT_EQ("00:30", time_text());
  EXPECT_EQ(0, results());
  step(30 * 30 + 3);
  EXPECT_EQ(1, results());
  EXPECT_EQ(0, hud()->endless_kind);
  step(60);
  EXPECT_EQ(1, results()) << "once";
}

TEST_F(ExchangeScheduleTest, StoppingTheCalculatedTimeEndsTheEndlessLimit) {
  doc()->data.endless.word2 = 2;
  fight(4, 41);
  step(10 * 30);
  hud()->stopCalcTime();
  EXPECT_EQ(0, hud()->endless_kind);
  step(60 * 30);
  EXPECT_EQ(0, results());
}

TEST_F(ExchangeScheduleTest, AGroupBattleWithoutAMasterTakesTheAiAfterTenSeconds) {
  fight(2, 41);
  ASSERT_EQ(0, bm().group_word & GROUP_BATTLE);
  ASSERT_EQ(1, hud()->master_wait_armed);
  step(9 * 30);
  EXPECT_EQ(0, bm().group_word & GROUP_AI_MASTER);
  step(2 * 30);
  EXPECT_NE(0, bm().group_word & GROUP_AI_MASTER);
  EXPECT_EQ(0, hud()->master_wait_armed);
}

}  // namespace
