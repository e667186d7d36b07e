// The opening battle as a new account meets it: the script switches its three
// figures on and off on a clock that stands while a talk runs, tells the
// closing narration and goes on to role creation at 50 s of script time,
// whenever the narration ends; the skip goes there at once.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "Classes/battle/BattleTalkLayer.h"
#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/CCRole.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/director.h"
#include "tests/Classes/battle/scene_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using battle_scene_test::SceneTest;

constexpr int kOpeningMap = 66665, kOpeningHero = 14503;
// How long each of the three talks runs, in frames.
constexpr int kTalkFrames = 60;

class OpeningScriptTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    doc()->hero_config_id = kOpeningHero;
    enter(10, kOpeningMap);
  }
  // The dialogue's end, as the dialogue layer reports it to the HUD.
  void dialogue_ends() { CCSendMessage(hud()->GetHandle(), BattleUILayer2::kMsgDialogueEnd, 0, 0); }
  bool in_role_creation() const {
    return tree().find("chooserolelayer") != std::string::npos && !tree_has_battle();
  }
  static bool tree_has_battle() { return tree().find("BattleUILayer2") != std::string::npos; }
  // The figures 10000-10002 whose AI acts.
  std::set<int> acting() {
    std::set<int> ids;
    for (int id = 10000; id <= 10002; ++id) {
      const CCRole* role = bm().get_role(id);
      if (role && role->ai_level > 0) ids.insert(id);
    }
    return ids;
  }
};

TEST_F(OpeningScriptTest, TheScriptReachesRoleCreationAtFiftySecondsWheneverTheNarrationEnds) {
  // The narration of story 6 starts at 40 s; it ends before 43 s, between
  // 43 s and 50 s (the figures stopped already) or not before the scene changes.
  struct row {
    float narration_end;
  };
  for (const row& r : {row{41.5f}, row{46.0f}, row{55.0f}}) {
    SCOPED_TRACE(r.narration_end);
    TearDown();
    SetUp();
    ASSERT_NE(nullptr, hud());
    EXPECT_EQ(0, hud()->controls_on) << "the opening battle has no controls";
    std::map<int, std::set<int>> acting_at;  // whole script seconds -> the figures acting
    int talk_frames = 0, frames = 0;
    bool narration_ended = false;
    std::set<std::pair<int, int>> dialogues;  // (story, talk) of each dialogue shown
    float narration_fade = 0;
    float clock_at_wait = -1;
    // Kept past the scene change for its record of the calls into the dialogue.
    BattleUILayer2* kept = hud();
    kept->retain();
    while (frames < 3000 && !in_role_creation()) {
      BattleUILayer2* h = hud();
      const int step = h->script_step;
      if (step == 2 || step == 5 || step == 8) {
        // The clock stands while the talk runs.
        if (talk_frames == 0) clock_at_wait = h->script_seconds;
        EXPECT_EQ(clock_at_wait, h->script_seconds) << "step " << step;
        if (++talk_frames == kTalkFrames) {
          dialogue_ends();
          talk_frames = 0;
        }
      }
      if (!narration_ended && step >= 11 && h->script_seconds >= r.narration_end) {
        dialogue_ends();
        narration_ended = true;
      }
      if (h->talk_layer->isVisible()) {
        dialogues.insert({h->talk_layer->story_id(), h->talk_layer->talk_id()});
        if (h->talk_layer->story_id() == 6) narration_fade = h->talk_layer->story_fade();
      }
      const int second = int(h->script_seconds);
      if (h->script_running && !acting_at.count(second)) acting_at[second] = acting();
      frame();
      ++frames;
    }
    ASSERT_TRUE(in_role_creation()) << "after " << frames << " frames";
    EXPECT_EQ(r.narration_end < 50, narration_ended);
    // The countdown, 50 s of script time and the three talks of 2 s each.
    EXPECT_NEAR(float(frames) / 30, 3 + 50 + 3 * 2, 1.5f);
    EXPECT_EQ((std::set<std::pair<int, int>>{{0, 3}, {0, 4}, {0, 5}, {6, 0}}), dialogues);
    EXPECT_FLOAT_EQ(3.0f, narration_fade) << "the closing narration fades in slowly";
    EXPECT_FLOAT_EQ(0.6f, kept->talk_layer->story_fade()) << "and the fade is set back";
    kept->release();
    using ids = std::set<int>;
    EXPECT_EQ((ids{10000}), acting_at[5]);
    EXPECT_EQ((ids{10001}), acting_at[15]);
    EXPECT_EQ((ids{10002}), acting_at[25]);
    EXPECT_EQ((ids{10000, 10001, 10002}), acting_at[35]);
    EXPECT_EQ((ids{10000, 10001, 10002}), acting_at[42]);
    EXPECT_EQ((ids{}), acting_at[44]) << "the figures stop at 43 s";
  }
}

TEST_F(OpeningScriptTest, SkipGoesToRoleCreationAtOnce) {
  engine::Node* skip = nullptr;
  for (int i = 0; i < 150 && !(skip && skip->isVisible()); ++i) {
    frame();
    skip = hud()->getChildByTag(BattleUILayer2::kTagSkipMenu);
  }
  ASSERT_TRUE(skip && skip->isVisible()) << "shown from the countdown on";
  run_seconds(4);
  ASSERT_FALSE(acting().empty());
  BattleUILayer2* h = hud();
  engine_test::tap(910, 610);
  EXPECT_EQ(0, h->script_running);
  EXPECT_TRUE(acting().empty());
  frame();
  EXPECT_TRUE(in_role_creation());
}

}  // namespace
