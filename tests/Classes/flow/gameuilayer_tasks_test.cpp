// The task tracker and the role head as the player meets them: the tracker's
// order and its row texts from the sample start-up script's task records, the
// task action's tree (what a tap on a row does), and the role head's money,
// stamina and clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/flow/gameuilayer.h"
#include "Classes/flow/hud_task_tracker.h"
#include "Classes/ui/widgets/CCListLayer.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/lua_engine.h"
#include "tests/Classes/flow/hud_fixture.h"

namespace {

// Checks the task tracker and the role head by writing values into the document, opening a HUD
// over them and reading back rows, dialogs and messages. put_task() fills only a slot's id, state
// and progress; its texts must come from the start-up script's records or from put_record(). The
// HUD tests therefore prepare their data before open_hud(), and a later change to the document
// shows only after a refresh call. Actions that leave the HUD are observed through a listener
// registered as the walking layer.
class HudTasksTest : public hud_test::HudTest {
 protected:
  // The default Lua engine is global, so it is destroyed after each test, also those that ran no
  // script; otherwise one test's script state could reach the next.
  void TearDown() override {
    engine::LuaEngine::destroyDefaultEngine();
    HudTest::TearDown();
  }
  void put_task(int slot, unsigned task, unsigned state, unsigned progress = 0) {
    doc()->data.tasks[slot] = task_slot{0, task, 0, state, progress, 0};
  }
  // A task record written by hand into the slot's text.
  task_data_t& put_record(int slot, unsigned task, unsigned state) {
    // The returned reference points into the document itself, so callers can go on changing the
    // record until the HUD is opened.
    put_task(slot, task, state);
    task_data_t& t = doc()->data.task_texts[slot];
    // Clears what an earlier record left in this slot, which matters when a table reuses slot 0
    // for row after row.
    t = task_data_t{};
    t.m_task_dict = int(task);
    // With -1 the task belongs to no particular town section, and an unlock level of 1 keeps it
    // open for the fixture's player; tests override either one to get a journey or a lock.
    t.m_scene_index = -1;
    t.m_unlock_level = 1;
    t.m_title = 43001;
    return t;
  }
  std::vector<int> row_slots() const {
    // The list's item order holds task slots, so an expectation such as {3, 1, 0, 2} names slots
    // from the top row down.
    const std::list<int>& order = hud->task_tracker()->list()->getItemOrder();
    return std::vector<int>(order.begin(), order.end());
  }
};

TEST_F(HudTasksTest, TheTrackerListsCompletedRunningOpenThenLockedTasksWithTheirTexts) {
  hud_test::run_start_script();
  // Level 3 lies between the unlock levels 2 and 5 of the two offered main tasks, so one is open
  // and the other is locked.
  doc()->quick.m_level = 3;
  put_task(0, 10002, 1);     // main, level 2: open
  put_task(1, 20001, 2);     // branch, running
  put_task(2, 10003, 1);     // main, level 5: locked
  put_task(3, 10001, 3);     // main, completed
  open_hud();
  // States 1, 2, 1, 3 in slots 0 to 3 give 3, 1, 0, 2: completed first, then running, then the
  // open offer, then the locked one. Plain slot order would fail here.
  EXPECT_EQ((std::vector<int>{3, 1, 0, 2}), row_slots());
  // The colour follows the same four cases: yellow for done, green for running, white for open and
  // red for locked, where the title shows the needed level instead of a state.
  const struct {
    int slot;
    const char* title;
    const char* condition;
    engine::Color3B colour;
  } rows[] = {
      {3, "[Main]Rising Star(Done)", "Seasoned Fighter", {255, 255, 0}},
      {1, "[Branch]Skill Drill(Running)", "Enhance skills 2 times", {0, 255, 0}},
      {0, "[Main]Stage Breaker(To accept)", "Clear Ford of the Yellow River 1 times", {255, 255, 255}},
      {2, "[Main]First Banner(5Lv)", "Enhance equipment 3 times", {255, 0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.slot);
    CCtask_item2UILayer* item = hud->task_tracker()->get_task(row.slot);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(row.title, item->title());
    EXPECT_EQ(row.condition, item->condition());
    auto* title = dynamic_cast<engine::LabelTTF*>(item->getChildByTag(0));
    ASSERT_NE(nullptr, title);
    EXPECT_EQ(row.colour, title->getColor());
  }
  // A running count shows its progress.
  doc()->data.task_texts[1].m_condition_pv0 = 3;
  // With 1 done out of 3 the suffix is (1/3). The "2 times" before it stays, because that wording
  // belongs to the record's text and not to m_condition_pv0.
  doc()->data.tasks[1].word4 = 1;
  hud->refresh_task();
  EXPECT_EQ("Enhance skills 2 times(1/3)", hud->task_tracker()->get_task(1)->condition());
}

TEST_F(HudTasksTest, AnEmptyTaskListShowsNothingAndTheTrackerButtonDoesNothing) {
  open_hud();
  EXPECT_TRUE(row_slots().empty());
  hud->SendMessage(1030, 10501, 0);
  EXPECT_EQ(0, doc()->tracked_task_slot);
  EXPECT_EQ("", dialog_name());
}

// Every row puts one task into slot 0, opens a new HUD and sends the task action once. The outcome
// depends on the state first (1 offered, 2 running, 3 completed), then on section and unlock
// level, or on the condition type for a running task.
TEST_F(HudTasksTest, TheTaskActionTree) {
  struct Row {
    const char* name;
    unsigned state;
    unsigned task;
    int scene;        // the task's town section (-1: any); the player stands in section 0
    int unlock;       // the level the task opens at; the player has 12
    int condition;    // condition type
    int publish, ret;  // NPCs
    // Passed as the second parameter of message 1295; for a running stage it swaps the walk to the
    // portal for the stage map.
    bool direct;
    // What happens: a walking-layer message with its NPC or stage, a screen, a floating text.
    unsigned walk_message;
    // The giver 14013, the hand-in NPC 14015 or the stage key 101; it is compared only when
    // walk_message is not 0.
    long walk_target;
    const char* screen;
    int waiting_slot;  // the slot waiting for a journey afterwards
  };
  const Row rows[] = {
      {"offered, other town, open: the journey", 1, 30001, 2, 1, 0, 14013, 14015, false, 0, 0, "CCworldUILayer", 0},
      {"offered, other town, locked: never a journey", 1, 30001, 2, 20, 0, 14013, 14015, false, 0, 0, "", -1},
      {"offered, here: walk to the giver", 1, 30001, -1, 1, 0, 14013, 14015, false, 1298, 14013, "", -1},
      {"offered, locked", 1, 30001, -1, 20, 0, 14013, 14015, false, 0, 0, "", -1},
      {"running stage: the portal", 2, 30001, -1, 1, 1, 14013, 14015, false, 1299, 101, "", -1},
      {"running stage, direct: the stage map", 2, 30001, -1, 1, 1, 14013, 14015, true, 0, 0, "CCLevelCopyUILayer", -1},
      {"running skills: the skill screen", 2, 30001, -1, 1, 3, 14013, 14015, false, 0, 0, "CCSkillAllUILayer", -1},
      {"running talk, the rename task", 2, 3, -1, 1, 0, 14013, 14015, false, 0, 0, "CCinput_nameUILayer", -1},
      {"running talk, same NPC: the talk at once", 2, 30001, -1, 1, 0, 14013, 14013, false, 0, 0,
       "CCtask_guideUILayer", -1},
      {"running talk, other NPC: walk to it", 2, 30001, -1, 1, 0, 14013, 14015, false, 1298, 14015, "", -1},
      {"completed: walk to the hand-in NPC", 3, 30001, 2, 1, 0, 14013, 14015, false, 0, 0, "CCworldUILayer", 0},
      {"completed, here", 3, 30001, -1, 1, 0, 14013, 14015, false, 1298, 14015, "", -1},
  };
  ui_test::Listener walker;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    task_data_t& t = put_record(0, row.task, row.state);
    t.m_scene_index = row.scene;
    t.m_unlock_level = row.unlock;
    t.m_condition_type = row.condition;
    // Stage rows need key 101, because the portal row expects that same number as its walk target.
    t.m_condition_key = row.condition == 1 ? 101 : 2;
    t.m_publish_npc = row.publish;
    t.m_return_npc = row.ret;
    // The journey rows leave slot 0 waiting, so the value is reset here; otherwise the next row
    // would start with it.
    doc()->world_map_task_slot = -1;
    open_hud();
    hud->set_gameplayerlayer_handle(walker.GetHandle());
    // One listener serves all rows, so messages heard in earlier rows have to go before the action
    // is sent.
    walker.heard.clear();
    hud->SendMessage(1295, 0, row.direct ? 1 : 0);
    frames(2);
    // Rows without a walk look up 1298 only to have a valid id; their result is not used, and the
    // else branch checks that neither 1298 nor 1299 arrived.
    const auto walks = walker.of(row.walk_message ? row.walk_message : 1298);
    if (row.walk_message) {
      ASSERT_EQ(1u, walks.size());
      EXPECT_EQ(row.walk_target, walks[0].wparam);
    } else {
      EXPECT_TRUE(walker.of(1298).empty() && walker.of(1299).empty());
    }
    EXPECT_EQ(row.screen, dialog_name());
    EXPECT_EQ(row.waiting_slot, doc()->world_map_task_slot);
    hud->removeFromParentAndCleanup(true);
    frames(1);
  }
}

TEST_F(HudTasksTest, ARowTapRunsItsTaskAction) {
  // State 1 with the defaults of put_record() is the "offered, here" case, so the tap must send
  // 1298 with the giver's id.
  put_record(0, 30001, 1).m_publish_npc = 14013;
  ui_test::Listener walker;
  open_hud();
  hud->set_gameplayerlayer_handle(walker.GetHandle());
  CCtask_item2UILayer* row = hud->task_tracker()->get_task(0);
  ASSERT_NE(nullptr, row);
  engine::Node* area = row->getChildByTag(CCtask_item2UILayer::kTagArea);
  const engine::Size size = area->getContentSize();
  // The tap takes world coordinates, so the middle of the area is converted from the area's own
  // space.
  const engine::Point middle = area->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
  engine_test::tap(middle.x, middle.y);
  frames(1);
  EXPECT_EQ(0, doc()->tracker_row_tapped);
  ASSERT_EQ(1u, walker.of(1298).size());
  EXPECT_EQ(14013, walker.of(1298)[0].wparam);
}

// Amounts are cut down, not rounded: 99999999 / 10000 gives 9999W, and Y starts at 100000000. The
// last amount is 4294967296, which gives 42Y and would read as 0 if it were narrowed to 32 bits.
TEST_F(HudTasksTest, MoneyAndCurrencyTexts) {
  const struct {
    unsigned long long money;
    const char* text;
  } money[] = {{9999, "9999"}, {10000, "1W"}, {99999999, "9999W"}, {100000000, "1Y"}, {0x100000000ULL, "42Y"}};
  for (const auto& row : money) EXPECT_EQ(row.text, CCmaster_role_layerUILayer::money_text(row.money)) << row.money;
  EXPECT_EQ("9999", CCmaster_role_layerUILayer::second_currency_text(9999));
  EXPECT_EQ("1W", CCmaster_role_layerUILayer::second_currency_text(10000));
}

TEST_F(HudTasksTest, TheRoleHeadShowsTheDocumentsValues) {
  // 123456 / 10000 is 12 with the rest dropped, hence "12W" below.
  doc()->data.own.kernel.value64 = 123456;
  doc()->data.own.kernel.counter_0x2 = 80;
  doc()->data.own.kernel.vip_level = 3;
  doc()->quick.m_comat_all = 4321;
  // Stamina 150 over a maximum of 100 keeps its text "150/100", while the bar stops at 100
  // percent.
  doc()->data.tmp.B[0] = 150;
  doc()->vip_row.tl = 100;
  open_hud();
  CCmaster_role_layerUILayer* head = hud->role_head();
  using H = CCmaster_role_layerUILayer;
  EXPECT_EQ("12W", head->text_of(H::kTagMoney));
  EXPECT_EQ("80", head->text_of(H::kTagSecond));
  EXPECT_EQ("3", head->text_of(H::kTagVip));
  EXPECT_EQ("12", head->text_of(H::kTagLevel));
  EXPECT_EQ("4321", head->text_of(H::kTagCombat));
  EXPECT_EQ("150/100", head->text_of(H::kTagStamina));
  EXPECT_EQ(100, head->stamina_percentage()) << "at most full";
  // The time of day differs from run to run, so only the length of the text is checked.
  EXPECT_EQ(5u, head->text_of(H::kTagClock).size()) << "hh:mm";
  doc()->vip_row.tl = 0;
  head->refresh();
  EXPECT_EQ(0, head->stamina_percentage()) << "no maximum: empty, not a division by zero";
  // 150 of 200 is 75 percent, which shows that the bar recovers after the maximum was 0.
  doc()->vip_row.tl = 200;
  head->refresh();
  EXPECT_EQ(75, head->stamina_percentage());
}

}  // namespace
