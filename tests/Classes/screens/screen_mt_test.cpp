// The screen frame on its own test screen, as a player and the server meet
// it: children bound by tag, tag path and window id, a missing one logged
// once and its drawing skipped; the base's close paths; answers routed by
// the header's id and only by it, a handler of the wrong body class refused;
// once-timers; the awaited answer ended by its time-out; and broadcasts
// reaching a cached screen only while it is handed out.
#include "Classes/screens/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/protocol/messages_tasks.h"
#include "Classes/screens/screen_drawing.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "engine_ext/CCTimerManager.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/director.h"
#include "platform/engine/label_ttf.h"
#include "tests/Classes/data/doc_fixture.h"
#include "tests/Classes/screens/screen_fixture.h"
#include "tests/Classes/ui/templates/layer_cache_fixture.h"

namespace {

using doc_test::h16;
using doc_test::h32;

// The first two are header ids of server packages, fed through feed(); the last is a window
// message, sent with CCNotifyAllMessageWnd. on_answer and on_msg register the two kinds
// separately.
constexpr unsigned kDailyInfo = 0x2093, kTaskState = 0x2026, kGuidePageEnded = 1290;

// A screen whose table holds two bindings meant to fail, so one build covers both the bound and
// the unbound case. Its handlers only record what reached them, for the tests to read back.
class CCprobeUILayer : public Screen<CCprobeUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCprobeUILayer", 9900, screen_cache::first, true, 0, true};
  static void describe(screen_table<CCprobeUILayer>& t) {
    t.bind(1, &CCprobeUILayer::title);
    t.bind({3, 1}, &CCprobeUILayer::inner);
    t.bind(child_ref::window(30001), &CCprobeUILayer::button);
    // No child has tag 9, and tag 2 is the button also bound above by window id 30001, so a label
    // binding finds the wrong type. The order of these two bindings is the order of the log lines
    // the first test checks.
    t.bind(9, &CCprobeUILayer::missing);
    t.bind(2, &CCprobeUILayer::not_a_label);
    t.on_button(30001, &CCprobeUILayer::on_button);
    t.on_answer<CDailyTaskinfoNotify>(kDailyInfo, &CCprobeUILayer::on_daily);
    t.on_msg(kGuidePageEnded, &CCprobeUILayer::on_page_ended);
    t.on_timer(7, &CCprobeUILayer::on_tick);
  }
  // Two of the three labels are null here, so set_text has to skip a null label. The text "never
  // seen" must then be absent from the tree dump.
  void draw_texts() {
    screens::set_text(title, "title");
    screens::set_text(missing, "never seen");
    screens::set_text(not_a_label, "never seen");
  }
  bool on_button(long, long tag) {
    last_tag = tag;
    return true;
  }
  // word1 is the first 32-bit word after the leading u16, the value daily_notice() takes as its
  // argument.
  bool on_daily(const PHDR&, const CDailyTaskinfoNotify& notice) {
    daily.push_back(notice.info.word1);
    return true;
  }
  // Left out of describe(); it serves only as the mismatched handler in the registration test.
  bool on_task_state_probe(const PHDR&, const CTaskStateNotify&) { return true; }
  bool on_page_ended(long, long) {
    ++broadcasts;
    return true;
  }
  bool on_tick() {
    ++ticks;
    return true;
  }
  // The child pointers start null, and a failed binding leaves them so.
  engine::LabelTTF* title = nullptr;
  engine::LabelTTF* inner = nullptr;
  CCButtonBase* button = nullptr;
  engine::LabelTTF* missing = nullptr;
  engine::LabelTTF* not_a_label = nullptr;
  long last_tag = -1;
  std::vector<unsigned> daily;
  int broadcasts = 0, ticks = 0;
};

// The window timers' clock, moved by the test.
timeval fake_now{1000, 0};
// Time stands still unless a test moves fake_now, so the number of due timers does not depend on
// how fast the test runs.
timeval fake_clock() { return fake_now; }

