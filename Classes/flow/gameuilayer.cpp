// The HUD's frame: construction, the timers, the window-message table, the
// server's answers, the message boxes, the notice line, rename and NPC talk.
#include "Classes/flow/gameuilayer.h"

#include <cstring>
#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/hud_menus.h"
#include "Classes/flow/hud_screen_stand_in.h"
#include "Classes/flow/hud_task_tracker.h"
#include "Classes/protocol/messages_group.h"
#include "Classes/protocol/messages_login.h"
#include "Classes/protocol/messages_player_info.h"
#include "Classes/protocol/messages_souls.h"
#include "Classes/protocol/messages_tasks.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "engine_ext/CCHtmlTTF.h"
#include "engine_ext/window_functions.h"
#include "message_queue/package_header.h"
#include "message_queue/singleton.h"
#include "platform/android/system_log.h"
#include "platform/engine/director.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/process_exit.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/sprite_frame_cache.h"

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }
global_config_t* config() { return singleton_t<global_config_t>::instance(); }
CCNotificationLayer* overlay() { return CCNotificationLayer::instance(); }

// Siblings with a higher z are drawn later in the engine, so the dim layer at 90 darkens dialogs
// opened at 10, while the task effect at 100 stays bright above both.
constexpr int kEffectZ = 100, kDimZ = 90, kDialogZ = 10;
constexpr int kTaskEffectId = 54103;
constexpr const char* kBottomFrame = "ui07_bg.png";

}  // namespace

gameuilayer2* gameuilayer2::create() { return engine::create_node<gameuilayer2>(); }

gameuilayer2::~gameuilayer2() {
  // Balances the single retain made in onShowTalk. Closing the dialog does not drop that
  // reference, so the pointer stays usable until here.
  if (talk_dialog_) talk_dialog_->release();
}

bool gameuilayer2::init() {
  if (!CCUILayer::init()) return false;
  ModifyStyle(0, WS_ENTRANCE | WS_TOP);
  AddToMessageWnd();
  // Commands whose screens are not registered yet open their stand-ins.
  hud_screen_stand_in::register_rows();
  return true;
}

// Runs on each entry, not once per object, so what it calls must cope with things that already
// exist. Of the timers started here, only 1 keeps ticking; the handlers of 10, 8, 13 and 1004 kill
// their own timer on the first tick and so act once per entry.
void gameuilayer2::onEnter() {
  CCUILayer::onEnter();
  init_menu();
  init_animation();
  if (role_head_) role_head_->refresh();
  refresh_task();
  update_mission();
  refresh_least_message();
  onRestoreMusic();
  SetTimer(1, 1000);
  SetTimer(10, 3000);
  SetTimer(8, 300);
  SetTimer(13, 1000);
  SetTimer(1004, 300);
}

void gameuilayer2::onExit() {
  // The finger belongs to the shared notification overlay rather than to this layer, so it has to
  // be hidden explicitly when the HUD leaves.
  overlay()->show_indicate(false);
  CCUILayer::onExit();
}

// Each piece is built only while its pointer is null, so a second entry does not add duplicates. A
// piece that could not be made, because the armature or the sprite frame was absent, is tried
// again on the next entry.
void gameuilayer2::init_animation() {
  const engine::Size win = engine::Director::instance()->getWinSize();
  if (!task_effect_) {
    task_effect_ = singleton_t<armature_display_factory>::instance()->createArmature(kTaskEffectId);
    if (task_effect_) {
      task_effect_->setVisible(false);
      task_effect_->setPosition(win.width / 2, win.height - 200);
      addChild(task_effect_, kEffectZ);
      task_effect_->play("jieshourenwu");
    }
  }
  if (!dim_layer_) {
    dim_layer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 120));
    dim_layer_->setVisible(false);
    addChild(dim_layer_, kDimZ);
  }
  engine::SpriteFrame* frame = engine::SpriteFrameCache::instance()->spriteFrameByName(kBottomFrame);
  if (!bottom_strip_ && frame) {
    bottom_strip_ = engine::Scale9Sprite::createWithSpriteFrame(frame);
    const float height = frame->getOriginalSize().height;
    bottom_strip_->setContentSize(engine::Size(win.width, height));
    // The position is that of the strip's centre: with a window 960 wide and a frame 40 high it is
    // (480, 20), which puts the lower edge at 0.
    bottom_strip_->setPosition(win.width / 2, height / 2);
    addChild(bottom_strip_);
  }
}

