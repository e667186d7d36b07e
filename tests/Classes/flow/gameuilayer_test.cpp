// The town HUD's frame as the player meets it over a running scene: its bars
// in place, the connection-loss decision with one box at a time, the box that
// leads back to the login scene, logout and account switch, and the unlock
// popups of new features and skills flying their icons home.
#include "Classes/flow/gameuilayer.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "Classes/flow/hud_menus.h"
#include "Classes/flow/hud_task_tracker.h"
#include "Classes/protocol/messages_login.h"
#include "Classes/protocol/messages_souls.h"
#include "Classes/protocol/messages_tasks.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "engine_ext/CCTimerManager.h"
#include "message_queue/package_header.h"
#include "platform/engine/scene_dump.h"
#include "tests/Classes/flow/hud_fixture.h"
#include "tests/support/stdout_capture.h"

namespace {

// Drives a HUD over a running scene by sending it the messages that buttons, timers and the server
// would cause, then reads the result from the node tree, the overlay and the document. Message
// boxes are counted on the overlay, while screens and popups are found through dialog(). receive()
// wraps a server message for the HUD, and pass() lets time run so that timers and animations fire.
// Table tests open a new HUD for each row and remove it at the end, so state kept outside the HUD
// has to be reset by hand.
class HudFrameTest : public hud_test::HudTest {
 protected:
  bool has_timer(long id) const { return CCTimerManager::shareTimerManager()->has_timer(hud->GetHandle(), id); }
  // Counts every box on the overlay, so a second one opened by mistake is noticed even though
  // message_box() hands out a single node.
  int boxes() const {
    int n = 0;
    for (engine::Node* child : overlay->getChildren()) n += dynamic_cast<CMessagebox*>(child) != nullptr;
    return n;
  }
  // The server's message as the document broadcasts it.
  void receive(unsigned id, CMessageBody* body) {
    PHDR header;
    header.id = id;
    // Header and body travel as plain addresses in the two parameters, so both must stay alive
    // until SendMessage returns; the header is a local and the body belongs to the caller.
    hud->SendMessage(1284, reinterpret_cast<long>(&header), reinterpret_cast<long>(body));
    frames(1);
  }
  // A failed ASSERT in here leaves only this helper, and the calling test goes on, so the checks
  // after a call still run.
  void tap_box_button(int tag) {
    engine::Node* box = message_box();
    ASSERT_NE(nullptr, box);
    engine::Node* button = box->getChildByTag(tag);
    ASSERT_NE(nullptr, button);
    const engine::Size size = button->getContentSize();
    const engine::Point middle = button->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
    engine_test::tap(middle.x, middle.y);
    frames(2);
  }
  // The button or icon the unlock popup holds.
  CCButtonBase* popup_icon() const {
    if (!dialog()) return nullptr;
    for (engine::Node* child : dialog()->getChildren()) {
      // A button with command 100000 is passed over; the first other button is taken as the
      // feature or skill icon.
      if (auto* icon = dynamic_cast<CCButtonBase*>(child); icon && icon->getCommand() != 100000) return icon;
    }
    return nullptr;
  }
  // Expected texts are looked up by id, so the tests follow the string table and not one fixed
  // wording.
  static std::string text(int id) { return singleton_t<global_config_t>::instance()->get_string(unsigned(id)); }
};

TEST_F(HudFrameTest, TheHudIsAnEntranceAndUiRootWithItsBarsInPlace) {
  open_hud();
  EXPECT_TRUE(hud->HasStyle(WS_ENTRANCE | WS_TOP));
  const struct {
    const char* type;
    engine::Point position;
  } bars[] = {
      {"CCmaster_role_layerUILayer", {0, 520}}, {"CCchat_menuUILayer", {0, 0}},
      {"CCmain_menuUILayer", {860, 0}},         {"CCright_top_hUILayer", {720, 570}},
      {"CCright_vUILayer", {884, 360}},         {"CCmini_menuUILayer", {10, 450}},
      {"CCleft_topUILayer", {135, 520}},        {"CCtask_main2UILayer", {0, 190}},
      {"CCmain_menu_vUILayer", {860, 100}},     {"CCmain_menu_hUILayer", {400, 10}},
      {"CCtop_menuUILayer", {320, 570}},
  };
  for (const auto& bar : bars) {
    SCOPED_TRACE(bar.type);
    engine::Node* found = nullptr;
    for (engine::Node* child : hud->getChildren()) {
      // There is no break, so if a type occurred twice the last child would be the one checked.
      if (std::string(child->typeName()) == bar.type) found = child;
    }
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(bar.position, found->getPosition());
    // All bars share z-order 6, which puts them above the chat line at 5 and the bottom strip at
    // 0.
    EXPECT_EQ(6, found->getZOrder());
  }
  const std::string dump = engine::dump_tree(hud);
  EXPECT_NE(std::string::npos, dump.find("Scale9Sprite tag=-1 z=0 pos=(480,24) size=(960,48)")) << dump;
  EXPECT_NE(std::string::npos, dump.find("hud_screen_stand_in tag=-1 z=5 pos=(130,0)")) << "the chat line";
  EXPECT_EQ(507, hud->get_main_menu_item_by_cmd(10066)->getButtonSound());
  EXPECT_TRUE(has_timer(1) && has_timer(8) && has_timer(10) && has_timer(13) && has_timer(1004));
}

// Each row reports the same loss twice. The outcome is one box, one of the timers 16, 18 and 19,
// or nothing at all, and the second report must not add another box.
TEST_F(HudFrameTest, ConnectionLossGivesOneBoxOrOneTimerByReasonModePermissionAndResume) {
  struct Row {
    const char* name;
    int slot, reason, mode, permission, quick;
    int notice_time;  // seconds from now at which the reconnect notice may show
    int box_text;     // 0: no box
    long timer;       // 0: none of 16, 18, 19
  };
  const Row rows[] = {
      {"another slot is not the game server", 2, 3, 0, 0, 0, 0, 0, 0},
      {"long background: retried as reason 8", 1, 10, 0, 0, 0, 0, 0, 16},
      {"above 1, mode 0, reconnect allowed", 1, 2, 0, 1, 0, 0, 0, 18},
      {"above 1, mode 0, reconnect not allowed", 1, 2, 0, 0, 0, 0, 21222, 0},
      {"mode 1 gives the connection up", 1, 0, 1, 0, 0, 0, 21914, 0},
      {"mode 2 (after logout) does nothing", 1, 3, 2, 0, 0, 0, 0, 0},
      {"reason 1, quick resume", 1, 1, 0, 0, 1, 0, 0, 19},
      {"reason 0, notice time passed", 1, 0, 0, 0, 0, -5, 0, 18},
      {"reason 0, notice time ahead", 1, 0, 0, 0, 0, 60, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    open_hud();
    doc()->login_mode = row.mode;
    doc()->reconnect_permission = row.permission;
    doc()->quick_resume = row.quick;
    // Taken relative to the current time in each row: -5 is already past, so the notice shows and
    // timer 18 starts, while 60 is still ahead and nothing happens.
    doc()->reconnect_notice_time = player_doc::now() + row.notice_time;
    // The tag grows with each floating message, so the difference after the send is the number of
    // notices shown.
    const int floats = overlay->last_message_tag();
    hud->SendMessage(1282, row.slot, row.reason);
    // Only a reason below 2 that starts timer 18 floats a notice. Reason 2 with the permission
    // starts the same timer silently.
    EXPECT_EQ(row.timer == 18 && row.reason < 2 ? 1 : 0, overlay->last_message_tag() - floats)
        << "the reconnect notice floats";
    hud->SendMessage(1282, row.slot, row.reason);
    frames(1);
    EXPECT_EQ(row.box_text ? 1 : 0, boxes()) << "one box however often the loss is reported";
    if (row.box_text) {
      EXPECT_EQ(text(row.box_text), box_text());
    }
    // All three ids are checked in every row, so a wrong timer running beside the right one fails
    // as well; a row with timer 0 expects none of them.
    for (long id : {16L, 18L, 19L}) EXPECT_EQ(row.timer == id, has_timer(id)) << "timer " << id;
    // The box hangs on the overlay and not on the HUD, so removing the HUD would leave it there to
    // be counted in the next row.
    if (engine::Node* box = message_box()) static_cast<engine::Layer*>(box)->EndDialog(0);
    hud->removeFromParentAndCleanup(true);
    frames(1);
  }
}

TEST_F(HudFrameTest, AfterALongBackgroundTheRetryAsksBeforeReconnecting) {
  open_hud();
  // Reason 10 only starts timer 16. Once that fires, the loss is handled again as reason 8, which
  // takes the same path as the table's reason 2 without permission.
  hud->SendMessage(1282, 1, 10);
  pass(150);
  EXPECT_FALSE(has_timer(16));
  EXPECT_EQ(text(21222), box_text()) << "reason 8 without the permission asks";
  tap_box_button(0);
  // Both sides must let go: the HUD's own pointer to the box and the box on the overlay.
  EXPECT_EQ(nullptr, hud->connection_box());
  EXPECT_EQ(0, boxes());
}

TEST_F(HudFrameTest, ModeOneBoxLeadsStraightToTheLoginScene) {
  open_hud();
  doc()->login_mode = 1;
  pass(1000);  // timer 1 treats mode 1 as a lost connection
  ASSERT_EQ(text(21914), box_text());
  EXPECT_EQ(1, boxes());
  // Timer 1 reports the loss again on its next round, which must find the open box and not add
  // another.
  pass(1000);
  EXPECT_EQ(1, boxes()) << "still one box";
  tap_box_button(0);
  frames(1);
  engine::Scene* running = engine::Director::instance()->getRunningScene();
  ASSERT_NE(nullptr, running);
  ASSERT_FALSE(running->getChildren().empty());
  EXPECT_STREQ("ServerLayer", running->getChildren()[0]->typeName()) << "no loading scene between";
  EXPECT_EQ(1, doc()->login.auto_login);
}

TEST_F(HudFrameTest, LogoutAndSwitchKeepTheThreeWordsAndGoToTheLoginScene) {
  for (const bool logout : {true, false}) {
    SCOPED_TRACE(logout ? "logout" : "switch");
    open_hud();
    doc()->login.server_id = 3;
    doc()->data.settings_word = 0x55;
    doc()->developer_flags = 0x6b4e0001;
    // Mode and auto login start at 0, so the 2 and the 1 expected below can only come from the
    // logout or switch itself.
    doc()->login_mode = 0;
    doc()->login.auto_login = 0;
    // The capture has to begin before the message is sent, because the account line is printed
    // while it is handled.
    testing_support::StderrCapture log;
    hud->SendMessage(1429, logout ? 7 : 15, 0);
    frames(1);
    EXPECT_EQ(3, doc()->login.server_id);
    EXPECT_EQ(0x55u, doc()->data.settings_word);
    EXPECT_EQ(0x6b4e0001, doc()->developer_flags);
    EXPECT_EQ(2, doc()->login_mode);
    EXPECT_EQ(2, doc()->kick_reason);
    EXPECT_EQ(0u, doc()->quick.m_uid) << "the document started again";
    // The channel's user id and channel id ("%s_%s"); without a Java side both are empty.
    PluginChannel* channel = PluginChannel::getInstance();
    const std::string account = channel->getUserId() + "_" + channel->getChannelId();
    EXPECT_EQ(account, doc()->login.account_name);
    const std::string printed = log.text();
    EXPECT_NE(std::string::npos, printed.find(logout ? "logout new account: " + account
                                                     : "switch_account new account: " + account))
        << printed;
    EXPECT_EQ(1, doc()->login.auto_login) << "back to login logs in again at once";
    EXPECT_STREQ("ServerLayer", engine::Director::instance()->getRunningScene()->getChildren()[0]->typeName());
    // Back to a scene of our own for the next round.
    scene = engine::Scene::create();
    engine::Director::instance()->replaceScene(scene);
    frames(2);
    // The restarted document has lost its user id, which the next round needs again.
    doc()->quick.m_uid = kUid;
  }
}

TEST_F(HudFrameTest, TheExitBoxOpensOnceAndTheSecondRequestClosesIt) {
  open_hud();
  // Parameter 100 works as a toggle: the first request opens the box, the second closes it and
  // clears exit_box(). Parameter 101 below opens a different box.
  hud->SendMessage(1429, 100, 0);
  frames(1);
  EXPECT_EQ(text(21190), box_text());
  hud->SendMessage(1429, 100, 0);
  frames(1);
  EXPECT_EQ(0, boxes());
  EXPECT_EQ(nullptr, hud->exit_box());
  hud->SendMessage(1429, 101, 0);
  frames(1);
  EXPECT_EQ(text(21916), box_text()) << "the channel's end, one button, back to login";
  tap_box_button(0);
  EXPECT_STREQ("ServerLayer", engine::Director::instance()->getRunningScene()->getChildren()[0]->typeName());
}

// ---- unlock popups ---------------------------------------------------------------

TEST_F(HudFrameTest, UnlockMasksPickTheirFeatureEntry) {
  // A mask with a single bit set stands for that bit's index, and another value is used as the
  // index itself, so 8 (1 << 3) and 3 both reach entry 3. Zero has no bit set, yet it must not be
  // read as index 0.
  const struct {
    unsigned mask;
    int entry;  // -1: no popup
  } rows[] = {
      {8, 3},        // bit 3: wings
      {3, 3},        // not a single bit: the mask is the index
      {33, -1},      // not a single bit and above 31
      {1u << 20, -1},  // bit 20 lies past the nine entries
      {20, -1},      // index 20 lies past them too
      {32, -1},      // entry 5 is hidden for good ("iv")
      {0, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mask);
    open_hud();
    CUnlockChangeNotify notice;
    notice.word1 = row.mask;
    receive(0x2078, &notice);
    if (row.entry < 0) {
      EXPECT_EQ("", dialog_name());
      // A mask without a popup must not stay pending either, or a later check could still try to
      // show it.
      EXPECT_EQ(gameuilayer2::kNothingPending, hud->pending_feature_bit());
    } else {
      ASSERT_EQ("CCunlockUILayer", dialog_name());
      CCButtonBase* icon = popup_icon();
      ASSERT_NE(nullptr, icon);
      EXPECT_EQ(singleton_t<global_config_t>::instance()->open_bits[size_t(row.entry)].cmd, icon->getCommand());
      // While it is on display the icon takes no input, so a tap on it cannot run the feature's
      // command.
      EXPECT_TRUE(icon->HasStyle(WS_INPUT_DISABLED));
    }
    hud->removeFromParentAndCleanup(true);
    frames(1);
  }
}

TEST_F(HudFrameTest, AFeatureButtonFliesHomeWhenThePopupEnds) {
  open_hud();
  CCButtonBase* wings = hud->get_main_menu_item_by_cmd(10040);
  ASSERT_NE(nullptr, wings);
  // Parent and position are noted before the notice arrives, because the popup takes the real
  // button out of its menu and shows it itself.
  engine::Node* home = wings->getParent();
  const engine::Point slot = wings->getPosition();
  CUnlockChangeNotify notice;
  notice.word1 = 8;
  receive(0x2078, &notice);
  ASSERT_EQ("CCunlockUILayer", dialog_name());
  EXPECT_EQ(0, hud->popup_state()) << "a popup with its own button keeps the state idle";
  EXPECT_NE(std::string::npos, engine::dump_tree(hud).find("xingongneng")) << engine::dump_tree(hud);
  // Long enough for the popup to end by itself. The button is then back under its old parent but
  // still on its way, so its position must differ from the slot.
  pass(3600);
  EXPECT_EQ("", dialog_name());
  EXPECT_EQ(home, wings->getParent());
  EXPECT_FALSE(wings->HasStyle(WS_INPUT_DISABLED));
  EXPECT_EQ(gameuilayer2::kNothingPending, hud->pending_feature_bit());
  EXPECT_NE(slot, wings->getPosition()) << "it flies from where the popup showed it";
  pass(2000);  // the 1.2 s insert animation, in frames of 1/30 s
  EXPECT_EQ(slot, wings->getPosition()) << "and lands in its slot";
}

TEST_F(HudFrameTest, AFeatureWithoutAButtonShowsAnIconAtItsParent) {
  open_hud();
  CUnlockChangeNotify notice;
  // 1 << 7 is a single bit, so it selects entry 7. That feature has no button of its own in the
  // HUD, so the popup makes an icon for it.
  notice.word1 = 1u << 7;  // entry 7: demon stages, parent 10039
  receive(0x2078, &notice);
  ASSERT_EQ("CCunlockUILayer", dialog_name());
  CCButtonBase* icon = popup_icon();
  ASSERT_NE(nullptr, icon);
  EXPECT_EQ(10006, icon->getCommand());
  // State 2 marks a popup with an icon made for it, unlike the 0 seen with a borrowed button.
  EXPECT_EQ(2, hud->popup_state());
  pass(3600);
  // The first wait ends the popup and the second lets the icon finish its flight; only then is the
  // state back at 0.
  pass(1200);
  EXPECT_EQ(0, hud->popup_state());
  EXPECT_EQ("", dialog_name());
  EXPECT_EQ(gameuilayer2::kNothingPending, hud->pending_feature_bit()) << "shown once, not again";
  // A direct call must find nothing pending, which shows that the feature was used up by its first
  // popup.
  hud->show_unlock_dlg();
  EXPECT_EQ("", dialog_name());
}

TEST_F(HudFrameTest, NewSkillPopupsNeedLevelTwoAndNoFlag) {
  // The first row fails by its level alone and the second by its flag alone, so each condition is
  // tested separately before the last row meets both.
  const struct {
    int level;
    unsigned flag;
    bool popup;
  } rows[] = {{1, 0, false}, {2, 1, false}, {2, 0, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.level);
    open_hud();
    // Set after the HUD is open, since the level counts at the moment the notice arrives.
    doc()->quick.m_level = short(row.level);
    CNewSkillNotify notice;
    notice.word1 = 1001;
    notice.word2 = row.flag;
    receive(0x202a, &notice);
    EXPECT_EQ(row.popup ? "CCunlockUILayer" : "", dialog_name());
    EXPECT_EQ(row.popup ? 2 : 0, hud->popup_state());
    hud->removeFromParentAndCleanup(true);
    frames(1);
  }
}

TEST_F(HudFrameTest, TheFirstTimeGuidePanelOpensAtLevelZeroOnly) {
  // The level must be 0 before the HUD opens, as the fixture's player is otherwise past the guide.
  doc()->quick.m_level = 0;
  open_hud();
  pass(300);
  EXPECT_TRUE(gameuilayer2::is_static_guide_info);
  EXPECT_NE(nullptr, hud->getChildByTag(engine::Layer::kDialogTag));
  EXPECT_FALSE(overlay->is_indicate_shown());
  // The flag is static and outlives this HUD, so it is put back for the tests that follow.
  gameuilayer2::is_static_guide_info = false;
}

TEST_F(HudFrameTest, TaskStateNoticesPlayTheirEffectsAndLetGoOfADoneBranch) {
  open_hud();
  // The tree is dumped anew at each call, because every notice adds its effect to it.
  auto dump = [&] { return engine::dump_tree(hud); };
  CTaskStateNotify running;
  running.status = 2;
  running.task = 30001;
  running.kind = 0;
  receive(0x2026, &running);
  EXPECT_NE(std::string::npos, dump().find("jieshourenwu")) << dump();
  // Starts away from 0, so that the 0 expected below proves the finished branch task was
  // untracked.
  doc()->tracked_task_slot = 4;
  CTaskStateNotify done;
  done.status = 4;
  done.task = 30002;
  done.kind = 1;
  receive(0x2026, &done);
  EXPECT_NE(std::string::npos, dump().find("wanchengrenwu")) << dump();
  EXPECT_EQ(0, doc()->data.current_task_slot);
  EXPECT_EQ(0, doc()->tracked_task_slot) << "untracked, then the first valid slot (none: 0)";
}

TEST_F(HudFrameTest, AGuideStepPointsAtItsButtonAndLimitsInputToIt) {
  open_hud();
  // The step is read from the document when message 37387 arrives, so it has to be set first.
  doc()->guide_step = 2;  // entry 2: the skills button
  hud->SendMessage(37387, 0, 0);
  pass(100);
  CCButtonBase* skills = hud->get_main_menu_item_by_cmd(10034);
  const engine::Size size = skills->getContentSize();
  EXPECT_TRUE(overlay->is_indicate_shown());
  // The pointer must aim at the middle of the button in world coordinates, wherever its menu bar
  // stands.
  EXPECT_EQ(skills->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)), overlay->indicate_point());
  EXPECT_TRUE(overlay->is_input_limited());
  // The HUD's handle is recorded as the owner of the input limit, which ties the limit to this
  // window.
  EXPECT_EQ(hud->GetHandle(), overlay->input_owner());
  // The limit lives on the overlay and the step in the document, so both are undone here and not
  // left to the HUD's removal.
  overlay->cancel_wait_input(-1);
  doc()->guide_step = 0;
}

