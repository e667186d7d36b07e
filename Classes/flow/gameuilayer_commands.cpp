// The HUD's command table: what each menu command opens and how, the chat
// panel's slide, the stage map, the task screen, the daily and task-guide
// actions and the stamina purchase.
#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_counters.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/gameuilayer.h"
#include "Classes/flow/hud_menus.h"
#include "Classes/flow/hud_screen_stand_in.h"
#include "Classes/flow/hud_task_tracker.h"
#include "Classes/flow/screen_openers.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/tips/CCItemTipsDelegate.h"
#include "message_queue/singleton.h"
#include "message_queue/text_helpers.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"

namespace {

// Turns numeric menu commands into HUD actions. onButtonClicked handles the special commands
// itself and passes the rest to open_screen, which looks them up in the opener table with this
// layer as the owner. Stage commands go through open_stage_map, which refuses while another dialog
// covers the HUD. The daily and task-guide actions open nothing themselves but translate a kind
// into a message to this layer. The chat panel is created at the first opening and afterwards only
// slid and hidden, both slides sharing one action tag so that each can stop the other.
player_doc* doc() { return singleton_t<player_doc>::instance(); }
global_config_t* config() { return singleton_t<global_config_t>::instance(); }
CCNotificationLayer* overlay() { return CCNotificationLayer::instance(); }

constexpr int kDialogZ = 10, kChatPanelZ = 20;
constexpr float kSlideSeconds = 0.3f;
constexpr int kSlideTag = 0;
// The stage map's kinds: the stage groups.
constexpr int kEliteStage = stage_group_jinyin, kDemonStage = stage_group_mowang;
// The stage map's row of the opener table for the other stages: the message that asks for it.
constexpr int kStageMapMessage = 1302;
// The honour-claim command of the daily actions.
constexpr int kHonourCommand = 10068;

}  // namespace

void gameuilayer2::open_screen(int command, int tag) { open_screen_by_command(command, tag, this); }

long gameuilayer2::onButtonClicked(long command, long tag) {
  // Commands in the menu range first close the dialog that is open. 10500, 10502 and 10504 are
  // exempt: they open chat, lay the menu out again or close chat, and leave a dialog standing.
  if (command >= kFirstMenuCommand && command <= kLastMenuCommand && command != 10500 && command != 10502 &&
      command != 10504) {
    close_open_dialog();
  }
  switch (command) {
    case 10006:
      open_stage_map(kDemonStage, 0);
      break;
    case 10007:
      open_stage_map(kEliteStage, 0);
      break;
    case 10034:
    case 10076:
      open_screen(int(command), int(tag));
      overlay()->cancel_wait_input(-1);
      break;
    case 10066:
      open_screen(int(command), int(tag));
      to_walking_layer(kMsgReportPosition, 1, 0);
      break;
    // Ignored while the document holds no fail-guide type, so the click then only refreshes the
    // mission mark below.
    case 10075:
      if (!doc()->get_fail_guide_type().empty()) open_screen(int(command), int(tag));
      break;
    // The activity group is set up before the screen opens, and the input wait is cancelled last.
    case 10077:
      doc()->init_avalid_activity_group();
      open_screen(int(command), int(tag));
      overlay()->cancel_wait_input(-1);
      break;
    // Opens no screen here; the click only makes two calls on the document.
    case 10078:
      doc()->get_chenghao(0);
      doc()->get_achievement(0);
      break;
    case 10100:
      on_buy_tili();
      break;
    case 10101:
      if (role_head_) {
        // The tip is centred on the anchor child of the role head and given in world coordinates.
        // Without the role head or the anchor the click shows nothing.
        if (engine::Node* anchor = role_head_->getChildByTag(CCmaster_role_layerUILayer::kTagTipAnchor)) {
          const engine::Size size = anchor->getContentSize();
          CCItemTipsDelegate::showEconomyTips((long long)doc()->data.own.kernel.value64,
                                              int(doc()->data.own.kernel.counter_0x2), this,
                                              anchor->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)),
                                              size);
        }
      }
      break;
    case 10500:
      open_chat();
      break;
    // Picks the task slot to act on. A tracked slot whose task is offered (state 1) but unlocks
    // above the player's level is dropped: at level 25 a task unlocking at 30 turns the slot into
    // -1. get_valid_task then supplies another, and slot 0 is the last resort, so do_task_action
    // and update_mission never get a negative slot.
    case 10501: {
      tracker_started_ = true;
      player_doc* d = doc();
      int slot = d->tracked_task_slot;
      if (slot >= 0 && slot < player_data::kTaskSlots && d->data.tasks[slot].state == 1) {
        const task_data_t* task = d->get_task_data(d->data.tasks[slot].task_id);
        if (task && task->m_unlock_level > d->quick.m_level) slot = -1;
      }
      if (slot < 0) slot = d->get_valid_task();
      if (slot < 0) slot = 0;
      do_task_action(slot, false);
      update_mission(slot);
      break;
    }
    case 10502:
      relayout_menu();
      break;
    case 10503:
      close_talk();
      break;
    case 10504:
      close_chat();
      break;
    case 10900:
      // Incremented before the call, so each click reports a number one higher than the last.
      onUnlockChange(++unlock_counter_);
      break;
    default:
      open_screen(int(command), int(tag));
      break;
  }
  // Reached after every command, even one that opened nothing.
  show_mission_indicate();
  return 0;
}

