// The guide as a new player meets it: the first battle without a countdown,
// the controls shown one at a time, the pointers, and the enemies idle until
// the player has moved into the area, attacked and used the first skill; the
// second battle's pointers only on the second stage; and a wave without its
// dialogue going on at once.
#include <gtest/gtest.h>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/CCRole.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/guide/CCmain_guideUILayer.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/key_states.h"
#include "platform/engine/parallax_node.h"
#include "tests/Classes/battle/scene_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using battle_scene_test::SceneTest;
using engine_test::finger_down;
using engine_test::finger_up;
using engine_test::middle_of;

constexpr int kFirstStage = 10101, kSecondStage = 10102;

class GuideTest : public SceneTest {
 protected:
  // The number of stages the player has cleared before this battle (none of
  // them the stage played: a cleared stage tells no story again).
  void cleared(int stages) {
    doc()->data.map_scores.clear();
    for (int i = 0; i < stages; ++i) doc()->data.map_scores[unsigned(301 + i)] = {};
  }
  bool visible(const engine::Node* node) const { return node && node->isVisible(); }
  // The enemies that act (AI level above 0).
  int acting_enemies() {
    int n = 0;
    for (const auto& [id, role] : bm().roles) {
      if (id != bm().me && role->side == 1 && role->ai_level > 0) ++n;
    }
    return n;
  }
  // Frames until the guide stands at the step (at most `limit`).
  bool until_step(int step, int limit = 300) {
    for (int i = 0; i < limit && hud()->guide_step_no < step; ++i) frame();
    return hud()->guide_step_no >= step;
  }
  // Holds a finger on the node's middle for a frame, then lifts it.
  void press(const engine::Node* node, int finger) {
    const engine::Point at = middle_of(node);
    finger_down(finger, at.x, at.y);
    frame();
    finger_up(finger, at.x, at.y);
  }
  const CCRole* own() { return bm().get_role(bm().me); }
  const engine::Node* attack_button() const { return hud()->button_panel()->getChildByTag(10); }
};

