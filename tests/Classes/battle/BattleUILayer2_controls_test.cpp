// The battle controls as the player's fingers meet them: the joystick's keys,
// its dead zone and the floating joystick's bounds, the attack area, a second
// finger, the skills' MP covers and the auto-fight toggle.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/data/global_config.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "message_queue/singleton.h"
#include "platform/engine/key_states.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/scene_dump.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/battle/scene_fixture.h"
#include "tests/Classes/data/config_tree_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using battle_scene_test::SceneTest;
using engine_test::finger_down;
using engine_test::finger_move;
using engine_test::finger_up;

// The tests put fingers down, move and lift them at screen points, then read the outcome from the
// engine's shared key table, from the HUD's nodes or from the simulation behind bm(). key() reads
// one entry of that table and keys_held() joins the held ones into a string, so one comparison
// shows both that the expected keys are down and that the rest of its list is not. Tests that
// expect a key call fighting() first, because touches before the fight phase press nothing.
// SkillControlsTest adds a learnt skill with an icon on top of this.
unsigned char key(char code) { return engine::key_states()[int(code)]; }

// The order is that of the list, not of pressing: up-left reads "WA", down-right "SD", down-left
// "AS". An empty string means none of the ten is held.
std::string keys_held() {
  std::string out;
  for (char c : {'W', 'A', 'S', 'D', 'J', 'U', 'I', 'O', 'L', 'H'}) {
    if (key(c)) out += c;
  }
  return out;
}

class ControlsTest : public SceneTest {
 protected:
  // Runs the start of stage 101 until the HUD reports the fight phase, giving up after 300 frames.
  // The joystick setting is stored before the scene is entered.
  void fighting(int joystick = 0) {
    doc()->joystick_setting = joystick;
    enter(0, 101);
    for (int i = 0; i < 300 && hud()->hud_phase != BattleUILayer2::kPhaseFight; ++i) frame();
    ASSERT_EQ(BattleUILayer2::kPhaseFight, hud()->hud_phase);
  }
};

TEST_F(ControlsTest, TheJoystickHoldsTheKeysOfItsDirection) {
  fighting();
  // The knob's centre may travel (120 - 40) / 2 = 40 from the pad's centre, which keeps its edge
  // inside the pad.
  EXPECT_EQ(40, hud()->joystick_radius) << "pad 120, knob 40";
  // Squared distance: 20 * 20 = 400, so a touch less than 20 away from the centre presses nothing.
  EXPECT_EQ(400, hud()->dead_zone_sq);
  struct row {
    float x, y;
    const char* keys;
  };
  // The pad's centre is (150, 150). Touches 10 and 19 away (100 and 361 squared) stay in the dead
  // zone; (120, 180) is 30 left and 30 up, 1800 squared, and holds two keys.
  for (const row& r : {row{160, 150, ""}, row{150, 169, ""}, row{190, 150, "D"}, row{150, 190, "W"},
                       row{150, 110, "S"}, row{120, 180, "WA"}, row{100, 150, "A"}, row{180, 120, "SD"}}) {
    SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
    finger_down(1, r.x, r.y);
    EXPECT_EQ(r.keys, keys_held());
    finger_up(1, r.x, r.y);
    EXPECT_EQ("", keys_held());
  }
  // The knob follows inside the rim and stops at it outside.
  finger_down(1, 160, 150);
  EXPECT_EQ(engine::Point(10, 0), hud()->knob()->getPosition());
  // The finger is 250 to the right of the centre, but the knob's offset is cut to the radius of 40
  // while the direction is kept.
  finger_move(1, 400, 150);
  EXPECT_EQ(engine::Point(40, 0), hud()->knob()->getPosition());
  EXPECT_EQ("D", keys_held());
  // The key table changes with the touch itself; the simulation's copy needs this frame.
  frame();
  EXPECT_EQ(1, bm().keys[3]) << "D reaches the simulation's input in the next frame";
  finger_up(1, 400, 150);
  EXPECT_EQ(engine::Point(0, 0), hud()->knob()->getPosition());
}

