// The walking layer of the running sample town: a walk's target and duration,
// what a walk's end tells the HUD (an NPC reached, the portal entered with its
// stage filter), the NPC task marks from the real start-up script's task
// texts, and entering a battle through the loading scene.
#include "Classes/flow/GamePlayerLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Classes/flow/loadinglayer.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/displays/baseDisplay.h"
#include "Classes/ui/displays/roleSimpleDisplay.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/director.h"
#include "platform/engine/parallax_node.h"
#include "tests/Classes/flow/town_fixture.h"

namespace {

using town_test::Heard;
using town_test::RecordingWindow;
using town_test::TownTest;

class WalkTest : public TownTest {
 protected:
  // The sample town (3200 wide, NPCs at x 400, 900, 1400 and 1900) with the own role at (x, y).
  void enter_at(float x, float y) {
    launch_town(x, y);
    ASSERT_NE(nullptr, enter_town());
    ASSERT_NE(nullptr, walking()->own_role());
  }
  engine::Point own() const { return walking()->own_role()->getPosition(); }
  // Frames the walk took (each a fixed 1/30 s).
  int walk_frames() {
    int n = 0;
    while (walking()->is_walking() && n < 2000) {
      frame();
      ++n;
    }
    return n;
  }
  int voices(int npc) const {
    int n = 0;
    for (const auto& call : engine::AudioEngine::instance()->calls()) {
      if (call.what == "playEffect" && call.file == "sounds/" + std::to_string(npc) + ".wav") ++n;
    }
    return n;
  }
};

TEST_F(WalkTest, AWalksTargetAndDuration) {
  const struct {
    const char* what;
    engine::Point from, to, end;
    int dir;
  } cases[] = {
      {"right, as asked", {1000, 200}, {1300, 250}, {1300, 250}, 1},
      {"right past the portal's edge stops in the portal", {1000, 200}, {3000, 100}, {2807, 169}, 1},
      {"right exactly at the edge is not clamped", {1000, 200}, {2938, 100}, {2938, 100}, 1},
      {"left never clamps, even in the portal zone", {3150, 200}, {3000, 80}, {3000, 80}, -1},
  };
  enter_at(1000, 200);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    walking()->own_role()->setPosition(c.from);
    walking()->moveto(c.to);
    EXPECT_TRUE(walking()->is_walking());
    EXPECT_FLOAT_EQ(float(c.dir), walking()->own_role()->getArmature()->getScaleX());
    EXPECT_EQ(2, walking()->own_role()->get_default_play()) << "the walk movement";
    EXPECT_TRUE(walking()->walk_marker()->isVisible());
    EXPECT_FLOAT_EQ(c.end.x, walking()->walk_marker()->getPosition().x);
    const double seconds = (std::fabs(c.end.x - c.from.x) + std::fabs(c.end.y - c.from.y)) * 0.0015;
    const int n = walk_frames();
    EXPECT_NEAR(seconds * 30, n, 1.5);
    EXPECT_FLOAT_EQ(c.end.x, own().x);
    EXPECT_FLOAT_EQ(c.end.y, own().y);
    EXPECT_EQ(1, walking()->own_role()->get_default_play()) << "idle again";
    EXPECT_FALSE(walking()->walk_marker()->isVisible());
  }
}

TEST_F(WalkTest, ATapWalksWithinTheGroundBand) {
  enter_at(600, 150);
  RecordingWindow* hud = record_hud();
  const struct {
    float tap_y, end_y;
  } cases[] = {{320, 300}, {40, 60}, {180, 180}};
  for (const auto& c : cases) {
    // The finger is on the screen; the camera follows the role past the screen's middle.
    const float camera = walking()->camera_offset();
    engine_test::tap(500, c.tap_y);
    frame();
    ASSERT_TRUE(walk_ends());
    EXPECT_FLOAT_EQ(500 + camera, own().x);
    EXPECT_FLOAT_EQ(c.end_y, own().y) << "tap at y " << c.tap_y;
  }
  EXPECT_EQ(3u, hud->of(WM_TOWN_WALK_STARTED).size());
  // The camera keeps the role in the middle of the 960-point screen.
  EXPECT_NEAR(own().x - 480, walking()->camera_offset(), 2);
  EXPECT_FLOAT_EQ(-walking()->camera_offset(), town()->getScrollLayer()->getPosition().x);
}