TEST_F(GuideTest, TheFirstBattleTeachesTheControlsBeforeTheEnemiesAct) {
  cleared(0);
  doc()->joystick_setting = 0;
  enter(0, kFirstStage);
  ASSERT_EQ(BattleUILayer2::kGuideFirst, hud()->guide_kind);
  EXPECT_EQ(1, hud()->guide_skip);

  // The controls are hidden; the joystick comes back at step 3 and only then.
  EXPECT_FALSE(visible(attack_button()));
  for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(visible(hud()->skill_button(slot))) << slot;
  while (hud()->guide_step_no < 3) {
    EXPECT_FALSE(visible(hud()->control_node())) << "step " << hud()->guide_step_no;
    frame();
  }
  EXPECT_TRUE(visible(hud()->control_node()));
  EXPECT_TRUE(visible(CCmain_guideUILayer::instance()));
  EXPECT_EQ(hud()->control_layer(), CCmain_guideUILayer::instance()->getParent());

  // Step 4: hand and ring over the knob, the target marker at (600, 150) on the stage, the role marker.
  ASSERT_TRUE(until_step(5));
  ASSERT_NE(nullptr, hud()->guide_hand);
  ASSERT_NE(nullptr, hud()->guide_ring);
  const engine::Point knob_top = hud()->knob()->convertToWorldSpace(
      engine::Point(hud()->knob()->getContentSize().width / 2, hud()->knob()->getContentSize().height));
  EXPECT_EQ(knob_top, hud()->guide_hand->getPosition());
  EXPECT_TRUE(visible(hud()->guide_hand));
  ASSERT_NE(nullptr, hud()->guide_target);
  EXPECT_EQ(engine::Point(600, 150), hud()->guide_target->getPosition());
  EXPECT_EQ(static_cast<engine::Node*>(battle->getScrollLayer()), hud()->guide_target->getParent());
  ASSERT_NE(nullptr, hud()->guide_role_marker);

  // No countdown: the fight began without the armature ever showing.
  for (int i = 0; i < 60 && hud()->hud_phase != BattleUILayer2::kPhaseFight; ++i) {
    EXPECT_FALSE(visible(hud()->countdown_armature()));
    frame();
  }
  ASSERT_EQ(BattleUILayer2::kPhaseFight, hud()->hud_phase) << "within 2 s of the start";
  EXPECT_EQ(0, acting_enemies());

  // The step waits while the player stands still.
  run_seconds(2);
  EXPECT_EQ(5, hud()->guide_step_no);
  EXPECT_EQ(0, acting_enemies());

  // Moving right hides the pointers; the step ends inside the area.
  finger_down(1, 190, 150);
  frame();
  frame();
  EXPECT_FALSE(visible(hud()->guide_hand));
  for (int i = 0; i < 600 && hud()->guide_step_no == 5; ++i) frame();
  finger_up(1, 190, 150);
  ASSERT_EQ(6, hud()->guide_step_no) << "own x " << own()->x << ", depth " << own()->y;
  EXPECT_GT(own()->x, 520);
  EXPECT_LT(own()->x, 680);
  EXPECT_EQ(nullptr, hud()->guide_target);
  EXPECT_EQ(nullptr, hud()->guide_role_marker);
  EXPECT_TRUE(visible(attack_button()));

  // Step 7 points at the attack button with a wider ring; step 9 waits for J.
  ASSERT_TRUE(until_step(9));
  EXPECT_EQ(1.25f, hud()->guide_ring->getScale());
  EXPECT_TRUE(visible(hud()->guide_ring));
  run_seconds(1);
  EXPECT_EQ(9, hud()->guide_step_no);
  EXPECT_EQ(0, acting_enemies());
  finger_down(2, 700, 500);
  frame();
  frame();
  finger_up(2, 700, 500);
  EXPECT_GT(hud()->guide_step_no, 9);
  EXPECT_FALSE(visible(hud()->guide_hand));

  // Skill 1 appears at step 11; step 13 points at it and waits for U.
  ASSERT_TRUE(until_step(13));
  ASSERT_TRUE(visible(hud()->skill_button(0)));
  EXPECT_EQ(1.0f, hud()->guide_ring->getScale());
  run_seconds(1);
  EXPECT_EQ(13, hud()->guide_step_no);
  EXPECT_EQ(0, acting_enemies());
  press(hud()->skill_button(0), 3);

  // Then the pointers go and, at step 17, the enemies start.
  ASSERT_TRUE(until_step(17, 10));
  EXPECT_FALSE(visible(hud()->guide_hand));
  EXPECT_GT(acting_enemies(), 0);
  // The switch the later waves start from stays on.
  EXPECT_EQ(1, bm().enemy_ai_switch);
}

TEST_F(GuideTest, TheSecondBattlePointsAtSkillTwoOnlyOnTheSecondStage) {
  struct row {
    int stage;
    int skip;
    bool pointers;
  };
  for (const row& r : {row{kFirstStage, 0, false}, row{kSecondStage, 1, true}}) {
    SCOPED_TRACE(r.stage);
    TearDown();
    SetUp();
    cleared(1);
    enter(0, r.stage);
    ASSERT_EQ(BattleUILayer2::kGuideSecond, hud()->guide_kind);
    EXPECT_EQ(r.skip, hud()->guide_skip);
    for (int slot = 1; slot < 5; ++slot) EXPECT_FALSE(visible(hud()->skill_button(slot))) << slot;
    EXPECT_TRUE(visible(hud()->control_node())) << "the second guide keeps the joystick";
    EXPECT_TRUE(visible(attack_button()));
    bool countdown_seen = false;
    for (int i = 0; i < 150 && hud()->hud_phase != BattleUILayer2::kPhaseFight; ++i) {
      countdown_seen = countdown_seen || visible(hud()->countdown_armature());
      frame();
    }
    ASSERT_EQ(BattleUILayer2::kPhaseFight, hud()->hud_phase);
    EXPECT_EQ(!r.skip, countdown_seen);
    run_seconds(1);
    EXPECT_GT(hud()->guide_step_no, 4);
    if (!r.pointers) {
      // The steps do nothing: no pointer, skill 2 stays hidden.
      EXPECT_EQ(nullptr, hud()->guide_hand);
      EXPECT_FALSE(visible(hud()->skill_button(1)));
      continue;
    }
    ASSERT_EQ(5, hud()->guide_step_no);
    ASSERT_TRUE(visible(hud()->skill_button(1)));
    ASSERT_NE(nullptr, hud()->guide_hand);
    const engine::Node* button = hud()->skill_button(1);
    const engine::Point top =
        button->convertToWorldSpace(engine::Point(button->getContentSize().width / 2, button->getContentSize().height));
    EXPECT_EQ(top, hud()->guide_hand->getPosition());
    EXPECT_EQ(top, hud()->guide_ring->getPosition());
    press(button, 3);
    ASSERT_TRUE(until_step(7, 10));
    EXPECT_EQ(nullptr, hud()->guide_hand) << "removed at step 6";
    EXPECT_EQ(nullptr, hud()->guide_ring);
    EXPECT_GT(acting_enemies(), 0);
  }
}

