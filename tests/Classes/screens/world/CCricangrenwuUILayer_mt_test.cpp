// The daily-task panel as the player meets it over the HUD: opened by HUD
// command 10005, drawn from the document's daily-task words by the state
// table, its action and cancel buttons and their boxes tapped with real
// touches, the requests read from the Python game server's record, and the
// server's daily-task notice redrawing the panel.
#include "Classes/screens/world/CCricangrenwuUILayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/player_doc.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/data/doc_fixture.h"
#include "tests/Classes/screens/screen_fixture.h"

namespace {

using doc_test::h32;
using screen_test::plain;
using model_test::Fields;
using Sent = std::vector<std::pair<unsigned, std::string>>;

constexpr unsigned kTask = 701;

struct Daily {
  unsigned done, used, state, kind;
};

class DailyPanelTest : public screen_test::ScreenRig {
 protected:
  void SetUp() override {
    ScreenRig::SetUp();
    // The refresh is answered by a new daily task: task 702, target 7 at stage 101, kind 2, none done.
    Fields notice;
    notice.u16(0).u32s({702, 7, 101, 2, 0});
    // Accepting and cancelling are answered by the task-state notice of the daily task.
    Fields running, cancelled;
    running.u32s({2, kTask, 0, 2, 0, 0});
    cancelled.u32s({5, kTask, 0, 2, 0, 0});
    start({}, {{0x2083, {{0x2093, notice}}}, {0x2020, {{0x2026, running}}}, {0x2024, {{0x2026, cancelled}}}});
  }
  // The document's daily words: `done` today, `used` refreshes of the VIP row's
  // 12, task 701 of `kind` in `state` at 2 of 5 on stage 101, reward 800.
  void set_daily(const Daily& d) {
    player_data& data = doc()->data;
    data.tmp.C[7] = static_cast<unsigned short>(d.done);
    data.tmp.C[8] = static_cast<unsigned short>(d.used);
    data.tasks[13] = task_slot{0, kTask, 2, d.state, 2, 0};
    data.tmp.G[1] = 5;
    data.tmp.G[2] = 101;
    data.tmp.G[3] = d.kind;
    data.tmp.G[4] = 800;
  }
  CCricangrenwuUILayer* open_panel() { return dynamic_cast<CCricangrenwuUILayer*>(open(10005)); }
  static std::string text(engine::Node* panel, int tag) {
    auto* label = dynamic_cast<engine::LabelTTF*>(panel->getChildByTag(tag));
    return label ? label->getString() : "<none>";
  }
  static std::string picture(engine::Node* panel) {
    auto* text_sprite = dynamic_cast<engine::Sprite*>(panel->getChildByTag(11)->getChildByTag(0));
    return text_sprite ? text_sprite->getFrameName() : "<none>";
  }
  engine::Node* box() const { return CCNotificationLayer::instance()->getChildByTag(engine::Layer::kDialogTag); }
  // Taps the box's first, confirming button (it answers its base + 0).
  void confirm() {
    ASSERT_NE(nullptr, box());
    ASSERT_TRUE(tap(box(), 0));
    frame();
  }
};

TEST_F(DailyPanelTest, TheStateTableDrawsTheTaskOrTheRefreshOffer) {
  struct Row {
    const char* name;
    Daily daily;
    const char* title;
    const char* description;
    const char* picture;
    bool reward_shown, cancel_shown;
    const char* caption;
    const char* amount;
    const char* footer;
  };
  const Row rows[] = {
      {"stage task to accept", {3, 0, 1, 1}, "Daily: clear a stage", "Clear Ford of the Yellow River(1) 5 times (2/5)",
       "text_ok.png", true, false, "Experience", "800", "Done today: 3/10"},
      {"running", {3, 0, 2, 2}, "Daily: enhance equipment", "Enhance equipment 5 times (2/5)", "btn_tab.png", true, true, "Experience",
       "800", "Done today: 3/10"},
      {"to hand in", {9, 0, 3, 3}, "Daily: enhance skills", "Enhance skills 5 times (2/5)", "shared.png", true,
       false, "Experience", "800", "Done today: 9/10"},
      {"ten done, refreshes left", {10, 3, 2, 2}, "Today's daily tasks are all done.", "", "marker_scroll.png", false,
       false, "", "", "Refreshes left today: 9"},
      {"ten done, none left", {12, 12, 2, 2}, "Today's daily tasks are all done.", "", "marker_scroll.png", false,
       false, "", "", "No refreshes left today."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    set_daily(row.daily);
    CCricangrenwuUILayer* panel = open_panel();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(row.title, text(panel, 0));
    EXPECT_EQ(row.description, text(panel, 1));
    EXPECT_EQ(row.reward_shown, panel->getChildByTag(2)->isVisible());
    EXPECT_EQ(row.caption, text(panel, 3));
    EXPECT_EQ(row.amount, text(panel, 4));
    EXPECT_EQ(row.footer, text(panel, 5));
    EXPECT_EQ(row.picture, picture(panel));
    EXPECT_EQ(row.cancel_shown, panel->getChildByTag(12)->isVisible());
    ASSERT_TRUE(tap(panel, 100000));
    ASSERT_EQ(nullptr, dialog());
  }
}

TEST_F(DailyPanelTest, TheActionAcceptsOrClaimsAndTheBoxesRefreshOrCancel) {
  set_daily({3, 0, 1, 1});
  CCricangrenwuUILayer* panel = open_panel();
  ASSERT_TRUE(tap(panel, 20185));  // to accept
  ASSERT_TRUE(until_sent(1));
  EXPECT_EQ((Sent{{0x2020, plain(h32(kTask) + h32(0))}}), sent());
  ASSERT_TRUE(frames_until([&] { return doc()->data.tasks[13].state == 2; }));
  EXPECT_EQ("btn_tab.png", picture(panel)) << "the task-state notice of the daily task redraws";
  EXPECT_TRUE(panel->getChildByTag(12)->isVisible());

  ASSERT_TRUE(tap(panel, 20186));  // cancel: the box asks first
  confirm();
  ASSERT_TRUE(until_sent(2));
  EXPECT_EQ(std::make_pair(0x2024u, plain(h32(kTask))), sent().back());
  ASSERT_TRUE(frames_until([&] { return doc()->data.tasks[13].state == 5; }));

  doc()->data.tasks[13].state = 3;
  ASSERT_TRUE(tap(panel, 20185));  // to hand in
  ASSERT_TRUE(until_sent(3));
  EXPECT_EQ(0x2022u, sent().back().first);
  EXPECT_EQ(plain(h32(kTask)), sent().back().second.substr(0, 8)) << "the claim names the task";
}

TEST_F(DailyPanelTest, TenDoneOffersARefreshWhoseAnswerRedrawsThePanel) {
  set_daily({10, 3, 2, 2});
  CCricangrenwuUILayer* panel = open_panel();
  ASSERT_TRUE(tap(panel, 20185));
  ASSERT_NE(nullptr, box());
  EXPECT_NE(std::string::npos, dump(box()).find("Refresh the daily tasks for 120 gold?")) << "30 x (3 + 1)";
  ASSERT_TRUE(tap(box(), 1));  // the second button declines
  frames(5);
  EXPECT_TRUE(sent().empty());

  ASSERT_TRUE(tap(panel, 20185));
  confirm();
  ASSERT_TRUE(until_sent(1));
  EXPECT_EQ((Sent{{0x2083, plain(h32(1))}}), sent());
  ASSERT_TRUE(frames_until([&] { return text(panel, 5) == "Done today: 0/10"; })) << "the server's 0x2093 redraws";
  EXPECT_EQ("Enhance equipment 7 times (2/7)", text(panel, 1));

  doc()->data.tmp.C[7] = 10;
  doc()->data.tmp.C[8] = 12;
  panel->refresh();
  ASSERT_TRUE(tap(panel, 20185));
  ASSERT_NE(nullptr, box());
  EXPECT_NE(std::string::npos, dump(box()).find("No refreshes left today."));
}

TEST_F(DailyPanelTest, GoingToARunningTaskClosesAndHandsTheTaskActionToTheHud) {
  set_daily({3, 0, 2, 1});
  CCricangrenwuUILayer* panel = open_panel();
  ASSERT_TRUE(tap(panel, 20185));
  EXPECT_EQ(nullptr, dialog());
  EXPECT_EQ((std::vector<std::vector<long>>{{1295, 13, 1}}), hud->received);
  EXPECT_EQ(10005, doc()->guide_record[2]);
  EXPECT_EQ(3, doc()->guide_record[3]);

  panel = open_panel();
  ASSERT_TRUE(tap(panel, 100001));
  EXPECT_EQ(nullptr, dialog());
  EXPECT_EQ(0, doc()->guide_record[2]) << "the notifying close clears the guide target";
  EXPECT_EQ(1u, journal->of(1344).size());
}

}  // namespace