TEST_F(WalkTest, AWalkEndingUnderAnNpcTellsTheHudAndPlaysItsVoiceOnce) {
  enter_at(600, 150);
  RecordingWindow* hud = record_hud();
  const struct {
    engine::Point to;
    int posts;
  } cases[] = {
      {{495, 294}, 0},  // below the arrival height
      {{495, 295}, 1},  // within 95 of the NPC at 400
      {{305, 330}, 1},
      {{304, 330}, 0},  // 96 away
  };
  int posted = 0;
  for (const auto& c : cases) {
    walking()->moveto(c.to);
    ASSERT_TRUE(walk_ends());
    frame();  // the post arrives with the next pump
    posted += c.posts;
    EXPECT_EQ(std::size_t(posted), hud->of(WM_TOWN_NPC_REACHED).size()) << c.to.x << "," << c.to.y;
  }
  for (const Heard& h : hud->of(WM_TOWN_NPC_REACHED)) EXPECT_EQ((Heard{WM_TOWN_NPC_REACHED, 14013, 42101}), h);
  EXPECT_EQ(1, voices(14013)) << "two arrivals within 5 s, one voice";

  // Asked to go to an NPC, the role walks to its row and so reaches it.
  walking()->SendMessage(WM_TOWN_GOTO_NPC, 14015, 0);
  ASSERT_TRUE(walk_ends());
  frame();
  EXPECT_FLOAT_EQ(900, own().x);
  EXPECT_FLOAT_EQ(330, own().y);
  EXPECT_EQ((Heard{WM_TOWN_NPC_REACHED, 14015, 42102}), hud->of(WM_TOWN_NPC_REACHED).back());
  EXPECT_EQ(42102, walking()->SendMessage(WM_TOWN_NPC_SAY, 14015, 0));
  EXPECT_EQ(0, walking()->SendMessage(WM_TOWN_NPC_SAY, 5, 0));
}

TEST_F(WalkTest, ThePortalOpensTheStagesOfThisTownsNormalStageOnly) {
  // Stage 101 is a normal stage of scene 2; 104 one of scene 3; 201 a jinyin stage of scene 4.
  const struct {
    const char* what;
    int stage, town, sent;
  } cases[] = {
      {"no stage chosen", 0, 2, 0},
      {"a stage of another town", 104, 2, 0},
      {"not a normal stage", 201, 4, 0},
      {"a stage in no section", 501, 6, 0},
      {"a normal stage of this town", 101, 2, 101},
  };
  enter_at(2500, 150);
  RecordingWindow* hud = record_hud();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    walking()->own_role()->setPosition(engine::Point(2500, 150));
    hud->heard.clear();
    doc()->portal_stage = c.stage;
    doc()->current_town = c.town;
    walking()->moveto(engine::Point(3100, 250));
    ASSERT_TRUE(walk_ends());
    EXPECT_EQ((std::vector<Heard>{{WM_TOWN_OPEN_STAGES, c.sent, c.town}}), hud->of(WM_TOWN_OPEN_STAGES));
  }
}

TEST_F(WalkTest, GoingToThePortalByStageKind) {
  enter_at(2000, 150);
  RecordingWindow* hud = record_hud();
  doc()->current_town = 2;
  // An elite stage opens at once with the caller's lparam; an unknown stage does nothing.
  walking()->SendMessage(WM_TOWN_GOTO_PORTAL, 201, 77);
  walking()->SendMessage(WM_TOWN_GOTO_PORTAL, 999, 77);
  walking()->SendMessage(WM_TOWN_GOTO_PORTAL, 501, 77);  // in no section
  EXPECT_EQ((std::vector<Heard>{{WM_TOWN_OPEN_STAGES, 201, 77}}), hud->of(WM_TOWN_OPEN_STAGES));
  EXPECT_FALSE(walking()->is_walking());
  // A normal stage is kept and walked to; the portal passes it on.
  walking()->SendMessage(WM_TOWN_GOTO_PORTAL, 102, 77);
  EXPECT_EQ(102, doc()->portal_stage);
  ASSERT_TRUE(walk_ends());
  EXPECT_FLOAT_EQ(3200 - 262, own().x);
  EXPECT_EQ((Heard{WM_TOWN_OPEN_STAGES, 102, 2}), hud->of(WM_TOWN_OPEN_STAGES).back());
  EXPECT_FLOAT_EQ(3200 - 393, doc()->town_pos[0]) << "the reported x stays left of the portal";
}