TEST_F(GuideTest, AWaveWithoutDialogueGoesOnAtOnce) {
  // Stage 101 opens with talk 1; the guide's first stage has no dialogue.
  struct row {
    int stage;
    int demo_group;
    int talk;  // the dialogue's talk shown, 0 for none
  };
  for (const row& r : {row{kFirstStage, 0, 0}, row{101, 0, 1}, row{101, 1, 0}}) {
    SCOPED_TRACE(std::to_string(r.stage) + (r.demo_group ? " demo" : ""));
    TearDown();
    SetUp();
    cleared(3);
    doc()->battle_type = 0;
    doc()->next_map = r.stage;
    engine::Scene* next = BattleLayer2::scene();
    battle = dynamic_cast<BattleLayer2*>(next->getChildByTag(BattleLayer2::kTag));
    if (r.demo_group) battle->battle().group_word = int(0xf0000000u);
    engine::Director::instance()->replaceScene(next);
    int waited = 0;
    for (int i = 0; i < 60 && bm().state != BS_COUNTDOWN; ++i) {
      // A dialogue that runs ends as the dialogue layer reports it.
      if (bm().state == BS_WAIT_HUD && hud()->dialogue_pending) {
        CCSendMessage(hud()->GetHandle(), BattleUILayer2::kMsgDialogueEnd, 0, 0);
      } else if (bm().state == BS_WAIT_HUD) {
        ++waited;
      }
      frame();
    }
    EXPECT_EQ(BS_COUNTDOWN, bm().state);
    EXPECT_EQ(0, waited) << "without a dialogue state 7 ends in the frame it began";
    EXPECT_EQ(r.talk, hud()->talk_shown);
  }
}

TEST_F(GuideTest, TheGuideDialogHoldsTheWaveUntilItsButton) {
  enter(0, kFirstStage);
  ASSERT_NE(BS_COUNTDOWN, bm().state);
  hud()->guide_dialog_flag = 1;
  for (int i = 0; i < 60 && bm().state != BS_WAIT_HUD; ++i) frame();
  run_frames(30);
  EXPECT_EQ(BS_WAIT_HUD, bm().state) << "the wave waits";
  const std::string line = tree_line("CCzhandou_guideUILayer");
  EXPECT_NE(std::string::npos, line.find("z=10 pos=(280,220)")) << tree();
  std::size_t dialogs = 0;
  for (std::size_t at = tree().find("CCzhandou_guideUILayer"); at != std::string::npos;
       at = tree().find("CCzhandou_guideUILayer", at + 1)) {
    ++dialogs;
  }
  EXPECT_EQ(1u, dialogs) << "one dialog, however many frames wait";
  CCWnd* dialog = CCWnd::FromHandle(hud()->guide_dialog);
  ASSERT_NE(nullptr, dialog);
  const engine::Node* go_on = dynamic_cast<engine::Node*>(dialog)->getChildByTag(0);
  ASSERT_NE(nullptr, go_on);
  engine_test::tap_middle(go_on);
  EXPECT_EQ(0, hud()->guide_dialog_flag);
  EXPECT_EQ(BS_COUNTDOWN, bm().state) << "the wave goes on";
  frame();
  EXPECT_EQ("", tree_line("CCzhandou_guideUILayer"));
}

}  // namespace