void gameuilayer2::open_recovery_ui() {
  const int command = doc()->recovery_command;
  if (command == 0) return;
  // Cleared before the command runs, so that anything the opened screen triggers that leads back
  // here finds 0 and cannot run the same command twice.
  doc()->recovery_command = 0;
  onButtonClicked(command, 0);
}

bool gameuilayer2::is_covered() const { return HasStyle(WS_INPUT_DISABLED); }

// The work is done in the 1537 branch of OnWndMsg, which finds the child carrying the dialog tag
// and sends it a close command; without such a child nothing happens.
void gameuilayer2::close_open_dialog() { SendMessage(1537, 0, 0); }

void gameuilayer2::close_talk() { SendMessage(1536, 0, 0); }

long gameuilayer2::to_walking_layer(unsigned message, long wparam, long lparam) const {
  // Handle 0 means that no walking layer has been set; the message is then dropped and the caller
  // gets 0.
  if (gameplayerlayer_handle_ == 0) return 0;
  return CCSendMessage(gameplayerlayer_handle_, message, wparam, lparam);
}

// Most timers are one-shot: their case kills the timer before acting, so the action may set it
// again. Timers 1 and 14 are the repeating ones; 14 runs until 15 fires and stops it.
void gameuilayer2::onTimer(int id) {
  switch (id) {
    case 1:
      refresh_all_cd();
      PluginChannel::getInstance()->update();
      // Tested on each tick, so the call is repeated every second for as long as the login mode
      // stays 1.
      if (doc()->login_mode == 1) on_server_close(1, 0);
      doc()->check_uncomplete_iap_receipt();
      return;
    case 3:
      KillTimer(3);
      show_main_unlock_animation();
      if (unlock_popup_) unlock_popup_->EndDialog(0);
      // Dropped at once because timers 4 and 5 test this pointer before using the popup; after
      // this they find nothing to act on.
      unlock_popup_ = nullptr;
      if (dim_layer_) dim_layer_->setVisible(false);
      popup_state_ = 0;
      return;
    // Only advances the popup that is already up; if it has been closed in the meantime the tick
    // does nothing.
    case 4:
      KillTimer(4);
      if (unlock_popup_) unlock_popup_->note("second element");
      return;
    case 5:
      KillTimer(5);
      // Skill counterpart of timer 3. It leaves popup_state_ as it is, whereas timers 3 and 6 set
      // it back to 0.
      show_skill_unlock_animation();
      if (unlock_popup_) unlock_popup_->EndDialog(0);
      unlock_popup_ = nullptr;
      if (dim_layer_) dim_layer_->setVisible(false);
      return;
    case 6:
      KillTimer(6);
      if (icon_holder_) icon_holder_->removeFromParentAndCleanup(true);
      icon_holder_ = nullptr;
      popup_state_ = 0;
      return;
    case 8:
      KillTimer(8);
      // Slot -1 means no task is waiting. The slot is only read here, not reset.
      if (doc()->world_map_task_slot != -1) do_task_action(doc()->world_map_task_slot, false);
      return;
    case 10:
      KillTimer(10);
      overlay()->show_scroll_message();
      return;
    case 11:
      KillTimer(11);
      // Both ends are included: steps 1 and 31 resume the guide, while 0 or 32 lets the finger
      // point at the current mission instead.
      if (doc()->guide_step >= 1 && doc()->guide_step <= 31) {
        start_guide();
      } else {
        show_mission_indicate();
      }
      return;
    case 12:
      KillTimer(12);
      // A pending recovery command has priority over the finger. If the HUD is still covered, the
      // command is kept and nothing is shown; the next modal opened or closed message sets this
      // timer again and gives it another chance.
      if (doc()->recovery_command != 0) {
        if (!is_covered()) open_recovery_ui();
      } else {
        show_mission_indicate();
      }
      return;
    case 13:
      KillTimer(13);
      if (doc()->login_notice_shown == 1) doc()->login_notice_shown = 0;
      return;
    case 14:
      show_mission_indicate();
      return;
    case 15:
      // One last refresh, after which the repeating timer 14 is stopped as well.
      KillTimer(15);
      show_mission_indicate();
      KillTimer(14);
      return;
    case 16:
      KillTimer(16);
      on_server_close(1, 8);
      return;
    case 18:
      KillTimer(18);
      doc()->connect_master_server(0, 0, true);
      return;
    case 19:
      KillTimer(19);
      doc()->connect_master_server(0, 0, false);
      return;
    case 1004:
      KillTimer(1004);
      show_guide_info();
      return;
    default:
      return;
  }
}