TEST_F(HudFrameTest, NpcTalkOpensOnceAndIsOnlyRefilledUnderAnotherDialog) {
  open_hud();
  hud->SendMessage(1297, 14013, 5);
  ASSERT_EQ("CCtask_guideUILayer", dialog_name());
  EXPECT_EQ("onShowTalk 14013 5", dialog()->calls().back());
  // Message 1296 ends the talk, so the talk is closed when the mail screen opens and the next 1297
  // has to respect that screen.
  hud->SendMessage(1296, 0, 0);
  EXPECT_EQ("", dialog_name()) << "talk over";
  hud->SendMessage(1030, 10073, 0);
  ASSERT_EQ("CCmailUILayer", dialog_name());
  hud->SendMessage(1297, 14015, 1);
  EXPECT_EQ("CCmailUILayer", dialog_name()) << "a closed talk is not opened under a dialog";
}

// No dialog is open before the response arrives, so the name dialog seen afterwards was opened by
// the refusal.
TEST_F(HudFrameTest, ARefusedRenameShowsTheDialogAgain) {
  open_hud();
  CChangeRoleNameResponse refused;
  refused.result = 0x8001;
  receive(0x201d, &refused);
  EXPECT_EQ("CCinput_nameUILayer", dialog_name());
}

TEST_F(HudFrameTest, AReloadWithAServerMessageShowsItInABox) {
  open_hud();
  // The reload message carries no text itself; the HUD takes it from the document, so the text
  // must be there before 1346 is sent.
  doc()->hot_config_server_text = "Maintenance at noon.";
  hud->SendMessage(1346, 0, 0);
  frames(1);
  EXPECT_EQ("Maintenance at noon.", box_text());
}

TEST_F(HudFrameTest, ABattleInterruptedScreenOpensAgainOnce) {
  // The command names the screen to open again. Opening it sets the command back to 0, so another
  // call would not bring the same screen up twice.
  doc()->recovery_command = 10008;
  open_hud();
  hud->open_recovery_ui();
  frames(2);
  EXPECT_EQ("CCpveUILayer", dialog_name());
  EXPECT_EQ(0, doc()->recovery_command);
}

}  // namespace
