// The battle HUD frame with the window timers on the test's clock: the result
// wait, leaving after the result, the boxes of a lost connection and the
// lookups of the nodes below the HUD.
#include "Classes/battle/BattleUILayer2.h"

#include <gtest/gtest.h>

#include "Classes/flow/loadinglayer.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "engine_ext/CCTimerManager.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/director.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/scene_dump.h"
#include "tests/Classes/battle/scene_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using battle_scene_test::SceneTest;

// Each test steps the running HUD frame by frame and then reads back its fields, the box behind
// open_box or the running scene. The box helpers resolve open_box anew on each call, so they
// follow a box that was closed or opened between two steps.
class BattleUILayer2Test : public SceneTest {
 protected:
  // Leaving shows as a LoadingLayer in the running scene; the cast rules out another node that
  // carries the same tag number.
  bool left() const {
    engine::Scene* running = engine::Director::instance()->getRunningScene();
    return running && running->getChildByTag(LoadingLayer::kTag) &&
           dynamic_cast<LoadingLayer*>(running->getChildByTag(LoadingLayer::kTag));
  }
  // The text of the HUD's open box, "" when none.
  std::string box_text() const {
    auto* box = dynamic_cast<CMessagebox*>(CCWnd::FromHandle(hud()->open_box));
    if (!box) return "";
    auto* label = dynamic_cast<engine::LabelTTF*>(box->getChildByTag(CMessagebox::kTagText));
    // A box without a text label gives "?", which tells it apart from no box at all.
    return label ? label->getString() : "?";
  }
  // False both without a box and with the button hidden, so a false proves a one-button box only
  // together with a check of box_text().
  bool second_button_shown() const {
    auto* box = dynamic_cast<CMessagebox*>(CCWnd::FromHandle(hud()->open_box));
    return box && box->getChildByTag(CMessagebox::kTagSecondButton)->isVisible();
  }
  // A tap on a button of the HUD's open box, as the player answers it.
  void tap_box_button(int tag) const {
    auto* box = dynamic_cast<CMessagebox*>(CCWnd::FromHandle(hud()->open_box));
    // A failed ASSERT returns from this helper only: the tap is skipped, but the calling test runs
    // on with the failure recorded.
    ASSERT_NE(nullptr, box);
    engine_test::tap_middle(box->getChildByTag(tag));
  }
  static std::string overlay() { return engine::dump_tree(CCNotificationLayer::instance()); }
  static std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search moves on by one character after each hit, so overlapping occurrences count too:
    // "aa" is found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(BattleUILayer2Test, TheHudIsTheEntranceAndTheTopOfItsNodes) {
  fighting();
  EXPECT_TRUE(hud()->HasStyle(WS_ENTRANCE | WS_TOP));
  engine::Node* knob = hud()->knob();
  ASSERT_NE(nullptr, knob);
  EXPECT_EQ(hud(), knob->getParentEntrance());
  EXPECT_EQ(hud(), knob->getParentTop());
  EXPECT_EQ(hud(), hud()->control_layer()->getParentFrame()) << "the containers are no frames";
}

TEST_F(BattleUILayer2Test, TheResultIsShownOnTheFirstTickOnceItIsReady) {
  fighting();
  hud()->result_ready = 1;
  hud()->sync_battle_result();
  EXPECT_EQ(0, hud()->in_fight);
  // At 30 frames a second 5 frames are about 167 ms, short of the 200 ms tick; the 2 more below
  // make about 233 ms, past it.
  run_frames(5);
  EXPECT_EQ(BattleUILayer2::kPhaseFight, hud()->hud_phase) << "the first tick is 200 ms after the result was sent";
  run_frames(2);
  EXPECT_EQ(BattleUILayer2::kPhaseResult, hud()->hud_phase) << "a defeat: no stars";
  EXPECT_TRUE(hud()->result_armature()->isVisible());
}

TEST_F(BattleUILayer2Test, NoResultWithinTheWaitOffersTheWayToTheLogin) {
  fighting();
  hud()->sync_battle_result();
  while (hud()->result_ticks <= BattleUILayer2::kResultTimeoutTick - 1) frame();
  EXPECT_EQ(0, hud()->open_box) << "tick 898";
  // The loop ends once the tick count passes the limit and gives up after 7 frames, one more than
  // a 200 ms tick takes, so a stuck counter fails the checks below instead of hanging the test.
  for (int i = 0; i < 7 && hud()->result_ticks <= BattleUILayer2::kResultTimeoutTick; ++i) frame();
  EXPECT_EQ("The battle result did not arrive.", box_text());
  EXPECT_FALSE(second_button_shown());
  // 898 ticks of 0.2 s are 179.6 s: the battle clock has to run on through the wait although the
  // fight is already over.
  EXPECT_GT(hud()->elapsed_seconds, 178);
  tap_box_button(CMessagebox::kTagFirstButton);
  frame();
  ASSERT_TRUE(left());
  auto* loading = dynamic_cast<LoadingLayer*>(engine::Director::instance()->getRunningScene()->getChildByTag(0));
  EXPECT_EQ(0, loading->target()) << "to the login scene";
}