// Handled messages return 0, except those passed to the walking layer, whose own result is
// returned. Anything not listed must reach the base class, which would otherwise miss its
// messages.
long gameuilayer2::OnWndMsg(unsigned message, long wparam, long lparam) {
  switch (message) {
    case 274:
      on_syscommand(int(wparam));
      return 0;
    case WM_TIMER_MSG:
      onTimer(int(wparam));
      return 0;
    case WM_MODAL_OPENED:
    case WM_MODAL_CLOSED:
      // The reaction is put off by 100 ms instead of being done inside the message; timer 12 then
      // reads the covered state afresh.
      SetTimer(12, 100);
      return 0;
    case 1037:
      // The finger is hidden only when the handle in lparam is that of the tracked task's row. The
      // order of the tests matters, as the row may be null.
      if (tracker_ && tracker_->get_task(doc()->tracked_task_slot) &&
          lparam == tracker_->get_task(doc()->tracked_task_slot)->GetHandle()) {
        overlay()->show_indicate(false);
      }
      return 0;
    case 1038:
      show_mission_indicate();
      return 0;
    case 1282:
      on_server_close(int(wparam), int(lparam));
      return 0;
    case 1283:
      on_server_connect(int(wparam));
      return 0;
    case 1284:
      // Both pointers travel as integers in the message parameters. onNetResponse accepts null for
      // either of them.
      onNetResponse(reinterpret_cast<PHDR*>(wparam), reinterpret_cast<CMessageBody*>(lparam));
      return 0;
    case 1288:
      refresh_role_info(unsigned(wparam), lparam);
      return 0;
    case 1291:
      update_mission();
      refresh_task();
      relayout_menu();
      return 0;
    case kMsgNpcQuery:
    case 1300:
    case 1329:
      return to_walking_layer(message, wparam, lparam);
    case 1295:
      // An lparam of 2 asks for the slot to be updated first and is then turned into 0, so the
      // action runs with direct false. An lparam of 1 skips the update and runs with direct true.
      if (lparam == 2) {
        update_mission(int(wparam));
        lparam = 0;
      }
      do_task_action(int(wparam), lparam != 0);
      return 0;
    case 1296:
    case 1536:
      // A parent means the dialog is on screen. It is ended but not forgotten, so onShowTalk can
      // open the same object again.
      if (talk_dialog_ && talk_dialog_->getParent()) {
        overlay()->show_indicate(false);
        talk_dialog_->EndDialog(0);
      }
      return 0;
    case 1297:
      onShowTalk(int(wparam), int(lparam));
      return 0;
    case 1302:
      open_levelcopy_ui(int(wparam));
      return 0;
    case 1303:
      open_task_list(int(wparam));
      return 0;
    case 1304:
      fold_menu();
      return 0;
    case 1328:
      onRestoreMusic();
      return 0;
    case 1330:
      if (wparam == 0) chat_z(lparam != 0);
      return 0;
    case 1331:
      refresh_task();
      return 0;
    case 1332:
      do_daily_action(int(wparam));
      return 0;
    case 1333:
      do_task_guide_action(int(wparam));
      return 0;
    case 1344:
      // Entry 26 needs at least 27 entries, hence the size test before indexing; a list of 26 ends
      // at index 25.
      if (doc()->guide_step == 26 && config()->open_bits.size() > 26) {
        if (CCButtonBase* button = get_main_menu_item_by_cmd(config()->open_bits[26].cmd)) {
          // The overlay does not share the button's coordinates, so both points are converted to
          // world space: the centre for the finger, the lower-left corner with the size for the
          // area waited on.
          const engine::Size size = button->getContentSize();
          overlay()->show_indicate(button->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)),
                                   GetHandle(), 0, 0);
          overlay()->wait_input(button->convertToWorldSpace(engine::Point(0, 0)), size, GetHandle(), true);
        }
      }
      return 0;
    case 1345:
      open_screen(10078, 0);
      overlay()->cancel_wait_input(-1);
      return 0;
    case 1346:
      on_hot_config_update();
      return 0;
    case 1348:
      logout();
      return 0;
    case 1349:
      system_log(LOG_PRIO_WARN, "gameuilayer2", "on_wait_timeout. param %ld", wparam);
      return 0;
    case 1350:
      if (lparam == 1) {
        system_log(LOG_PRIO_INFO, "gameuilayer2", "local notification at %d: %s",
                   config()->get_world_boss_start_dt(player_doc::now()), config()->get_string(21740));
      }
      return 0;
    case 1429:
      onSdkAction(int(wparam));
      return 0;
    case 1537:
      // The cast yields null both when no child has the tag and when that child is not a window,
      // so the message is harmless with no dialog open.
      if (auto* dialog = dynamic_cast<CCWnd*>(getChildByTag(engine::Layer::kDialogTag))) {
        dialog->SendMessage(WM_COMMAND_MSG, kCmdCloseNotify, 0);
      }
      return 0;
    case 37387:
      SetTimer(11, 70);
      // lparam carries a node pointer, possibly 0. The top bar is laid out again only if that node
      // is its direct child; timer 11 is set in either case.
      if (top_menu_ && lparam != 0 && reinterpret_cast<engine::Node*>(lparam)->getParent() == top_menu_) {
        top_menu_->reLayout();
      }
      return 0;
    default:
      return CCUILayer::OnWndMsg(message, wparam, lparam);
  }
}