TEST_F(ControlsTest, TheHiddenFloatingJoystickFollowsTheFingerButStaysInTheScreen) {
  // With setting 2 the joystick is invisible until a finger lands, and then centres itself on that
  // finger.
  fighting(2);
  EXPECT_FALSE(hud()->control_node()->isVisible());
  finger_down(1, 200, 220);
  EXPECT_TRUE(hud()->control_node()->isVisible());
  EXPECT_EQ(engine::Point(200, 220), hud()->control_node()->getPosition());
  // The centre is dragged after the finger but stops at min_centre on both axes. The finger ends
  // up below and left of it, which is why A and S are held.
  finger_move(1, 0, 0);
  const engine::Point c = hud()->control_node()->getPosition();
  EXPECT_EQ(hud()->min_centre, c.x);
  EXPECT_EQ(hud()->min_centre, c.y);
  EXPECT_EQ("AS", keys_held());
  finger_up(1, 0, 0);
  EXPECT_FALSE(hud()->control_node()->isVisible());
}

TEST_F(ControlsTest, TheRightHalfOffTheButtonsAttacks) {
  fighting();
  // This point lies on the right half of the screen and on no button, yet it presses J and gives
  // the attack button its pressed picture.
  finger_down(2, 700, 500);
  EXPECT_EQ("J", keys_held());
  auto* attack = dynamic_cast<engine::Sprite*>(hud()->button_panel()->getChildByTag(10));
  ASSERT_NE(nullptr, attack);
  EXPECT_EQ("ui07_buttom-attack-p.png", attack->getFrameName());
  finger_up(2, 700, 500);
  EXPECT_EQ("", keys_held());
  EXPECT_EQ("ui07_buttom-attack.png", attack->getFrameName());
}

TEST_F(ControlsTest, ASecondFingerTakesOverTheSkillTouch) {
  fighting();
  finger_down(2, 700, 500);
  // The newer finger's id replaces 2 in skill_touch_id, so lifting finger 2 no longer matches and
  // J stays down until finger 3 goes.
  finger_down(3, 800, 560);
  EXPECT_EQ(3, hud()->skill_touch_id);
  finger_up(2, 700, 500);
  EXPECT_EQ("J", keys_held()) << "lifting the first finger releases nothing";
  finger_up(3, 800, 560);
  EXPECT_EQ("", keys_held());
}

// Enters the stage by hand instead of through fighting(), which would run past the phase under
// test. The same two points give J and D once the fight is on.
TEST_F(ControlsTest, NoSkillTouchBeforeTheCountdownEnds) {
  doc()->joystick_setting = 0;
  enter(0, 101);
  ASSERT_EQ(BattleUILayer2::kPhaseStart, hud()->hud_phase);
  finger_down(2, 700, 500);
  finger_down(1, 190, 150);
  EXPECT_EQ("", keys_held()) << "the joystick moves nothing before the fight either";
  finger_up(2, 700, 500);
  finger_up(1, 190, 150);
}

class SkillControlsTest : public ControlsTest {
 protected:
  // The first role's first skill is one whose icon the sheet has, and it is learnt.
  void SetUp() override {
    ControlsTest::SetUp();
    std::string roles = config_tree::read_file(config_tree::sample_dir() + "/etc/base_table.xml");
    const std::string from = "id=\"14001\" n=\"30001\" d=\"30002\" sk0=\"16011\"";
    // Without this check a changed sample table would make find() return npos, and replace() would
    // throw instead of failing with a clear message.
    ASSERT_NE(std::string::npos, roles.find(from));
    roles.replace(roles.find(from), from.size(), "id=\"14001\" n=\"30001\" d=\"30002\" sk0=\"15001\"");
    put_update("etc/base_table.xml", roles);
    global_config_t* config = singleton_t<global_config_t>::instance();
    // Comes after put_update() so that the reload reads the edited table.
    config->reload();
    ASSERT_TRUE(config->load_armature_table("armature_table.xml"));
    doc()->data.own.skills.push_back(skill_info{1, 0, 15001, 1});
  }
};