class ScreenFrameTest : public screen_test::ScreenRig {
 protected:
  void SetUp() override {
    ScreenRig::SetUp();
    start({});
  }
  // The probes go with their test: the next one counts from zero.
  void TearDown() override {
    ScreenRig::TearDown();
    // The counters live in the probe itself. A cached probe handed to the next test would bring
    // its old ticks and broadcasts along.
    ui_test::forget_cached_screens(CCprobeUILayer::kScreen.template_id, typeid(CCprobeUILayer));
  }
  // create() may hand out a cached probe instead of a new one. The frame lets the opening take
  // effect before the test looks at the screen; the result is null when creation failed.
  CCprobeUILayer* open_probe() {
    CCprobeUILayer* probe = CCprobeUILayer::create();
    if (probe) probe->open_over(hud);
    frame();
    return probe;
  }
  // The daily-task notice {u16 count; task, four words} as the server sends it.
  static std::string daily_notice(unsigned task) { return h16(3) + h32(task) + h32(0) + h32(0) + h32(0) + h32(0); }
};

TEST_F(ScreenFrameTest, ChildrenAreBoundByTypeAndAMissingOneIsLoggedOnceAndSkipped) {
  // Bindings are resolved while the probe is built, so the log has to be caught before it opens.
  catch_log();
  CCprobeUILayer* probe = open_probe();
  ASSERT_NE(nullptr, probe);
  EXPECT_NE(nullptr, probe->title);
  EXPECT_NE(nullptr, probe->inner) << "by the tag path 3/1";
  EXPECT_EQ(probe->getChildByTag(2), probe->button) << "by window id";
  EXPECT_EQ(nullptr, probe->missing);
  EXPECT_EQ(nullptr, probe->not_a_label) << "a button is no label";
  probe->draw_texts();
  const std::string tree = dump(probe);
  EXPECT_NE(std::string::npos, tree.find("\"title\""));
  EXPECT_EQ(std::string::npos, tree.find("never seen"));
  // The 400x300 panel has its centre at 280 + 200 = 480 and 170 + 150 = 320.
  EXPECT_NE(std::string::npos, tree.find("pos=(280,170) size=(400,300)")) << "centred on entering:\n" << tree;

  // Made with new rather than create(), so it cannot be a cached object and its bindings run
  // again; release() gives up the reference that new left.
  CCprobeUILayer* second = new CCprobeUILayer();  // a second build logs nothing more
  ASSERT_TRUE(second->init());
  second->release();
  const std::vector<std::string> lines = log_lines("CCprobeUILayer (template 9900)");
  // Two builds with two failing bindings each would give four lines if they were logged every
  // time.
  ASSERT_EQ(2u, lines.size());
  EXPECT_NE(std::string::npos, lines[0].find("tag 9 is missing, left unbound"));
  EXPECT_NE(std::string::npos, lines[1].find("tag 2 is no engine::LabelTTF, left unbound"));
}

TEST_F(ScreenFrameTest, ButtonsRouteToTheTableAndTheCloseCommandsReachTheBase) {
  CCprobeUILayer* probe = open_probe();
  ASSERT_TRUE(tap(probe, 30001));
  EXPECT_EQ(2, probe->last_tag) << "the button's tag";
  ASSERT_TRUE(tap(probe, 100000));
  EXPECT_EQ(nullptr, dialog()) << "100000 closes";
  // Both commands close the screen, but only 100001 sends the closed notice. This check comes
  // before the second close, which adds one.
  EXPECT_TRUE(journal->of(CCUILayer::kMsgClosedNotify).empty());

  probe = open_probe();
  ASSERT_EQ(probe, dialog());
  ASSERT_TRUE(tap(probe, 100001));
  EXPECT_EQ(nullptr, dialog()) << "100001 closes";
  EXPECT_EQ(1u, journal->of(CCUILayer::kMsgClosedNotify).size()) << "and broadcasts 1344";
}

TEST_F(ScreenFrameTest, AnAnswerIsRoutedByItsHeaderIdOnly) {
  CCprobeUILayer* probe = open_probe();
  feed(kDailyInfo, daily_notice(501));
  // This body is six words, 24 bytes, longer than the 22 of a daily notice, so its length alone
  // would not keep it from being read as one.
  feed(kTaskState, h32(2) + h32(501) + h32(0) + h32(2) + h32(0) + h32(0));
  EXPECT_EQ((std::vector<unsigned>{501}), probe->daily) << "the task-state notice reaches no daily handler";
}

