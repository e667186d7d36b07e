// The town HUD's menus as the player meets them: which buttons show (feature
// switches, unlock bits, level, folded or not, the developer switch), the
// hint marks, and the command table: the open dialog asked to close first,
// screens behind the wait layer or at once, the stage map refused under a
// dialog, the chat panel's slide and the stamina purchase.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/flow/gameuilayer.h"
#include "Classes/flow/hud_menus.h"
#include "Classes/flow/hud_screen_stand_in.h"
#include "Classes/flow/screen_openers.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "Classes/ui/widgets/CCCheck.h"
#include "message_queue/package_header.h"
#include "message_queue/ring_buffer.h"
#include "platform/engine/label_bmfont.h"
#include "tests/Classes/flow/hud_fixture.h"

namespace {

// Most tests send a button's command straight to the HUD as message 1030 with the command as first
// parameter. That a real tap leads to the same table is covered by its own test.
class HudMenusTest : public hud_test::HudTest {
 protected:
  // False stands for two cases, a button that does not exist and one that is hidden, so a negative
  // check alone does not prove that the button was built.
  bool shown(int command) const {
    CCButtonBase* button = hud->get_main_menu_item_by_cmd(command);
    return button && button->isVisible();
  }
  // The fold toggle set as its tap leaves it, then its command.
  void fold(bool on) {
    // The toggle is set on every main menu among the HUD's children, and before the command is
    // sent, so the new state is in place when the HUD handles 10502.
    for (engine::Node* child : hud->getChildren()) {
      if (auto* menu = dynamic_cast<CCmain_menuUILayer*>(child)) menu->toggle()->setCmdCheck(10502, on);
    }
    hud->SendMessage(1030, 10502, 0);
  }
  global_config_t* config() const { return singleton_t<global_config_t>::instance(); }
};

TEST_F(HudMenusTest, TheVisibilityPassFollowsTheSwitchesBitsLevelAndFold) {
  struct Row {
    const char* name;
    bool folded;
    int debug0;
    unsigned bits;
    int level;
    bool activity_open;
    // 10032 plain bit, 10034 foldable bit, 10072 hidden bit, 10069 level 10,
    // 10070 foldable level 5, 10071 level 20, 10099 hidden level, 10077 activity
    bool expected[8];
  };
  // The order of these commands is the order of the expected columns in each row.
  const int commands[8] = {10032, 10034, 10072, 10069, 10070, 10071, 10099, 10077};
  // Debug0 lifts a locked bit or an unreached level, as 10071 shows at level 12, but neither the
  // hidden bit item 10072 nor the hidden level item 10099. Folded it lifts nothing: at level 3
  // with no bits only the activity button is left.
  const Row rows[] = {
      {"unfolded, all unlocked", false, 0, 0xFFFFFFFF, 12, true, {1, 1, 0, 1, 1, 0, 0, 1}},
      {"folded: the foldable ones go", true, 0, 0xFFFFFFFF, 12, true, {1, 0, 0, 1, 0, 0, 0, 1}},
      {"locked bits stay hidden without debug0", false, 0, 0, 12, false, {0, 0, 0, 1, 1, 0, 0, 0}},
      {"debug0 shows locked ones while unfolded", false, 1, 0, 12, true, {1, 1, 0, 1, 1, 1, 0, 1}},
      {"debug0 does nothing folded", true, 1, 0, 3, true, {0, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    doc()->data.settings.word1 = row.bits;
    doc()->quick.m_level = short(row.level);
    config()->custom.debug0 = row.debug0;
    // An empty opening time stands for no running activity. The dates of the other case span the
    // years around the test, so the result does not depend on the day it runs.
    config()->activities.open = row.activity_open ? "2000-01-01 00:00:00" : "";
    config()->activities.close = "2037-12-31 00:00:00";
    open_hud();
    fold(row.folded);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(row.expected[i], shown(commands[i])) << commands[i];
    // Each row builds a HUD of its own, so no visibility is carried over. The frame lets the
    // removed one go before the next is opened.
    hud->removeFromParentAndCleanup(true);
    frames(1);
  }
  // The configuration is a singleton, so the switch is put back for whatever runs next in this
  // process.
  config()->custom.debug0 = 0;
}

TEST_F(HudMenusTest, ABitItemPastTheThirtySecondNeverCounts) {
  std::vector<open_bit>& bits = config()->open_bits;
  // The unlock word has 32 bits, for the items 0 to 31. The list is stretched with blank items so
  // that the one at index 32 is the first without a bit.
  bits.resize(33, open_bit{0, 0, 0, 0, 0});
  bits[32] = open_bit{10039, 0, 0, 0, 0};
  open_hud();
  // With every bit cleared, an item that counted would hide its button. The button staying visible
  // therefore shows that index 32 is not looked up in the word.
  doc()->data.settings.word1 = 0;
  hud->relayout_menu();
  EXPECT_TRUE(shown(10039)) << "no item governs it: the template's look stays";
}

TEST_F(HudMenusTest, CountersDotsAndGlowsOnlyOnVisibleButtons) {
  // Clearing bit 2 hides the skills button 10034, which the end of the test needs as an invisible
  // target for the marks.
  doc()->data.settings.word1 = 0xFFFFFFFF & ~(1u << 2);  // skills locked
  open_hud();
  CCButtonBase* wings = hud->get_main_menu_item_by_cmd(10040);
  // The counter shows at most two digits, so 150 reads "99" while 7 is shown as it is. At 0 the
  // node is hidden but kept, which is why the pointer taken here stays usable.
  hud->show_button_amount(10040, 150);
  auto* counter = wings->getChildByTag(10);
  ASSERT_NE(nullptr, counter);
  EXPECT_TRUE(counter->isVisible());
  EXPECT_EQ(std::string("99"), static_cast<engine::LabelBMFont*>(counter->getChildByTag(0))->getString());
  hud->show_button_amount(10040, 7);
  EXPECT_EQ(std::string("7"), static_cast<engine::LabelBMFont*>(counter->getChildByTag(0))->getString());
  hud->show_button_amount(10040, 0);
  EXPECT_FALSE(counter->isVisible());

  // Marks are children found by fixed tags: 10 the counter, 11 the glow, 12 the dot. The dot's
  // z-order of 100 keeps it above the button's other children.
  hud->show_button_dot(10040, true);
  ASSERT_NE(nullptr, wings->getChildByTag(12));
  EXPECT_EQ(engine::Point(45, 45), wings->getChildByTag(12)->getPosition());
  EXPECT_EQ(100, wings->getChildByTag(12)->getZOrder());
  hud->show_button_animation(10040, true);
  ASSERT_NE(nullptr, wings->getChildByTag(11));

  CCButtonBase* skills = hud->get_main_menu_item_by_cmd(10034);
  ASSERT_FALSE(skills->isVisible());
  hud->show_button_dot(10034, true);
  hud->show_button_animation(10034, true);
  EXPECT_EQ(nullptr, skills->getChildByTag(12)) << "no mark on an invisible button";
  EXPECT_EQ(nullptr, skills->getChildByTag(11));
}

TEST_F(HudMenusTest, TheTasksDotMarksAnOfferedTaskWhoseLevelIsReached) {
  // The slot and its text entry carry the same task number, 20001, and the same index; the unlock
  // level is taken from the text entry.
  doc()->data.tasks[1] = task_slot{0, 20001, 1, 1, 0, 0};
  doc()->data.task_texts[1] = task_data_t{};
  doc()->data.task_texts[1].m_task_dict = 20001;
  doc()->data.task_texts[1].m_unlock_level = 20;
  open_hud();
  CCButtonBase* tasks = hud->get_main_menu_item_by_cmd(10064);
  engine::Node* dot = tasks->getChildByTag(12);
  // Both a dot that was never created and one that is hidden count as no mark, because the node is
  // made on first need.
  EXPECT_TRUE(dot == nullptr || !dot->isVisible()) << "level 12 is below 20";
  doc()->data.task_texts[1].m_unlock_level = 3;
  // After a change in the document the marks are recomputed by this call; the HUD need not be
  // opened again.
  hud->check_button_state();
  ASSERT_NE(nullptr, tasks->getChildByTag(12));
  EXPECT_TRUE(tasks->getChildByTag(12)->isVisible());
}

// The marks the rules put on buttons, over a document and configuration set
// per row: the hints of the feature screens, the 7-day claim time, the world
// boss's window and the first-run gift's sale end.
TEST_F(HudMenusTest, TheMarkRulesFollowTheDocumentAndTheConfiguration) {
  ASSERT_TRUE(config()->load_base_table("base_table.xml"));
  ASSERT_TRUE(config()->load_upgrade_table("upgrade_table.xml"));
  ASSERT_TRUE(config()->load_level_table("level_table.xml"));
  open_hud();
  // The time is read once and used for the whole table, so rows that differ by a single second are
  // measured from the same moment.
  const int now = player_doc::now();
  const std::time_t when = now;
  std::tm local{};
  ASSERT_NE(nullptr, localtime_r(&when, &local));
  // World boss windows are kept as seconds since local midnight, so the current time is converted
  // the same way: 10:30:00 becomes 37800.
  const int second = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  player_doc* d = doc();
  // General 0 on battle at level 20.
  auto on_battle = [d] { d->data.own.generals.push_back(general_info{0, 14000, 0, 20, 0, 4}); };
  // The weapon is worn at position 0 by the general that on_battle adds, so rows use the two
  // together. Money of 120 is exactly enough, 119 is one short.
  auto weapon = [d](unsigned long long money) {  // 11201 at level 2: raising it costs 120
    item_info weapon{};
    weapon.uid = 1;
    weapon.base_id = 11201;
    weapon.upgrade = 2;
    weapon.equip_pos = 0;
    d->data.own.items[1] = weapon;
    d->data.own.kernel.value64 = money;
  };
  auto skill = [d](unsigned long long money, unsigned currency) {  // 16011 at level 2: 3000 and 20
    d->data.own.skills.push_back(skill_info{701, 0, 16011, 2});
    d->data.own.kernel.value64 = money;
    d->data.own.kernel.counters[1] = currency;
  };
  // The window is given as offsets from the present second. Clearing the row first keeps an
  // earlier row's level or VIP demand from leaking into this one.
  auto boss = [this, second](int level, int vip, int open, int close) {
    world_boss_config& row = config()->world_bosses[0];
    row = world_boss_config{};
    row.level = level;
    row.vip = vip;
    row.opendt = second + open;
    row.closedt = second + close;
    config()->world_boss_count = 1;
  };
  // The first two values are the tags of the mark nodes on a button. With kShown, which is no tag,
  // the row checks the visibility of the button itself.
  enum Mark { kDot = 12, kGlow = 11, kShown = -1 };
  struct Row {
    const char* name;
    std::function<void()> set;
    int command;
    Mark mark;
    bool on;
  };
  // A boss window includes its opening second and excludes its closing one, so close = 0 no longer
  // glows. The gift's sale end follows the same rule: now + 1 is still on sale, now is over, and 0
  // means there is no end.
  const Row rows[] = {
      {"equipment affordable", [&] { on_battle(), weapon(120); }, 10033, kDot, true},
      {"equipment one coin short", [&] { on_battle(), weapon(119); }, 10033, kDot, false},
      {"a skill to raise", [&] { on_battle(), skill(3000, 20); }, 10034, kDot, true},
      {"a skill short of skill currency", [&] { on_battle(), skill(3000, 19); }, 10034, kDot, false},
      {"the 7-day claim time has come", [&] { d->data.tmp.A[8] = unsigned(now); }, 10001, kDot, true},
      {"the 7-day claim time lies ahead", [&] { d->data.tmp.A[8] = unsigned(now + 1); }, 10001, kDot, false},
      {"a world boss open now", [&] { boss(12, 0, -60, 60); }, 10069, kGlow, true},
      {"its opening second", [&] { boss(12, 0, 0, 60); }, 10069, kGlow, true},
      {"its closing second", [&] { boss(12, 0, -60, 0); }, 10069, kGlow, false},
      {"a level short", [&] { boss(13, 0, -60, 60); }, 10069, kGlow, false},
      {"a VIP level short", [&] { boss(12, 1, -60, 60); }, 10069, kGlow, false},
      {"no world boss", [] {}, 10069, kGlow, false},
      {"a first-run gift without a sale end glows", [] {}, 10070, kGlow, true},
      {"its sale on", [&] { config()->first_run_gift.endtm = now + 1; }, 10070, kGlow, true},
      {"its sale over hides it", [&] { config()->first_run_gift.endtm = now; }, 10070, kShown, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row starts from a state in which nothing gives a mark, with the 7-day claim an hour
    // ahead; a row then adds just the one condition it is about.
    d->data.own.generals.clear();
    d->data.own.items.clear();
    d->data.own.skills.clear();
    d->data.own.kernel.value64 = 0;
    d->data.own.kernel.counters[1] = 0;
    d->data.tmp.A[8] = unsigned(now + 3600);
    config()->world_boss_count = 0;
    config()->first_run_gift.endtm = 0;
    row.set();
    // The rules are evaluated during this pass, so it has to follow the row's changes.
    hud->relayout_menu();
    CCButtonBase* button = hud->get_main_menu_item_by_cmd(row.command);
    ASSERT_NE(nullptr, button);
    if (row.mark == kShown) {
      EXPECT_EQ(row.on, button->isVisible());
      // A row that expects a hidden button has to stop here, since the mark checks below require a
      // visible one.
      continue;
    }
    ASSERT_TRUE(button->isVisible());
    engine::Node* mark = button->getChildByTag(row.mark);
    // A mark that was never created counts as off, the same as a hidden one.
    EXPECT_EQ(row.on, mark != nullptr && mark->isVisible());
  }
  // Boss and gift live in the singleton configuration and are cleared so that later tests do not
  // see the last row's values.
  config()->world_boss_count = 0;
  config()->first_run_gift.endtm = 0;
}

TEST_F(HudMenusTest, CommandsCloseTheOpenDialogFirstAndOpenTheirScreens) {
  open_hud();
  struct Row {
    int command;
    const char* screen;
    bool waits;  // shown one frame later behind the wait layer
  };
  const Row rows[] = {
      {10040, "CCwing_allUILayer", true},
      {10073, "CCmailUILayer", false},
      {10065, "CCsystem_settingUILayer", false},
      {10032, "CCrole_paneUILayer", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    hud_screen_stand_in* before = dialog();
    // The reference keeps the old dialog alive while the command closes it. Without it, reading
    // getParent() afterwards could touch a deleted object; the release below pairs with it.
    if (before) before->retain();
    hud->SendMessage(1030, row.command, 0);
    if (before) {
      EXPECT_EQ(nullptr, before->getParent()) << "the open dialog was asked to close";
      before->release();
    }
    // Screens behind the wait layer must not exist yet when the command returns, and the others
    // must be there at once. Checking before any frame runs tells the two kinds apart.
    if (row.waits) {
      EXPECT_EQ(nullptr, dialog()) << "not yet: the wait layer first";
      frames(2);
    }
    EXPECT_EQ(row.screen, dialog_name());
  }
  // 10500 and 10502 do not close what is open.
  hud->SendMessage(1030, 10502, 0);
  // Folding and the chat are used beside an open screen, so the role pane left by the last row
  // must still be there after both commands.
  hud->SendMessage(1030, 10500, 0);
  EXPECT_EQ("CCrole_paneUILayer", dialog_name());
}

TEST_F(HudMenusTest, AMenuTapReachesTheCommandTableAndTheWorldMapReportsThePosition) {
  open_hud();
  // Here the button itself is tapped, which covers the way from the menu to the command table that
  // the tests sending message 1030 leave out.
  tap_command(10073);
  EXPECT_EQ("CCmailUILayer", dialog_name());
  // The mail screen is ended and a frame runs before the next tap, so the world map button is not
  // covered by a dialog.
  dialog()->EndDialog(0);
  frames(1);
  tap_command(10066);
  EXPECT_EQ("CCworldUILayer", dialog_name());
}

TEST_F(HudMenusTest, TheStageMapIsRefusedUnderADialog) {
  open_hud();
  // The first parameter of message 1302 is the stage, the second the table row. The screen keeps a
  // list of the calls made on it, and its last entry shows that stage 101 was passed on.
  hud->SendMessage(1302, 101, 10001);
  ASSERT_EQ("CCLevelCopyUILayer", dialog_name());
  EXPECT_EQ("tag 101", dialog()->calls().back()) << "the row of the message, for the stage";
  hud_screen_stand_in* first = dialog();
  hud->SendMessage(1302, 102, 10001);
  // Comparing the pointers shows that the screen was neither replaced nor rebuilt for stage 102.
  EXPECT_EQ(first, dialog()) << "ignored while covered";
  first->EndDialog(0);
  frames(1);
  // With the first dialog gone the same screen can open again, this time by the elite command,
  // which names no stage and so hands over tag 0.
  hud->SendMessage(1030, 10007, 0);
  ASSERT_EQ("CCLevelCopyUILayer", dialog_name());
  EXPECT_EQ("tag 0", dialog()->calls()[0]) << "the elite stages' row, without a stage";
}

TEST_F(HudMenusTest, TheChatPanelSlidesInAndOut) {
  open_hud();
  // The last chat line is shown in the folded state, so the menu is folded first; otherwise its
  // hiding and return could not be observed.
  fold(true);
  ASSERT_TRUE(hud->chat_line()->isVisible()) << "folded: the last line shows";
  hud->SendMessage(1030, 10500, 0);
  ASSERT_NE(nullptr, hud->chat_panel());
  EXPECT_EQ(20, hud->chat_panel()->getZOrder());
  EXPECT_FALSE(hud->chat_line()->isVisible());
  pass(600);  // 0.3 s of frames and more
  EXPECT_EQ(engine::Point(0, 0), hud->chat_panel()->getPosition());
  hud->SendMessage(1030, 10504, 0);
  pass(600);
  // The closed panel is hidden and kept, not removed, so its pointer is still valid. It rests 2
  // below its own height under the lower edge: a panel 300 high would stand at -302.
  EXPECT_FALSE(hud->chat_panel()->isVisible());
  EXPECT_EQ(-hud->chat_panel()->getContentSize().height - 2, hud->chat_panel()->getPosition().y);
  EXPECT_TRUE(hud->chat_line()->isVisible());
}

TEST_F(HudMenusTest, BuyingStaminaAsksOrSaysItIsSpent) {
  open_hud();
  // The VIP row allows two purchases a day and B[3] counts those made. With one made and a base
  // price of 20 the box asks for 40; with both made it only says that none are left.
  doc()->vip_row.buy_tl = 2;
  config()->misc.buy_tili_money = 20;
  config()->misc.buy_tili_tili = 60;
  doc()->data.tmp.B[3] = 1;
  hud->SendMessage(1030, 10100, 0);
  frames(1);
  EXPECT_EQ("Buy 60 stamina for 40 gold?", box_text());
  // The first box is closed before the second request, so box_text() below reads the new box and
  // not the old one.
  static_cast<engine::Layer*>(message_box())->EndDialog(0);
  frames(1);
  doc()->data.tmp.B[3] = 2;
  hud->SendMessage(1030, 10100, 0);
  frames(1);
  EXPECT_EQ("No more stamina can be bought today.", box_text());
}

TEST_F(HudMenusTest, AWalkFoldsTheMenuAndTheChatOverlayRaisesTheChat) {
  open_hud();
  ASSERT_TRUE(shown(10034)) << "unfolded";
  hud->SendMessage(1304, 0, 0);
  EXPECT_FALSE(shown(10034)) << "a walk folds the menu";
  EXPECT_TRUE(hud->is_folded());
  // The chat button's parent is the menu that holds it; the overlay message changes the z-order of
  // this whole menu.
  engine::Node* chat_menu = hud->get_main_menu_item_by_cmd(10500)->getParent();
  // Raised, the menu goes to 100 and the chat line to 99; lowered, to 6 and 5. The line thus stays
  // one step beneath the menu in both states.
  hud->SendMessage(1330, 0, 1);
  EXPECT_EQ(100, chat_menu->getZOrder());
  EXPECT_EQ(99, hud->chat_line()->getZOrder());
  // Had this message been handled, its second parameter of 0 would have lowered the menu to 6, so
  // the unchanged 100 proves that it was ignored.
  hud->SendMessage(1330, 1, 0);
  EXPECT_EQ(100, chat_menu->getZOrder()) << "a non-zero wparam is ignored";
  hud->SendMessage(1330, 0, 0);
  EXPECT_EQ(6, chat_menu->getZOrder());
  EXPECT_EQ(5, hud->chat_line()->getZOrder());
}

}  // namespace

// The counters and reward marks read the day counters the temporary-info
// notice writes; each row delivers the notices as the server sends them.
TEST_F(HudMenusTest, TheCountersAndRewardMarksFollowTheDayCounters) {
  ASSERT_TRUE(config()->load_reward_table("reward_table.xml"));
  ASSERT_TRUE(config()->load_vip_table("vip_table.xml"));
  // The singleton's row for 10099 is changed before the HUD opens, because the rows about the
  // new-player offer need that button visible.
  for (open_level& item : config()->open_levels) {
    if (item.cmd == 10099) item.iv = 0;  // the feature switches' sample hides it for good
  }
  open_hud();
  player_doc* d = doc();
  const unsigned now = unsigned(player_doc::now());
  // A temporary-info notice: u32 type, u16 0, s16 count, the u32 values.
  auto notice = [d](unsigned type, std::initializer_list<unsigned> values) {
    std::string body;
    // Writes the highest byte first, the order the package uses: put(19, 4) appends 00 00 00 13.
    auto put = [&body](unsigned v, int bytes) {
      for (int i = bytes - 1; i >= 0; --i) body += char((v >> (8 * i)) & 0xFF);
    };
    // The type, the zero word and the count take 8 bytes, so a notice with five values has a body
    // of 28. The header's length includes the header itself.
    put(type, 4), put(0, 2), put(unsigned(values.size()), 2);
    for (unsigned v : values) put(v, 4);
    PHDR h;
    h.length = unsigned(PHDR::kSize + body.size());
    h.id = 0x20A5;
    char head[PHDR::kSize];
    unsigned n = sizeof head;
    h.encode(head, n);
    std::string bytes = std::string(head, sizeof head) + body;
    // The package points into the local string, which therefore has to live until on_receive
    // returns. Going through on_receive lets the document's own decoding place the values instead
    // of the test.
    tagPackage p{bytes.data(), unsigned(bytes.size())};
    d->on_receive(p);
  };
  const std::time_t when = now;
  std::tm local{};
  ASSERT_NE(nullptr, localtime_r(&when, &local));
  // The online wait of the first row behind the registration rows. A claim count equal to the
  // number of registration rows selects it, and the two rows of the table below check it at that
  // second and one second short.
  const int ol1_first = config()->rewards[reward_ol1].rows.at(0).sec;
  const unsigned registers = unsigned(config()->rewards[reward_register].rows.size());
  // A copy, because one row clears the original in the configuration and quiet() has to restore
  // it.
  const std::vector<economy_row> repeating = config()->rewards[reward_dau1].rows;
  const unsigned week = unsigned(config()->rewards[reward_wau].rows.size());
  // Nothing claimable: level reward 0 (level 10) taken, the online wait just
  // begun, the daily and 7-day times ahead, no window of hourly stamina.
  auto quiet = [&] {
    // All day counters are wiped first, and the notices then fill in those whose zero value would
    // already count as something to claim, such as a claim time in the past.
    d->data.tmp = tmp_info{};
    notice(19, {1, 0, 0, 0, now + 3600});
    notice(13, {0, now});
    notice(12, {now + 3600});
    notice(20, {0, 0});
    notice(21, {9, 0});
    notice(6, {0});
    notice(18, {0, 0});
    d->data.tasks[13] = task_slot{};
    d->data.own.kernel.vip_level = 2;  // money tree 1, bowl 5, mine 5; honour 2; offline cap 5 s
    d->data.own.kernel.recharge_total = 0;
    // Must follow the change of the VIP level: the daily limits come from the level's table row,
    // which this call fetches anew.
    d->refresh_vip();
    d->data.tmp.A[6] = now;  // the offline experience just claimed, as its answer writes it
    d->data.tmp.C[7] = 10;   // every daily task done, as the daily-task notice writes it
    // No hour of the day equals -1, so no stamina window is open unless a row sets one.
    config()->misc.hour_tili_dt[0] = -1;
    config()->rewards[reward_dau1].rows = repeating;
  };
  enum Mark { kDot = 12, kCounter = 10, kGlow = 11, kShown = -1 };
  struct Row {
    const char* name;
    std::function<void()> set;
    int command;
    Mark mark;
    const char* expected;  // a counter's text, "" hidden; "1" / "0" for the others
  };
  // The guide's 17 is made up of 2 - 1 = 1 elite entry, 0 for the demon stages used beyond their
  // limit, 15 - 3 = 12 arena fights and 4 from the rest. An overdrawn counter is cut off at 0 and
  // does not reduce the sum.
  const Row rows[] = {
      // Stage entries at level 12: elite 2 a day, demon 1, arena 15.
      {"elite entries left", [&] { notice(2, {1}); }, 10007, kCounter, "1"},
      {"elite entries all used", [&] { notice(2, {2}); }, 10007, kCounter, ""},
      {"arena fights left", [&] { notice(5, {5}); }, 10008, kCounter, "10"},
      {"the playing guide adds them up, over-used demon stages as 0",
       [&] { notice(2, {1}), notice(3, {0, 0, 0, 5}), notice(5, {3}), notice(17, {4}); }, 10039, kCounter, "17"},
      // Getting coins: 1 + 5 + 5 a day at VIP level 2.
      {"the money tree free", [] {}, 10004, kDot, "1"},
      {"with all eleven uses left", [] {}, 10004, kCounter, "11"},
      {"the money tree cooling down", [&] { notice(10, {0, now + 60}); }, 10004, kDot, "0"},
      {"the money tree shaken today", [&] { notice(10, {1, 0}); }, 10004, kDot, "0"},
      {"every way used", [&] { notice(10, {1, 0}), notice(8, {5}), notice(9, {5}); }, 10004, kCounter, ""},
      // Daily tasks: the slot's state, and the tasks left of ten.
      {"a daily task to hand in", [&] { d->data.tasks[13].task_id = 5001, d->data.tasks[13].state = 3; }, 10005,
       kDot, "1"},
      {"four daily tasks done", [&] { d->data.tmp.C[7] = 4; }, 10005, kCounter, "6"},
      // The reward centre.
      {"nothing to claim", [] {}, 10000, kDot, "0"},
      {"an online reward waited for", [&] { notice(13, {0, now - 1}); }, 10000, kDot, "1"},
      {"the first online row after the registration rows",
       [&] { notice(13, {registers, now - unsigned(ol1_first)}); }, 10000, kDot, "1"},
      {"a second short of it", [&] { notice(13, {registers, now - unsigned(ol1_first) + 1}); }, 10000, kDot, "0"},
      {"a level reward open", [&] { notice(19, {0, 0, 0, 0, now + 3600}); }, 10000, kDot, "1"},
      {"the daily reward time come", [&] { notice(12, {now}); }, 10000, kDot, "1"},
      {"a level reward open, second entry", [&] { notice(19, {0, 0, 0, 0, now + 3600}); }, 10013, kDot, "1"},
      {"an hourly window open now", [&] {
         // The window begins at the current hour and lasts 3600 seconds, so the present moment
         // lies inside it at whatever minute the test runs.
         config()->misc.hour_tili_dt[0] = local.tm_hour, config()->misc.hour_tili_length = 3600;
         notice(20, {0xFFFFFFFF, 0});
       }, 10013, kDot, "1"},
      {"that window collected", [&] {
         // The same window, but notice 20 stays as quiet() sent it, with zeros, which marks the
         // stamina as collected.
         config()->misc.hour_tili_dt[0] = local.tm_hour, config()->misc.hour_tili_length = 3600;
       }, 10013, kDot, "0"},
      // Honour: 2 a day at VIP level 2.
      {"honour left to claim", [&] { notice(21, {1, 0}); }, gameuilayer2::kHonourClaimCommand, kDot, "1"},
      {"all honour claimed", [&] { notice(21, {2, 0}); }, gameuilayer2::kHonourClaimCommand, kDot, "0"},
      // Cumulative recharge: the first step needs 60.
      {"past the first step", [&] { notice(19, {1, 0, 61, 0, now + 3600}); }, 10002, kDot, "1"},
      {"exactly at it", [&] { notice(19, {1, 0, 60, 0, now + 3600}); }, 10002, kDot, "0"},
      {"the first step taken", [&] { notice(19, {1, 1, 61, 0, now + 3600}); }, 10002, kDot, "0"},
      {"all fifteen steps taken", [&] { notice(19, {1, 0x7FFF, 61, 0, now + 3600}); }, 10002, kShown, "0"},
      // 7-day rewards.
      {"the 7-day claim time come", [&] { notice(19, {1, 0, 0, 0, now}); }, 10001, kDot, "1"},
      {"the week taken with days repeating after it", [&] { notice(19, {1, 0, 0, week, now}); }, 10001, kShown,
       "1"},
      {"the week taken and nothing after it", [&] {
         // Without repeating days there is nothing to show after the finished week, so the button
         // goes. The next quiet() puts the rows back.
         config()->rewards[reward_dau1].rows.clear();
         notice(19, {1, 0, 0, week, now});
       }, 10001, kShown, "0"},
      // The VIP button of the role head: levels 1 and 2 need 10 and 100.
      {"a VIP reward reached", [&] { d->data.own.kernel.recharge_total = 100, notice(7, {0x2}); }, 10010, kDot,
       "1"},
      {"both reached ones taken", [&] { d->data.own.kernel.recharge_total = 100, notice(7, {0x6}); }, 10010, kDot,
       "0"},
      {"level 2 not reached", [&] { d->data.own.kernel.recharge_total = 99, notice(7, {0x2}); }, 10010, kDot, "0"},
      // Glows and passing buttons.
      {"offline experience past the cap", [&] { d->data.tmp.A[6] = now - 6; }, 10067, kGlow, "1"},
      {"at the cap", [&] { d->data.tmp.A[6] = now - 5; }, 10067, kGlow, "0"},
      {"the first recharge to take", [] {}, 10098, kGlow, "1"},
      {"the first recharge taken", [&] { notice(6, {0xFFFF}); }, 10098, kShown, "0"},
      {"the new-player offer not bought", [] {}, 10099, kGlow, "1"},
      {"bought and running", [&] { notice(18, {1, now + 60}); }, 10099, kGlow, "0"},
      {"bought and run out", [&] { notice(18, {1, now}); }, 10099, kGlow, "1"},
      {"done", [&] { notice(18, {0xFFFFFFFF, 0}); }, 10099, kShown, "0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The order is fixed: quiet() resets, the row adds its condition, and the layout pass then
    // evaluates both. A row must not rely on what the row before it set.
    quiet();
    row.set();
    hud->relayout_menu();
    CCButtonBase* button = hud->get_main_menu_item_by_cmd(row.command);
    ASSERT_NE(nullptr, button);
    // For dots, glows and visibility the text "1" means on and anything else off; counter rows
    // compare the text itself.
    const bool on = std::string(row.expected) == "1";
    if (row.mark == kShown) {
      EXPECT_EQ(on, button->isVisible());
      // A row may have hidden the button, so it is shown again by hand and the next row starts
      // from a visible one.
      button->setVisible(true);
      continue;
    }
    ASSERT_TRUE(button->isVisible());
    engine::Node* mark = button->getChildByTag(row.mark);
    if (row.mark == kCounter) {
      // The number is a child of the counter node. A missing node, a hidden one and a missing
      // label all read as the empty text, which is what a row with "" expects.
      auto* label = mark ? dynamic_cast<engine::LabelBMFont*>(mark->getChildByTag(0)) : nullptr;
      EXPECT_EQ(row.expected, mark && mark->isVisible() && label ? label->getString() : std::string());
      continue;
    }
    EXPECT_EQ(on, mark != nullptr && mark->isVisible());
    // The VIP button has its dot at a place of its own, 5 in from the right and 30 down from the
    // top: on a button of 100 by 100 that is (95, 70).
    if (row.command == 10010 && mark) {
      const engine::Size size = button->getContentSize();
      EXPECT_EQ(engine::Point(size.width - 5, size.height - 30), mark->getPosition());
    }
  }
}