// The header id alone decides which type the body is cast to, with no runtime check, so an id must
// be paired with exactly its own message type. Each branch that reads the body tests it for null
// first.
void gameuilayer2::onNetResponse(PHDR* header, CMessageBody* body) {
  if (!header) return;
  switch (header->id) {
    case 0x2007: {
      const auto* msg = static_cast<const CGetPlayerInfoResponse*>(body);
      // Answers about other players arrive under the same id, so the uid is compared with the
      // player's own before the HUD is refreshed.
      if (msg && msg->result == 0 && msg->uid == doc()->quick.m_uid) {
        update_mission();
        if (role_head_) role_head_->refresh();
      }
      return;
    }
    case 0x201d:
      if (body) rename_answer(int(static_cast<const CChangeRoleNameResponse*>(body)->result));
      return;
    case 0x2026:
      if (const auto* msg = static_cast<const CTaskStateNotify*>(body)) {
        on_task_state_notify(msg->task, msg->status, msg->kind, msg->word1, msg->word2);
      }
      return;
    case 0x2028:
    case 0x2092:
      if (role_head_) role_head_->refresh();
      return;
    case 0x202a:
      if (const auto* msg = static_cast<const CNewSkillNotify*>(body)) on_new_skill(int(msg->word1), int(msg->word2));
      return;
    case 0x204f: {
      const auto* msg = static_cast<const CGameGetGroupInfoResponse*>(body);
      // Second half of entering a group: the 0x2051 branch asks for the group info, and this one
      // opens the screen. pending_group is then cleared, even if the screen could not be created,
      // so a later info answer does not open it again.
      if (msg && msg->result == 0 && doc()->pending_group != 0) {
        if (hud_screen_stand_in* group = hud_screen_stand_in::create("CCgroup_baseUILayer")) {
          group->note("group " + std::to_string(doc()->pending_group) + " entered 1");
          group->doModal(this, false, kDialogZ);
        }
        doc()->pending_group = 0;
      }
      return;
    }
    case 0x2051: {
      const auto* msg = static_cast<const CGameEnterGroupResponse*>(body);
      // Continues only for battle type 2 with a group still pending. pending_group is left set
      // because the 0x204f branch needs it.
      if (msg && msg->result == 0 && msg->battle_type == 2 && doc()->pending_group != 0) doc()->get_group_info(2, 0);
      return;
    }
    case 0x2064:
      refresh_least_message();
      return;
    case 0x2078:
      if (body) onUnlockChange(static_cast<const CUnlockChangeNotify*>(body)->word1);
      return;
    case 0x209b:
      check_button_state();
      return;
    case 0x20a5:
      if (const auto* msg = static_cast<const CTmpInfoNotify*>(body)) {
        if (msg->half1 == 12 || msg->half1 == 18 || msg->half1 == 19) relayout_menu();
      }
      return;
    case 0x20d5:
      check_button_state();
      return;
    default:
      return;
  }
}

// Each box's base is its kind, so its answer (the base plus the button: 0 the
// first, 1 the second) names both.
long gameuilayer2::onMessageBoxCmd(long answer, long) {
  // For example, the reconnect box has kind 2: its first button answers 2 + 0 = 2 and connects
  // again, its second answers 3 and only forgets the box. New kinds must therefore leave room for
  // their buttons, or the answers would collide.
  switch (answer) {
    case 0:
      exit_box_ = nullptr;
      engine::Director::instance()->end();
      engine::end_and_exit(0);
      break;
    case 1:
      exit_box_ = nullptr;
      break;
    case 2:
      connection_box_ = nullptr;
      doc()->connect_master_server(0, 0, true);
      break;
    case 3:
      connection_box_ = nullptr;
      break;
    case 4:
      doc()->buy_tili(0);
      break;
    case 10:
    case 12:
      connection_box_ = nullptr;
      back_to_login_wnd();
      break;
    default:
      break;
  }
  // Reached for unlisted answers too, so the finger is brought up to date after a box whichever
  // button was pressed.
  show_mission_indicate();
  return 0;
}

