// The story dialogue as the player meets it over a battle on the sample data:
// narration that moves on by itself, speech moved on by real touches through
// the dispatcher or the attack key, the speakers' portraits, and the end of
// the dialogue reported to its frame exactly once.
#include "Classes/battle/BattleTalkLayer.h"

#include <gtest/gtest.h>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/battleman2.h"
#include "platform/engine/director.h"
#include "platform/engine/key_states.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/battle/scene_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using battle_scene_test::SceneTest;

// The dialogue's frame: counts the ends it hears of.
class DialogueFrame : public engine::Layer {
 public:
  long OnWndMsg(unsigned message, long wparam, long lparam) override {
    if (message == BattleTalkLayer::kMsgDialogueEnd) ++ends;
    return engine::Layer::OnWndMsg(message, wparam, lparam);
  }
  int ends = 0;
};

// Sample talk records: 7 two narration lines; 8 three speech lines (14005
// left, 20001 right, the player left); 6 the opening battle's one narration line.
constexpr int kStory = 7, kTalk = 8, kMissing = 999;
constexpr int kAttackKey = 'J';
const char* const kNarration1 = "The river runs red below the old ford.";
const char* const kNarration2 = "Only the bold will cross it tonight.";
const char* const kSpeech1 = "Hold the line here, the bridge must stand.";
const char* const kSpeech2 = "Turn back, or the river takes you.";
const char* const kSpeech3 = "We cross at dawn.";

class BattleTalkLayerTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    doc()->hero_config_id = 14001;
    enter(0, 101);
    dialogue_frame = engine::create_node<DialogueFrame>();
    engine::Director::instance()->getRunningScene()->addChild(dialogue_frame, 100);
    talk = BattleTalkLayer::create();
    talk->setVisible(false);
    dialogue_frame->addChild(talk);
    frame();
  }
  void TearDown() override {
    talk = nullptr;
    dialogue_frame = nullptr;
    SceneTest::TearDown();
  }
  // A tap in the speech panel, as the player taps on.
  static void tap_on() { engine_test::tap(480, 100); }
  std::string narration() const { return talk->narration_label()->isVisible() ? talk->narration_label()->getString() : ""; }
  std::string speech() const {
    return talk->panel()->isVisible() && talk->content_label()->isVisible() ? talk->content_label()->getString() : "";
  }
  // Taps on every half second until the dialogue ends (at most `seconds`).
  void tap_through(float seconds) {
    for (int i = 0; i < int(seconds * 2) && dialogue_frame->ends == 0; ++i) {
      run_seconds(0.5f);
      tap_on();
    }
  }

  DialogueFrame* dialogue_frame = nullptr;
  BattleTalkLayer* talk = nullptr;
};

TEST_F(BattleTalkLayerTest, NoPartsShowNothingAndSendNothing) {
  talk->startTalk(0, 0);
  EXPECT_FALSE(talk->isVisible());
  EXPECT_EQ(0, talk->current_id());
  run_seconds(10);
  tap_on();
  EXPECT_FALSE(talk->isVisible());
  EXPECT_EQ(0, dialogue_frame->ends);
}