TEST_F(BattleUILayer2Test, WaitingAfterTheResultOffersReconnectingAfter15Seconds) {
  fighting();
  hud()->sync_battle_result();
  // Set by hand, this state makes the same wait end after 75 ticks in a box with two buttons,
  // where the test above waits some 898 ticks for a box with one.
  bm().state = BS_AFTER_RESULT;
  // 15 s of the wait's 200 ms ticks (each tick counts 0.2 s, however late its frame runs).
  const int first_tick = hud()->result_ticks;
  while (hud()->result_ticks < first_tick + 74) frame();
  // 74 ticks are 14.8 s and 75 are 15 s, so the box has to stay away here and be open one tick
  // later.
  EXPECT_EQ(0, hud()->open_box);
  while (hud()->result_ticks < first_tick + 75) frame();
  EXPECT_EQ("The battle result did not arrive.", box_text());
  EXPECT_TRUE(second_button_shown());
  // No countdown runs while the box waits for its answer; the tap on the first button starts it.
  EXPECT_EQ(BattleUILayer2::kNoReconnect, hud()->reconnect_countdown);
  // The first button reconnects and counts 15 s again.
  tap_box_button(CMessagebox::kTagFirstButton);
  EXPECT_EQ(0, hud()->open_box);
  EXPECT_EQ(BattleUILayer2::kReconnectDelay, hud()->reconnect_countdown);
}

TEST_F(BattleUILayer2Test, TouchesAfterTheResult) {
  {
    SCOPED_TRACE("before 3 s a touch does nothing; after it the battle is left 1 s later");
    fighting();
    hud()->show_pingfen();
    run_seconds(2);
    engine_test::tap(300, 300);
    EXPECT_EQ(BattleUILayer2::kPhaseResult, hud()->hud_phase);
    run_seconds(1.5f);
    // This touch comes 3.5 s after the result and is taken. Leaving then needs 1 s: not done after
    // 0.9 s, done after 1.1 s.
    engine_test::tap(300, 300);
    EXPECT_EQ(BattleUILayer2::kPhaseLeaving, hud()->hud_phase);
    run_seconds(0.9f);
    EXPECT_FALSE(left());
    run_seconds(0.2f);
    EXPECT_TRUE(left());
  }
  {
    SCOPED_TRACE("without a touch the battle is left 11 s after the result");
    fighting();
    hud()->show_pingfen();
    // The checks at 10.8 s and 11.2 s enclose the 11 s; with no touch sent, the HUD has to leave
    // by itself.
    run_seconds(10.8f);
    EXPECT_FALSE(left());
    run_seconds(0.4f);
    EXPECT_TRUE(left());
  }
  {
    SCOPED_TRACE("the loading scene's demo fight never leaves");
    fighting();
    // The four top bits of group_word mark the demo fight here. The 12 s below lie past the 11 s
    // at which the block above saw the battle left, so the final check does not merely look too
    // early.
    bm().group_word = static_cast<int>(0xf0000000u);
    hud()->show_pingfen();
    run_seconds(12);
    EXPECT_FALSE(left());
  }
}

