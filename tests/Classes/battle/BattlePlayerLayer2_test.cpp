// The stage layer: pre-building the displays a battle map needs, the idle
// pool, the displays of roles gone from the simulation, the damage-number
// limits and the cap on one sound per frame.
#include "Classes/battle/BattlePlayerLayer2.h"

#include <gtest/gtest.h>

#include "Classes/data/global_config.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/playerDisplay.h"
#include "message_queue/singleton.h"
#include "tests/Classes/battle/scene_fixture.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

using battle_scene_test::SceneTest;

// Runs the stage layer on a small made-up stage and on the sample battle, and checks which
// displays it builds, reuses and updates. The pool tests install the stage with put_stage() and
// create the layer on its own, so that nothing but their own calls builds displays. The other
// tests enter a battle, change the simulation through bm() and then run a frame or call the
// layer's update directly, and read the effect from the stage, the HUD or the sound counts.
// put_stage() must come before the layer or the battle that uses the stage.
constexpr int kStage = 951;

class BattlePlayerLayer2Test : public SceneTest {
 protected:
  // Stage 951: steps of 3, then 4, then 1 bandits (groups 1, 3 and 4).
  void put_stage() {
    // The stage needs two parts: an entry in the map table that names its file, and the file
    // itself. The entry goes before the first closing map tag so that it lands inside the list.
    std::string stages = config_tree::read_file(config_tree::sample_dir() + "/etc/map_table.xml");
    stages.insert(stages.find("</map>"), "<item id='951' scene='2' name='41101' file='stage_fixture.xml'/>");
    put_update("etc/map_table.xml", stages);
    put_update("maps/stage_fixture.xml",
               "<root><map id='951' bg_id='2' y='100' h='300' ailv='3'><npcs/>"
               "<step level='1' story_id='0' talk_id='0' x='0' width='960' s='0'>"
               "<group g='1' x='600' e='20001' l='1' a='0' h='0' as='100' c='0'/></step>"
               "<step level='1' story_id='0' talk_id='0' x='960' width='960' s='0'>"
               "<group g='3' x='1500' e='20001' l='1' a='0' h='0' as='100' c='0'/></step>"
               "<step level='1' story_id='0' talk_id='0' x='1920' width='960' s='0'>"
               "<group g='4' x='2500' e='20001' l='1' a='0' h='0' as='100' c='0'/></step>"
               "</map></root>");
    // Both files have to be stored before reload(), and the map is loaded last. The armature table
    // is loaded again after the reload, so that the displays of the bandits can be looked up.
    global_config_t* config = singleton_t<global_config_t>::instance();
    config->reload();
    ASSERT_TRUE(config->load_armature_table("armature_table.xml"));
    ASSERT_EQ(1, config->load_game_map(kStage));
  }
};

TEST_F(BattlePlayerLayer2Test, TwoConsecutiveStepsSizeThePool) {
  put_stage();
  BattlePlayerLayer2* stage = BattlePlayerLayer2::create();
  // The pool has to cover two neighbouring steps at once. The pairs here need 3 + 4 = 7 and 4 + 1
  // = 5 bandits, and the larger one counts, not the sum of 8 over the whole stage.
  EXPECT_EQ((std::map<int, int>{{20001, 7}}), stage->needed());
  EXPECT_EQ(1, stage->get_display_type());
  EXPECT_EQ(7, stage->calc_precreate_display_amount());
  int steps = 0;
  while (stage->precreate_display_one()) ++steps;
  EXPECT_EQ(7, steps) << "each build of a needed display reports 1; the call after the last builds nothing";
  EXPECT_EQ(7u, stage->pooled(20001));
  // The amount is what is still to be built, so it falls from 7 to 0 as the pool fills.
  EXPECT_EQ(0, stage->calc_precreate_display_amount());
  EXPECT_TRUE(doc()->battle_armatures.count(20001));
}

TEST_F(BattlePlayerLayer2Test, DependentsGrowByTheirCountAndKeepTheirMinimum) {
  put_stage();
  BattlePlayerLayer2* stage = BattlePlayerLayer2::create();
  // 10001 needs two 30001 per display, at least 4 once it is known.
  stage->add_ext_precreate_display(10001);
  EXPECT_EQ(2, stage->dependents().at(30001)) << "a new dependent: count x needed";
  // The second call raises the need for 10001 to 2, and that new total is multiplied again: 2 x 2
  // = 4 is added to the 2 already there. The result of 6 is above the minimum of 4, so the minimum
  // doesn't show.
  stage->add_ext_precreate_display(10001);
  EXPECT_EQ(6, stage->dependents().at(30001)) << "max(4, 2 + 2 x 2)";
  // Seven bandits from the stage, two 10001 and six 30001 make 15; dependents are built along with
  // the displays that need them.
  EXPECT_EQ(7 + 2 + 6, stage->calc_precreate_display_amount());
  while (stage->precreate_display_one()) {
  }
  EXPECT_EQ(2u, stage->pooled(10001));
  EXPECT_EQ(6u, stage->pooled(30001));
}