void gameuilayer2::refresh_least_message() {
  if (!chat_line_) return;
  player_doc* d = doc();
  const notice_entry* found = nullptr;
  const int count = d->notice_total < player_doc::kNoticeRing ? d->notice_total : player_doc::kNoticeRing;
  // Until more notices have come than the ring holds, the walk starts at slot 0 and covers just
  // the filled ones. After that it starts at notice_index and wraps: with a ring of 10, 13 notices
  // and index 3, it visits 3 to 9 and then 0 to 2. The first entry whose third field is 0 wins.
  const int start = d->notice_total > player_doc::kNoticeRing ? d->notice_index % player_doc::kNoticeRing : 0;
  for (int i = 0; i < count && !found; ++i) {
    const notice_entry& e = d->notices[(start + i) % player_doc::kNoticeRing];
    if (e.third == 0) found = &e;
  }
  auto* line = dynamic_cast<CCHtmlTTF*>(chat_line_->getChildByTag(0));
  if (!line) return;
  if (!found) {
    line->setString("");
    return;
  }
  // The length is capped at the field's size, so a text that fills the field without a terminating
  // zero is not read past its end.
  const std::string text(found->text, strnlen(found->text, sizeof found->text));
  const bool marked = text.find("<p>") != std::string::npos && text.find("</p>") != std::string::npos;
  // Text lacking either paragraph tag is wrapped in a pair. The wrapped string is a temporary, so
  // its pointer is valid only during this call.
  line->setString(marked ? text.c_str() : ("<p>" + text + "</p>").c_str());
}

void gameuilayer2::onRestoreMusic() {
  const map_item* town = config()->get_map_item(unsigned(doc()->current_town));
  // A town that is not in the map table falls back to music id 0.
  singleton_t<sound_manager_t>::instance()->play_music(town ? town->music : 0, true);
}

void gameuilayer2::on_hot_config_update() {
  relayout_menu();
  // A reference, not a copy: clearing it below empties the document's own text, so the same notice
  // is not shown again at the next update.
  std::string& text = doc()->hot_config_server_text;
  if (text.empty()) return;
  close_open_dialog();
  CMessagebox::MessageBox(GetHandle(), config()->get_string(21228), text.c_str(), 0, nullptr, kBoxReloadNotice);
  text.clear();
}

void gameuilayer2::show_rename_dlg() {
  config()->load_rand_name_table();
  if (hud_screen_stand_in* rename = hud_screen_stand_in::create("CCinput_nameUILayer")) {
    rename->doModal(this, false, kDialogZ);
    const engine::Size win = engine::Director::instance()->getWinSize();
    const engine::Size size = rename->getContentSize();
    // Centred, then raised by 40. With a 960 by 640 window and a 400 by 300 dialog this gives
    // (280, 210).
    rename->setPosition((win.width - size.width) / 2, (win.height - size.height) / 2 + 40);
  }
  show_mission_indicate();
}

void gameuilayer2::rename_answer(int result) {
  constexpr int kRenameTask = 3;
  // Result 0x8006 is treated like success: both finish the rename task if one of the first four
  // slots holds it. Any other result shows its message and opens the dialog again for another try.
  if (result == 0 || result == 0x8006) {
    for (int slot = 0; slot <= 3; ++slot) {
      if (doc()->data.tasks[slot].task_id == kRenameTask) {
        doc()->finish_task(kRenameTask, 0);
        break;
      }
    }
    return;
  }
  doc()->show_float_message(result);
  show_rename_dlg();
}

void gameuilayer2::onShowTalk(int npc, int say) {
  if (is_covered()) {
    // While the HUD is covered, a talk is accepted only if the talk dialog itself is already up,
    // and it then just gets the new line. Under any other screen the request is dropped.
    if (!talk_dialog_ || !talk_dialog_->getParent()) return;
  } else {
    if (!talk_dialog_) {
      talk_dialog_ = hud_screen_stand_in::create("CCtask_guideUILayer");
      if (!talk_dialog_) return;
      // Our own reference keeps the dialog alive after it is closed and loses its parent; the
      // destructor gives it back. It is taken only on creation, so reopening does not add further
      // ones.
      talk_dialog_->retain();
    }
    if (!talk_dialog_->getParent()) talk_dialog_->doModal(this, false, kDialogZ);
    overlay()->release_indicate_capture(GetHandle());
  }
  // Both paths arrive here with a dialog that exists, whether it was just opened or was already
  // showing.
  talk_dialog_->note("onShowTalk " + std::to_string(npc) + " " + std::to_string(say));
}