TEST_F(BattleUILayer2Test, ALostConnectionByAccountState) {
  struct row {
    const char* name;
    int type, account_state, short_pause;
    bool in_fight;
    const char* box;     // the box's text, "" none
    bool two_buttons;
    bool float_text;     // 21790
  };
  const row rows[] = {
      {"fighting", 0, 0, 0, true, "", false, true},
      {"fighting after a short pause", 0, 0, 1, true, "", false, false},
      {"after the result", 0, 0, 0, false, "The battle result did not arrive.", true, false},
      {"kicked", 0, 1, 0, true, "Your account was logged in elsewhere.", false, false},
      {"logging out", 0, 2, 0, true, "", false, false},
      {"opening battle", 10, 1, 0, true, "", false, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    enter(r.type, 101);
    // The notification layer is shared, so a floating text of an earlier row may still hang in it.
    // Only the difference from this count tells whether the current row added one.
    const std::size_t floats = count(overlay(), "Connecting again...");
    doc()->account_state = r.account_state;
    doc()->short_pause = r.short_pause;
    hud()->in_fight = r.in_fight ? 1 : 0;
    CCNotifyAllMessageWnd(BattleUILayer2::kMsgServerClose, 1, 0);
    EXPECT_EQ(r.box, box_text());
    if (*r.box) {
      EXPECT_EQ(r.two_buttons, second_button_shown());
    }
    EXPECT_EQ(floats + (r.float_text ? 1 : 0), count(overlay(), "Connecting again...")) << overlay();
    // The timer is expected with account state 0, during a fight and outside battle type 10. The
    // short pause is no part of the condition: that row reconnects too, only without the floating
    // text.
    EXPECT_EQ(r.account_state == 0 && r.in_fight && r.type != 10, CCTimerManager::shareTimerManager()->has_timer(hud()->GetHandle(), BattleUILayer2::kTimerReconnect))
        << "the silent reconnection";
  }
}

TEST_F(BattleUILayer2Test, OneBoxAtATime) {
  fighting();
  doc()->account_state = 1;
  CCNotifyAllMessageWnd(BattleUILayer2::kMsgServerClose, 1, 0);
  const int first = hud()->open_box;
  ASSERT_NE(0, first);
  CCNotifyAllMessageWnd(BattleUILayer2::kMsgServerClose, 1, 0);
  hud()->onCommand(BattleUILayer2::kCmdQuit);
  EXPECT_EQ(first, hud()->open_box);
  // An unchanged handle would not reveal a second box left among the children, so the boxes
  // themselves are counted as well.
  int boxes = 0;
  for (engine::Node* child : hud()->getChildren()) boxes += dynamic_cast<CMessagebox*>(child) ? 1 : 0;
  EXPECT_EQ(1, boxes);
}

TEST_F(BattleUILayer2Test, TheSecondButtonOfTheQuitBoxOnlyClosesIt) {
  fighting();
  hud()->onCommand(BattleUILayer2::kCmdQuit);
  ASSERT_TRUE(second_button_shown());
  tap_box_button(CMessagebox::kTagSecondButton);
  EXPECT_EQ(0, hud()->open_box);
  // Two seconds are longer than the slowest leave in the quitting test below (1.4 s at most), so a
  // leave started by mistake would show by now.
  run_seconds(2);
  EXPECT_FALSE(left());
  EXPECT_EQ(BattleUILayer2::kPhaseFight, hud()->hud_phase);
}

TEST_F(BattleUILayer2Test, QuittingWaitsLongerWithoutACountdown) {
  struct row {
    int countdown_shown;
    float before, after;
  };
  // With the countdown shown the battle is left between 0.2 and 0.4 s after the tap, without it
  // between 1.2 and 1.4 s.
  for (const row& r : {row{1, 0.2f, 0.2f}, row{0, 1.2f, 0.2f}}) {
    SCOPED_TRACE(r.countdown_shown);
    enter(0, 101);
    hud()->countdown_shown = r.countdown_shown;
    hud()->onCommand(BattleUILayer2::kCmdQuit);
    tap_box_button(CMessagebox::kTagFirstButton);
    run_seconds(r.before);
    EXPECT_FALSE(left());
    run_seconds(r.after);
    EXPECT_TRUE(left());
  }
}

TEST_F(BattleUILayer2Test, TimersThatPlaySounds) {
  enter(0, 101);
  struct row {
    long timer;
    int sound;
  };
  // The timer messages are sent by hand, which ties the sound to the handler and not to the moment
  // a timer fires. Several timers share a sound, so each play is counted from the number before
  // it.
  for (const row& r : {row{4, 513}, row{5, 514}, row{15, 513}, row{18, 513}, row{21, 513}, row{31, 514}, row{33, 514}}) {
    const int before = effect_plays(r.sound);
    hud()->SendMessage(BattleUILayer2::kMsgTimer, r.timer, 0);
    EXPECT_EQ(before + 1, effect_plays(r.sound)) << "timer " << r.timer;
  }
  // The arena's count-up: a sound from its third tick, and none after the eighth.
  CCSetTimer(hud()->GetHandle(), BattleUILayer2::kTimerCountSound, 200, [](int h, long id, unsigned long ms, long) {
    CCSendMessage(h, BattleUILayer2::kMsgTimer, id, long(ms));
  });
  // 3 s hold about 15 ticks of 200 ms, well past the eighth; the third to the eighth make the 6
  // plays.
  run_seconds(3);
  EXPECT_EQ(6, effect_plays(504));
}

TEST_F(BattleUILayer2Test, TheBattleClockCountsSecondsInTicks) {
  enter(0, 101);
  run_seconds(3);
  EXPECT_EQ(3, hud()->elapsed_seconds);
  // Stopping freezes the clock at the value reached and does not set it back to 0, so the 2 s that
  // follow add nothing to the 3.
  hud()->stopCalcTime();
  run_seconds(2);
  EXPECT_EQ(3, hud()->elapsed_seconds);
}

TEST_F(BattleUILayer2Test, TheAccelerometerAndTheKeypadAreAcceptedAndIgnored) {
  enter(0, 101);
  const std::string before = tree();
  hud()->didAccelerate(engine::Acceleration{0.5, -0.2, 0.9, 1.0});
  hud()->keyBackClicked();
  EXPECT_EQ(before, tree());
}

}  // namespace