TEST_F(BattleTalkLayerTest, EveryDialogueEndsExactlyOnce) {
  struct row {
    const char* name;
    int story, talk;
  };
  const row rows[] = {
      {"talk only", 0, kTalk},
      {"story only", kStory, 0},
      {"story and talk", kStory, kTalk},
      {"story with a missing talk record", kStory, kMissing},
      {"a missing talk record alone", 0, kMissing},
      {"a missing story record", kMissing, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    dialogue_frame->ends = 0;
    talk->startTalk(r.story, r.talk);
    EXPECT_TRUE(talk->isVisible());
    tap_through(20);
    EXPECT_EQ(1, dialogue_frame->ends);
    EXPECT_FALSE(talk->isVisible());
    run_seconds(4);
    tap_on();
    EXPECT_EQ(1, dialogue_frame->ends) << "nothing pending sends it again";
  }
}

TEST_F(BattleTalkLayerTest, NarrationMovesOnEveryThreeSecondsWhateverThePlayerDoes) {
  talk->startTalk(kStory, kTalk);
  EXPECT_EQ(BattleTalkLayer::part::story, talk->shown());
  run_seconds(0.8f);  // the screen darkens over 0.6 s
  EXPECT_EQ(kNarration1, narration());
  for (int i = 0; i < 5; ++i) {
    tap_on();
    engine::key_states()[kAttackKey] = 1;
    run_seconds(0.3f);
  }
  EXPECT_EQ(0, engine::key_states()[kAttackKey]) << "the attack key is taken";
  EXPECT_EQ(kNarration1, narration()) << "touches and the attack key do nothing";
  run_seconds(1.4f);
  EXPECT_EQ(kNarration2, narration());
  run_seconds(3.0f);
  EXPECT_EQ("", narration()) << "the story fades out";
  EXPECT_EQ(BattleTalkLayer::part::story, talk->shown());
  run_seconds(2.7f);
  EXPECT_EQ(BattleTalkLayer::part::talk, talk->shown());
  EXPECT_EQ(kSpeech1, speech());
  EXPECT_EQ(0, dialogue_frame->ends);
}

TEST_F(BattleTalkLayerTest, TheAttackKeyMovesOnOneSpeechLine) {
  talk->startTalk(0, kTalk);
  run_seconds(0.7f);
  ASSERT_EQ(kSpeech1, speech());
  engine::key_states()[kAttackKey] = 1;
  frame();
  EXPECT_EQ(kSpeech2, speech());
  EXPECT_EQ(0, engine::key_states()[kAttackKey]) << "taken by the dialogue";
  run_seconds(2);
  EXPECT_EQ(kSpeech2, speech()) << "one press, one line";
  tap_on();
  EXPECT_EQ(kSpeech3, speech());
}

TEST_F(BattleTalkLayerTest, SpeakersShowTheirPortraits) {
  talk->startTalk(0, kTalk);
  run_seconds(0.7f);
  struct row {
    const char* frame;
    const char* name;
    bool mirrored, red;
  };
  const row rows[] = {
      {"ui11_role_14005.png", "Huang Zhong", false, true},  // a role portrait of its own
      {"ui02_rb20001_h.png", "Bandit", true, true},         // a monster's own, on the right
      {"ui11_role_14001.png", "tarvo", false, false},       // the player: the hero's portrait and own name
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.frame);
    EXPECT_EQ(r.frame, talk->portrait()->getFrameName());
    EXPECT_TRUE(talk->portrait()->isVisible());
    EXPECT_EQ(r.name, std::string(talk->name_label()->getString()));
    EXPECT_EQ(r.mirrored ? -1.0f : 1.0f, talk->portrait()->getScaleX());
    EXPECT_EQ(r.red ? 38 : 255, talk->name_label()->getColor().g);
    tap_on();
  }
  // A monster without a portrait of its own shows the fallback.
  talk->showSpeakerInfo(20002, 0);
  EXPECT_EQ("ui11_role_14917.png", talk->portrait()->getFrameName());
}

TEST_F(BattleTalkLayerTest, TheHudsDialogueLetsTheWaitingWaveGoOn) {
  BattleTalkLayer* hud_talk = hud()->talk_layer;
  ASSERT_NE(nullptr, hud_talk);
  EXPECT_FALSE(hud_talk->isVisible());
  EXPECT_EQ(hud(), hud_talk->getParentFrame());
  bm().state = BS_WAIT_HUD;
  hud()->dialogue_pending = 1;
  hud_talk->startTalk(0, kTalk);
  for (int i = 0; i < 10 && hud()->dialogue_pending; ++i) {
    run_seconds(0.5f);
    tap_on();
  }
  EXPECT_EQ(0, hud()->dialogue_pending);
  EXPECT_NE(BS_WAIT_HUD, bm().state) << "the wave goes on";
}

}  // namespace