TEST_F(WalkTest, LevelUpLooksAndRenameFromTheServersAnswers) {
  enter_at(700, 150);
  roleSimpleDisplay* own = walking()->own_role();
  walking()->SendMessage(WM_TOWN_LEVEL_UP, 0, 0);
  ArmatureDisplay* effect = walking()->level_up_effect();
  ASSERT_NE(nullptr, effect);
  EXPECT_EQ(own, effect->getParent());
  EXPECT_EQ(1000, effect->getZOrder());
  EXPECT_EQ("level_up", effect->getArmatureName());
  walking()->SendMessage(WM_TOWN_LEVEL_UP, 0, 0);
  EXPECT_EQ(effect, walking()->level_up_effect()) << "made once";
  int sounds = 0;
  for (const auto& call : engine::AudioEngine::instance()->calls()) sounds += call.file == "sounds/21.wav";
  EXPECT_EQ(2, sounds);

  // The own looks change (0x2092): its wing is the calc's third display word.
  auto deliver = [this](unsigned id, const std::string& body) {
    const std::string bytes = package(id, body);
    tagPackage p{const_cast<char*>(bytes.data()), unsigned(bytes.size())};
    doc()->on_receive(p);
  };
  EXPECT_EQ(nullptr, own->get_wing());
  deliver(0x2092, std::string("\x00\x00" "\x00\x00\x36\xb0" "\x00\x0c" "\x00\x00\x00\x64" "\x00\x00\x00\x64"
                              "\x00\x01" "\x00\x01" "\x00\x05", 22));
  EXPECT_NE(nullptr, own->get_wing());
  EXPECT_EQ(1, own->get_default_play()) << "idle again";

  // A rename that succeeded shows the document's new name.
  deliver(0x201d, std::string("\x00\x00\x00\x00" "\x00\x09" "Sun Jian", 14) + std::string(1, '\0'));
  EXPECT_STREQ("Sun Jian", own->get_name());
}

TEST_F(WalkTest, NpcTaskMarksFromTheStartScriptsTaskTexts) {
  launch_town();
  // The sample script's texts: 10001 is published by 14013 and returned to 14015;
  // 20001 and 10002 are published and returned by 14013 and 14015 respectively.
  const struct {
    unsigned task, state;
  } slots[] = {{10001, 1}, {20001, 2}, {10002, 3}, {10003, 0}};
  for (int i = 0; i < 4; ++i) {
    doc()->data.tasks[i].task_id = slots[i].task;
    doc()->data.tasks[i].state = slots[i].state;
  }
  ASSERT_NE(nullptr, enter_town());
  auto state = [this](std::size_t npc) { return walking()->npcs()[npc].display->get_state(); };
  // Timer 0 marks the NPCs half a second after the layer entered.
  ASSERT_TRUE(frames_until([&] { return state(0) != 0; }));
  EXPECT_EQ(10000001, state(0)) << "14013: offered (bit 1) and in progress (bit 2) give mark 2";
  EXPECT_EQ(10000002, state(1)) << "14015: to hand in (bit 4) gives mark 3";
  EXPECT_EQ(0, state(2));
  EXPECT_EQ(0, state(3));

  // A task state notice marks them again.
  doc()->data.tasks[2].state = 0;
  doc()->data.tasks[1].state = 0;
  walking()->checkMission();
  EXPECT_EQ(10000000, state(0)) << "offered only";
  EXPECT_EQ(0, state(1));
}

TEST_F(WalkTest, EnteringABattleLeavesThroughTheLoadingScene) {
  const struct {
    int battle_type, target;
  } cases[] = {{3, 4}, {1, 3}, {0, 2}, {4, 2}};
  launch_town(700, 150);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.battle_type);
    ASSERT_NE(nullptr, enter_town());
    doc()->battle_type = c.battle_type;
    doc()->battle_sub_mode = 9;
    walking()->SendMessage(WM_TOWN_ENTER_BATTLE, 0, 0);
    frames(2);
    engine::Scene* scene = engine::Director::instance()->getRunningScene();
    auto* loading = dynamic_cast<LoadingLayer*>(scene->getChildByTag(LoadingLayer::kTag));
    ASSERT_NE(nullptr, loading);
    EXPECT_EQ(c.target, loading->target());
    EXPECT_EQ(1, loading->source());
    EXPECT_EQ(0, doc()->battle_sub_mode);
    EXPECT_FLOAT_EQ(700, doc()->town_pos[0]) << "the forced position report";
  }
}

}  // namespace