TEST_F(ScreenFrameTest, AHandlerOfTheWrongBodyClassIsRefusedAtRegistration) {
  catch_log();
  // A table of the test's own, apart from the probe's. The refused handler must not occupy the id:
  // the right body class still registers for it afterwards.
  screen_table<CCprobeUILayer> t;
  EXPECT_FALSE(t.on_answer<CTaskStateNotify>(kDailyInfo, &CCprobeUILayer::on_task_state_probe));
  EXPECT_TRUE(t.on_answer<CDailyTaskinfoNotify>(kDailyInfo, &CCprobeUILayer::on_daily));
  EXPECT_EQ(std::vector<std::string>{"a handler of CTaskStateNotify for 0x2093 refused: the id carries "
                                     "CDailyTaskinfoNotify"},
            log_lines("a handler of"));
}

TEST_F(ScreenFrameTest, AOnceTimerFiresOnceAndARepeatingOneKeepsFiring) {
  // Installed before the timer starts, so its start and its due time are read from the same clock.
  CCTimerManager::set_clock_source(fake_clock);
  CCprobeUILayer* probe = open_probe();
  probe->start_timer(7, 100, true);
  for (int i = 0; i < 5; ++i) {
    // One second per frame is far beyond the 100 ms interval, so a timer that was not once-only
    // would fire again within these five frames.
    fake_now.tv_sec += 1;
    frame();
  }
  EXPECT_EQ(1, probe->ticks);
  probe->start_timer(7, 100, false);
  for (int i = 0; i < 5; ++i) {
    fake_now.tv_sec += 1;
    frame();
  }
  // The once-timer already left ticks at 1, so this asks for at least three more from five frames.
  EXPECT_GE(probe->ticks, 4);
  probe->stop_timer(7);
  // The clock source is set on the class and would outlast this test.
  CCTimerManager::set_clock_source(nullptr);
}

TEST_F(ScreenFrameTest, TheAwaitedAnswerEndsWithItsAnswerItsTimeOutOrTheExit) {
  CCprobeUILayer* probe = open_probe();
  probe->expect(kDailyInfo);
  feed(kDailyInfo, daily_notice(1));
  EXPECT_FALSE(probe->busy()) << "the answer came";

  // The wait for an answer that never comes, on a one-second frame step.
  engine::Director::instance()->setFixedStep(1.0f);
  // expect() makes the probe busy, while wait_response() runs the time-out that later reports the
  // id. With one-second frames, 14 stay below the limit of 15 and two more pass it.
  probe->expect(0x2094);
  CCNotificationLayer::instance()->wait_response(0x2094, 0.6f, 15);
  frames(14);
  EXPECT_TRUE(probe->busy());
  frames(2);
  EXPECT_FALSE(probe->busy()) << "1349 with the awaited id";
  ASSERT_FALSE(journal->of(WM_WAIT_RESPONSE_TIMEOUT).empty());
  EXPECT_EQ(0x2094, journal->of(WM_WAIT_RESPONSE_TIMEOUT).back().wparam);
  // The step belongs to the shared director, so it goes back to a thirtieth of a second.
  engine::Director::instance()->setFixedStep(1.0f / 30);

  // No wait_response() this time: with no time-out running and no answer fed, only leaving the
  // screen can end the wait.
  probe->expect(0x2094);
  ASSERT_TRUE(tap(probe, 100000));
  EXPECT_FALSE(probe->busy()) << "the screen left";
}

TEST_F(ScreenFrameTest, ACachedScreenGetsBroadcastsWhenHandedOutAgainAndNotWhileParked) {
  CCprobeUILayer* probe = open_probe();
  CCNotifyAllMessageWnd(kGuidePageEnded, 0, 0);
  EXPECT_EQ(1, probe->broadcasts);
  ASSERT_TRUE(tap(probe, 100000));
  frame();  // parked: it leaves the broadcasts at the frame's end
  CCNotifyAllMessageWnd(kGuidePageEnded, 0, 0);
  EXPECT_EQ(1, probe->broadcasts) << "a parked screen hears nothing";
  CCprobeUILayer* again = open_probe();
  // The count below means something only on the same object. It goes from 1 to 2, so the broadcast
  // missed while parked is not delivered late.
  ASSERT_EQ(probe, again) << "the cache hands the same screen out";
  CCNotifyAllMessageWnd(kGuidePageEnded, 0, 0);
  EXPECT_EQ(2, probe->broadcasts);
}

}  // namespace