TEST_F(BattlePlayerLayer2Test, ARoleGoneFromTheSimulationGivesItsDisplayToTheNextOfItsKind) {
  put_stage();
  enter(0, kStage);
  run_frames(5);
  ASSERT_FALSE(bm().sides[1].empty()) << "the first wave stands";
  // The id is copied out because erase_role removes the map entry it was read from. The display
  // pointer stays usable after that, since the display goes back to the pool and is not destroyed.
  const int first = bm().sides[1].begin()->first;
  ArmatureDisplay* display = battle->stage()->display_of(first);
  ASSERT_NE(nullptr, display);
  const std::size_t idle = battle->stage()->pooled(20001);
  bm().erase_role(first);
  // Erasing the role touches the simulation alone; the stage finds the missing role and takes its
  // display back in the next frame.
  run_frames(1);
  EXPECT_EQ(nullptr, display->getParent()) << "no ghost stays on the stage";
  EXPECT_FALSE(display->isVisible());
  EXPECT_EQ(idle + 1, battle->stage()->pooled(20001));
  add_role_param p;
  p.id = 12345;
  // The same cfg as the erased bandit, because the pool is kept by cfg; another kind would not get
  // this display. The id is new, so the match can't come from a leftover link to the old role.
  p.cfg = 20001;
  p.side = 1;
  p.x = 500;
  p.y = 150;
  ASSERT_EQ(0, bm().add_role(p));
  run_frames(1);
  EXPECT_EQ(display, battle->stage()->display_of(12345)) << "the last pooled display is taken first";
  EXPECT_TRUE(display->isVisible());
}

TEST_F(BattlePlayerLayer2Test, FewerDamageNumbersWithMoreRoles) {
  struct row {
    int roles, numbers;
  };
  // The rows sit on both sides of each step: 6 roles allow 8 numbers, 7 and 8 allow 6, 9 and 10
  // allow 5, and 11 allow 4.
  for (const row& r : {row{6, 8}, row{7, 6}, row{8, 6}, row{9, 5}, row{10, 5}, row{11, 4}}) {
    EXPECT_EQ(r.numbers, BattlePlayerLayer2::check_load_balance(r.roles)) << r.roles << " roles";
  }
  put_stage();
  enter(0, kStage);
  run_frames(3);
  // The limit is a static of playerDisplay, shared by all figures, and the running stage has to
  // keep it in line with the current number of roles.
  EXPECT_EQ(BattlePlayerLayer2::check_load_balance(int(bm().roles.size())), playerDisplay::m_smax_hurt_animation);
}

TEST_F(BattlePlayerLayer2Test, OneHitSoundPlaysAtMostThreeTimesAFrame) {
  enter(0, 101);
  // Five bullets with one sound are more than the limit of three, so two requests have to be
  // dropped. The total of 6 after the second call is more than one play per bullet, so bullets
  // that stay in the list ask again in the next frame.
  for (int i = 0; i < 5; ++i) {
    auto* b = new bullet_t();
    b->id = 200000 + i;
    b->hit_sound = 41;
    bm().bullets[0].push_back(b);
  }
  battle->stage()->updateMoves(0);
  EXPECT_EQ(3, effect_plays(41));
  battle->stage()->update(0);
  EXPECT_EQ(6, effect_plays(41)) << "the count starts again with the next frame";
}

TEST_F(BattlePlayerLayer2Test, EventsReachTheHud) {
  enter(0, 101);
  BattlePlayerLayer2* stage = battle->stage();
  struct row {
    int event;
    const char* deferred;  // the later part's operation asked for, or null
  };
  // The events are written straight into the simulation and the stage is updated with zero time,
  // without a whole frame, so each check sees the effect of the event just set.
  for (const row& r : {row{BE_WIPED_OUT, "wait_relife"}}) {
    bm().event = r.event;
    stage->update(0);
    EXPECT_EQ(1, hud()->deferred[r.deferred]) << r.event;
  }
  bm().event = BE_FINISHING_BLOW;
  stage->update(0);
  EXPECT_EQ(BattleUILayer2::kPhaseFight, hud()->hud_phase) << "the finishing strike";
  bm().event = BE_SEND_RESULT;
  stage->update(0);
  EXPECT_EQ(0, hud()->in_fight) << "the result was sent";
  bm().event = BE_GO_SOUND;
  stage->update(0);
  EXPECT_EQ(1, effect_plays(512));
  bm().event = BE_SHOW_GO;
  stage->update(0);
  EXPECT_NE(std::string::npos, tree_line("countdown").find("GO")) << tree();
  EXPECT_TRUE(hud()->countdown_armature()->isVisible());
  // Has to follow the BE_SHOW_GO step, which made the armature visible; otherwise the hidden state
  // would prove nothing.
  bm().event = BE_HIDE_GO;
  stage->update(0);
  EXPECT_FALSE(hud()->countdown_armature()->isVisible());
  bm().event = BE_SPEED;
  bm().result_phase = 2;
  stage->update(0);
  EXPECT_EQ(0, hud()->clock_running) << "the battle clock stops with the result";
}

TEST_F(BattlePlayerLayer2Test, TheSampleRolesFightAsBattleFigures) {
  enter(0, 101);
  run_frames(2);
  // The cast tells a battle figure from a plain ArmatureDisplay. The two frames before it give the
  // stage time to create the display of the own role.
  ASSERT_NE(nullptr, dynamic_cast<playerDisplay*>(battle->stage()->display_of(bm().me))) << tree();
  // The attack requests of the simulation, as the stage layer plays them on the own figure.
  struct row {
    int action;
    const char* line;
  };
  // Skill actions lie 20 above the skill number (21 is skill1, 25 is skill5), and attack actions
  // 24 above the attack number (26 is atk2, 29 is atk5).
  for (const row& r : {row{21, "fighter skill1"}, row{25, "fighter skill5"}, row{26, "fighter atk2"},
                       row{29, "fighter atk5"}}) {
    bm().get_role(bm().me)->action = r.action;
    battle->stage()->update(0);
    EXPECT_NE("", tree_line(r.line)) << r.action << "\n" << tree();
  }
}

}  // namespace