void gameuilayer2::open_chat() {
  if (!chat_panel_) {
    chat_panel_ = hud_screen_stand_in::create("CCchatUILayer");
    if (!chat_panel_) return;
    // Starts exactly one panel height below its open position, which is what the test below takes
    // as hidden.
    chat_panel_->setPosition(0, -chat_panel_->getContentSize().height);
    addChild(chat_panel_, kChatPanelZ);
  }
  // Slides in only from the hidden position. A panel 400 high is created at -400 and closes to
  // -402, and both pass; an open panel at 0 does not slide again.
  if (chat_panel_->getPosition().y <= -chat_panel_->getContentSize().height) {
    chat_panel_->stopActionByTag(kSlideTag);
    engine::Action* slide = engine::MoveTo::create(kSlideSeconds, engine::Point(0, 0));
    slide->setTag(kSlideTag);
    chat_panel_->runAction(slide);
  }
  // Needed on a second opening, because the closing slide ends by making the panel invisible.
  chat_panel_->setVisible(true);
  if (chat_line_) chat_line_->setVisible(false);
  SetTimer(14, 200);
}

void gameuilayer2::close_chat() {
  if (chat_panel_) {
    chat_panel_->stopActionByTag(kSlideTag);
    hud_screen_stand_in* panel = chat_panel_;
    // The panel is hidden only after the move has finished. The tag set below covers the whole
    // sequence, so stopping it by tag drops the pending hide together with the move.
    engine::Action* slide = engine::Sequence::create(
        {engine::MoveTo::create(kSlideSeconds, engine::Point(0, -panel->getContentSize().height - 2)),
         engine::CallFunc::create([panel] { panel->setVisible(false); })});
    slide->setTag(kSlideTag);
    panel->runAction(slide);
  }
  // The one-line chat belongs to the folded menu only, the same rule relayout_menu applies.
  if (chat_line_ && is_folded()) chat_line_->setVisible(true);
  SetTimer(15, 300);
}

// Raises the chat menu and line above dialogs (10) and the chat panel (20), keeping the menu one
// step over its line, or puts them back at the 6 and 5 init_menu gave them. Raising also folds the
// menu; lowering does not unfold it.
void gameuilayer2::chat_z(bool on) {
  if (chat_menu_) reorderChild(chat_menu_, on ? 100 : 6);
  if (chat_line_) reorderChild(chat_line_, on ? 99 : 5);
  if (on) fold_menu();
}

void gameuilayer2::open_levelcopy_ui(int stage) {
  const map_item* item = config()->get_map_item(unsigned(stage));
  // Only the two trial groups keep their own kind. An unknown stage or one of another group
  // becomes kind 0, which open_stage_map sends to the general map row.
  const bool trial = item && (item->group == stage_group_jinyin || item->group == stage_group_mowang);
  open_stage_map(trial ? item->group : 0, stage);
}

void gameuilayer2::open_stage_map(int kind, int stage) {
  // Not over another dialog.
  if (is_covered()) return;
  // The stage travels as the tag, 0 when a menu button asked. It calls open_screen directly: going
  // back through onButtonClicked with 10006 or 10007 would land here again.
  open_screen(kind == kEliteStage ? 10007 : kind == kDemonStage ? 10006 : kStageMapMessage, stage);
}

void gameuilayer2::open_task_list(int tab) {
  hud_screen_stand_in* tasks = hud_screen_stand_in::create("CCtask_allUILayer");
  if (!tasks) return;
  tasks->note("tab " + std::to_string(tab));
  tasks->doModal(this, false, kDialogZ);
}

void gameuilayer2::do_daily_action(int kind) {
  int command = 0;
  switch (kind) {
    case 0:
    case 7:
      command = 10033;
      break;
    case 1:
      command = 10034;
      break;
    case 2:
      // The one kind that is not a button click: it asks for the stage map by message, with the
      // current town as the parameter.
      SendMessage(1302, 0, doc()->current_town);
      return;
    case 3:
      command = kHonourCommand;
      break;
    case 4:
    case 5:
    case 6:
      command = 10004;
      break;
    case 8:
      command = 10036;
      break;
    case 9:
      command = 10003;
      break;
    case 10:
      command = 10008;
      break;
    case 11:
      command = 10069;
      break;
    case 12:
      command = 10071;
      break;
    default:
      return;
  }
  SendMessage(kMsgButtonClick, command, 0);
}

void gameuilayer2::do_task_guide_action(int kind) {
  static constexpr struct {
    int kind, command, tag;
  } kActions[] = {{1, 10033, 10176}, {2, 10033, 10177}, {3, 10033, 10178}, {4, 10034, 0},
                  {5, 10036, 0},     {6, 10037, 0},     {7, 10035, 0}};
  // Kinds 1 to 3 share command 10033 and differ only in the tag, so kind 2 sends 10033 with 10177.
  // A kind not in the table sends nothing.
  for (const auto& a : kActions) {
    if (a.kind == kind) SendMessage(kMsgButtonClick, a.command, a.tag);
  }
}

void gameuilayer2::on_buy_tili() {
  player_doc* d = doc();
  const int bought = read_stage_counters().stamina_bought;
  char text[512];
  if (bought < d->vip_row.buy_tl) {
    // The price grows with each purchase while the stamina gained stays fixed: at a base price of
    // 50 with two already bought, the third costs 50 * 3 = 150. Nothing is charged here; the box
    // only asks, and its kind tells the two boxes apart.
    const std::string price = std::to_string(config()->misc.buy_tili_money * (bought + 1));
    const std::string stamina = std::to_string(config()->misc.buy_tili_tili);
    replace_string(text, sizeof text, config()->get_string(21227), "#p0#", price.c_str());
    replace_string(text, sizeof text, text, "#p1#", stamina.c_str());
    CMessagebox::MessageBox(GetHandle(), config()->get_string(21228), text, 2, nullptr, kBoxBuyStamina);
  } else {
    CMessagebox::MessageBox(GetHandle(), config()->get_string(21228), config()->get_string(21230), 0, nullptr,
                            kBoxStaminaSpent);
  }
}