TEST_F(SkillControlsTest, TheCoverShowsWhileTheMpDoesNotExceedTheCost) {
  fighting();
  ASSERT_NE(nullptr, hud()->skill_button(0));
  EXPECT_TRUE(hud()->skill_button(0)->isVisible());
  EXPECT_FALSE(hud()->skill_button(1)->isVisible()) << "a skill without an icon stays hidden";
  ASSERT_NE(nullptr, hud()->mp_cover(0));
  CCRole* me = bm().get_role(bm().me);
  struct row {
    float mp;
    bool covered;
  };
  // Equality counts as not enough: 29 and 30 are covered, 31 is free.
  for (const row& r : {row{29, true}, row{30, true}, row{31, false}}) {  // the whirl costs 30
    me->stats.mp = r.mp;
    run_frames(4);
    // Written a second time to undo any change the running battle made to the MP during the first
    // four frames.
    me->stats.mp = r.mp;
    run_frames(4);
    EXPECT_EQ(r.covered, hud()->mp_cover(0)->isVisible()) << r.mp;
  }
}

TEST_F(SkillControlsTest, ASkillButtonHoldsItsKeyAndItsSweepLastsAtLeastASecond) {
  fighting();
  const engine::Node* button = hud()->skill_button(0);
  // A node's position is in its parent's coordinates, so the parent converts it to the point the
  // finger needs.
  const engine::Point at = button->getParent()->convertToWorldSpace(button->getPosition());
  finger_down(2, at.x, at.y);
  EXPECT_EQ("U", keys_held());
  finger_up(2, at.x, at.y);
  EXPECT_EQ("", keys_held());
  // A cooldown of 0.4 s would be over at the first check, 0.8 s in. The sweep still runs there and
  // has ended at 1.2 s, which shows the one-second minimum.
  bm().get_role(bm().me)->skills[0].cd = 0.4f;
  hud()->onSkill(bm().me, 0);
  EXPECT_FALSE(hud()->ready_armature(0)->isVisible());
  run_seconds(0.8f);
  EXPECT_GT(hud()->sweep(0)->getPercentage(), 0);
  run_seconds(0.4f);
  EXPECT_EQ(0, hud()->sweep(0)->getPercentage());
  EXPECT_TRUE(hud()->ready_armature(0)->isVisible());
}

TEST_F(ControlsTest, AutoFightOpensAfterTheFirstSection) {
  fighting();
  engine::MenuItemToggle* toggle = hud()->auto_fight_toggle();
  ASSERT_NE(nullptr, toggle);
  const engine::Point at = toggle->getParent()->convertToWorldSpace(toggle->getPosition());
  engine_test::tap(at.x, at.y);
  EXPECT_EQ(0u, toggle->getSelectedIndex()) << "the tap is undone";
  EXPECT_EQ(0, bm().auto_fight);
  // The notice hangs on the notification layer, so that layer is dumped on its own.
  const std::string overlay = engine::dump_tree(CCNotificationLayer::instance());
  EXPECT_NE(std::string::npos, overlay.find("Auto-fight opens after the first chapter.")) << overlay;
  // Scores for these three maps are what unlocks the toggle: the next tap at the same point stays
  // selected.
  for (unsigned map : {101u, 102u, 103u}) doc()->data.map_scores[map] = mapscore_info{};
  engine_test::tap(at.x, at.y);
  EXPECT_EQ(1u, toggle->getSelectedIndex());
  EXPECT_EQ(1, bm().auto_fight);
  ASSERT_NE(nullptr, hud()->auto_fight_armature());
  EXPECT_TRUE(hud()->auto_fight_armature()->isVisible());
  EXPECT_NE(std::string::npos, tree_line("auto_fight").find("tuoguan")) << tree();
  engine_test::tap(at.x, at.y);
  EXPECT_FALSE(hud()->auto_fight_armature()->isVisible());
}

}  // namespace
