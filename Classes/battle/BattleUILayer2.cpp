/*
 * Runs the battle's HUD. onEnter builds the layers, update counts the seconds and moves the phase
 * on after the result, and OnWndMsg hands incoming messages to the handlers for commands, timers,
 * box answers and the server. A delayed step goes from start_timer through timer_proc and back in
 * as a message to onTimer, which ends the timer unless its case returns early. A message box comes
 * back the same way, as an answer to onMessageBoxCmd, with open_box keeping it to one box at a
 * time. Leaving ends in inner_backToMain, which tells the parent frame.
 */
#include "Classes/battle/BattleUILayer2.h"

#include "Classes/battle/BattlePlayerLayer2.h"
#include "Classes/battle/CCbutton_controlUILayer.h"
#include "Classes/battle/CCfuben_startipUILayer.h"
#include "Classes/battle/battle_hud_parts.h"
#include "Classes/battle/battle_hud_resources.h"
#include "Classes/battle/battleman2.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/templates/release_delegates.h"
#include "message_queue/thread_log.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item_font.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"

namespace {

constexpr int kArmCountdown = 54152, kArmResult = 54155, kArmResultLight = 54157, kArmPkResult = 54160;
constexpr int kTextBoxTitle = 21223, kTextResultTimeout = 21915, kTextKicked = 21914, kTextLostInFight = 21790,
              kTextRoomGone = 21887, kTextQuitTitle = 21228, kTextQuit = 21190, kTextSkip = 21707;
// The group word of the loading scene's local demo fight starts here (compared unsigned).
constexpr unsigned kDemoGroupWord = 0x10000000u;

player_doc* doc() { return singleton_t<player_doc>::instance(); }
const char* text(int id) { return singleton_t<global_config_t>::instance()->get_string(unsigned(id)); }

// Timers fire through this callback, which hands them to the window at once:
// the HUD runs the same with or without the shell's inner queue.
void timer_proc(int handle, long id, unsigned long interval_ms, long) {
  // The timer's id travels as wparam, which is what onTimer gets; the interval goes along as
  // lparam.
  CCSendMessage(handle, BattleUILayer2::kMsgTimer, id, long(interval_ms));
}

}  // namespace

bool load_battle_sheet_and_templates(const char* sheet, const char* texture, const char* file, int template_id) {
  singleton_t<CCSceneResoureSp>::instance()->add(sheet, texture);
  CCUITemplate* templates = CCUITemplate::shareTemplate();
  // template_id is a probe: if that template is already there, the file is not loaded again. The
  // sheet is added in either case.
  if (templates->frame(template_id) || templates->addTemplate(file)) return true;
  LOG_ERROR("battle templates %s not loaded", file);
  return false;
}

bool load_battle_hud_resources(int template_id) {
  return load_battle_sheet_and_templates(kControlSheet, kControlTexture, kHudTemplates, template_id);
}

// A missing frame gives an empty sprite and a warning, so callers can place the result without a
// check.
engine::Sprite* hud_sprite(const char* frame) {
  if (engine::SpriteFrame* f = ui_sprite_frame(frame)) return engine::Sprite::createWithSpriteFrame(f);
  LOG_WARN("battle HUD: no frame %s", frame);
  return engine::Sprite::create();
}

namespace {

engine::Layer* plain_layer() {
  engine::Layer* layer = engine::Layer::create();
  // Containers are no frames: commands and clicks pass on to the HUD.
  layer->ModifyStyle(WS_FRAME, 0);
  return layer;
}

}  // namespace

battle_hud_parts& battle_hud_parts::get() {
  // Created at first use and shared by all HUDs. The hooks in it may be unset, so they are tested
  // before each call.
  static battle_hud_parts parts;
  return parts;
}

BattleUILayer2* BattleUILayer2::create() { return engine::create_node<BattleUILayer2>(); }

BattleUILayer2::BattleUILayer2() = default;
BattleUILayer2::~BattleUILayer2() = default;

bool BattleUILayer2::init() {
  engine::Layer::init();
  // The UI root and the entrance: nodes below find the HUD by these bits.
  ModifyStyle(0, WS_ENTRANCE | WS_TOP);
  AddToMessageWnd();
  reset();
  return true;
}

ArmatureDisplay* BattleUILayer2::createArmature(int id) {
  ArmatureDisplay* display = singleton_t<armature_display_factory>::instance()->createArmature(id);
  if (display) doc()->battle_armatures.insert(unsigned(id));
  return display;
}

engine::Size BattleUILayer2::window() const { return engine::Director::instance()->getWinSize(); }

void BattleUILayer2::reset() {
  // on_result_wait counts on from here, so its first tick after a reset is number 4.
  result_ticks = 4;
  reward_item_count = 0;
  reward_coin = 0;
  result_id = 0;
  star_flag = 0;
  dialogue_pending = 0;
  count_sound_ticks = 0;
  for (skill_slot_view& slot : slots_) slot.pressed = 0;
  script_running = 0;
  // -1 means that no touch holds the stick or a skill.
  joystick_touch_id = -1;
  skill_touch_id = -1;
}

void BattleUILayer2::onEnter() {
  engine::Layer::onEnter();
  setTouchEnabled(true);
  CCNotificationLayer::instance()->hide_scroll_message();
  // Loaded before the layers are filled, since the controls and panels take their pictures and
  // templates from here.
  load_battle_hud_resources(CCbutton_controlUILayer::kTemplateId);
  in_fight = 1;
  joystick_mode = doc()->joystick_setting;
  // The three layers must exist before the init methods below, which add their nodes to them.
  ui_layer_ = plain_layer();
  control_layer_ = plain_layer();
  top_layer_ = plain_layer();
  addChild(ui_layer_, kZUi);
  addChild(control_layer_, kZControls);
  addChild(top_layer_, kZTop);
  initAnmation();
  initEffectLayer();
  controls_on = 0;
  // Without a battle, or in one that takes no input, the controls are not built and controls_on
  // stays 0.
  if (bm_ && !(bm_->mode_switches & MODE_NO_INPUT)) {
    controls_on = 1;
    initControlLayer();
  }
  initUILayer();
  refresh_skill_icon();
  resetInput();
  // Mode 3 has no start phase and begins in the fight.
  hud_phase = bm_ && bm_->mode == 3 ? kPhaseFight : kPhaseStart;
  skill_touch_on = 0;
  clock_running = 1;
  second_remainder = 1.0f;
  // The hook runs last, so it finds the HUD fully built.
  if (battle_hud_parts::get().on_enter) battle_hud_parts::get().on_enter(*this);
}

void BattleUILayer2::initAnmation() {
  const engine::Size win = window();
  // Centres a 960 by 640 picture in the window: at 1136 by 640 the origin is (88, 0).
  const engine::Point origin((win.width - 960) / 2, (win.height - 640) / 2);
  auto place = [&](ArmatureDisplay* display, int z) {
    // A display that could not be created is left out, and its member stays null.
    if (!display) return;
    display->setVisible(false);
    display->setPosition(origin);
    top_layer_->addChild(display, z);
  };
  countdown_ = createArmature(kArmCountdown);
  place(countdown_, 1);
  // Mode 1 gets its own result display and the player's portrait; the other modes get the common
  // result and its light. Just one of the two sets exists, so code using them must go by the mode.
  if (bm_ && bm_->mode == 1) {
    engine::SpriteFrameCache::instance()->addSpriteFramesWithFile("ui/ui_role_hd.plist", "ui/ui_role_hd.png");
    pk_result_ = createArmature(kArmPkResult);
    place(pk_result_, 2);
    char frame[40];
    std::snprintf(frame, sizeof frame, "ui11_role_%d.png", doc()->hero_config_id);
    // Looked up first, so the portrait is built just when its frame exists and otherwise stays
    // null.
    if (engine::SpriteFrameCache::instance()->spriteFrameByName(frame)) {
      own_portrait_ = engine::Sprite::createWithSpriteFrameName(frame);
      own_portrait_->setVisible(false);
      top_layer_->addChild(own_portrait_, 3);
    }
  } else {
    result_ = createArmature(kArmResult);
    place(result_, 6);
    result_light_ = createArmature(kArmResultLight);
    place(result_light_, 4);
  }
  // At depth 0, so it dims what lies below top_layer_ but not the results and the countdown at 1
  // to 6.
  dim_mask_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 120));
  dim_mask_->setVisible(false);
  top_layer_->addChild(dim_mask_, 0);
}

void BattleUILayer2::initUILayer() {
  const engine::Size win = window();
  engine::Layer* reserved = plain_layer();
  reserved->setPosition(10, win.height - 50);
  ui_layer_->addChild(reserved, 1);
  const int mode = bm_ ? bm_->mode : 0;
  if (mode == 0 && doc()->battle_type != 4) add_star_panel();
  if (mode == 10) add_skip_menu();
  if (mode != 10) add_auto_fight_menu();
  if (battle_hud_parts::get().init_panels) battle_hud_parts::get().init_panels(*this);
}

void BattleUILayer2::add_star_panel() {
  star_panel_ = CCfuben_startipUILayer::create();
  if (!star_panel_) return;
  const engine::Size win = window();
  // The top edge ends up 40 below the window's: a panel 100 high in a window of 640 is placed at
  // 500.
  star_panel_->setPosition(0, win.height - star_panel_->getContentSize().height - 40);
  addChild(star_panel_);
  star_panel_->set_map_id(bm_->map_id);
  star_panel_->set_role(bm_, bm_->me);
  // Called once the map and the role are set, as the panel's contents depend on them.
  star_panel_->refresh();
}

void BattleUILayer2::add_skip_menu() {
  const engine::Size win = window();
  engine::MenuItemFont* item = engine::MenuItemFont::create(text(kTextSkip), [this](engine::MenuItem*) {
    // The opening battle's script ends the fight; until it is built the skip leaves at once.
    note("onSkip");
  });
  // One item: the menu's spacing of 10 has nothing to space.
  engine::Menu* menu = engine::Menu::createWithItems({item});
  menu->setPosition(win.width - 50, win.height - 30);
  // Lower numbers get a touch first. The dialogue overlay claims touches at -100 while it is
  // visible, so the skip has to stand before it.
  menu->setTouchPriority(-102);
  addChild(menu, kZSkipMenu, kTagSkipMenu);
}

void BattleUILayer2::add_auto_fight_menu() {
  const engine::Size win = window();
  auto frame_item = [](const char* frame) -> engine::MenuItem* {
    return engine::MenuItemSprite::create(hud_sprite(frame), nullptr);
  };
  auto_toggle_ = engine::MenuItemToggle::create([this](engine::MenuItem* toggle) { onToggleMEAI(toggle); },
                                                {frame_item("ui07_guaji.png"), frame_item("ui07_guaji_p.png")});
  auto_toggle_->setSelectedIndex(0);
  engine::Menu* menu = engine::Menu::createWithItems({auto_toggle_});
  auto_toggle_->setTag(kTagAutoFightToggle);
  // At the right edge, 170 below the top while no boss bar stands above it.
  menu->setPosition(win.width - auto_toggle_->getContentSize().width / 2, win.height - 170);
  ui_layer_->addChild(menu, 3);
}

void BattleUILayer2::update(float dt) {
  if (!bm_) {
    checkInput();
    return;
  }
  tick_accumulator += dt;
  // The small margin lets a sum of frame times that misses the tick by rounding still count.
  if (tick_accumulator >= kTick - 1e-6f) {
    // The whole time gathered is passed on, so nothing is lost when it runs past the tick; a long
    // frame gives one long tick, not several.
    tick(tick_accumulator);
    tick_accumulator = 0;
  }
  if (hud_phase == kPhaseResult) {
    after_result_seconds += dt;
    if (after_result_seconds > kLeaveAfterResult) {
      start_timer(kTimerLeave, 1000);
      // The phase moves on together with the timer's start, so the next frame does not start it
      // again.
      hud_phase = kPhaseLeaving;
    }
  }
  checkInput();
}

void BattleUILayer2::tick(float t) {
  if (clock_running) {
    second_remainder -= t;
    if (second_remainder <= 0) {
      ++elapsed_seconds;
      // Adds instead of setting, to carry the overshoot: 0.1 left and a tick of 0.2 give -0.1,
      // then 0.9 for the next second.
      second_remainder += 1.0f;
      // After a long stall one second is counted and the rest dropped: 0.5 left and a tick of 2.5
      // give -2, then -1, and the count starts afresh at 1.
      if (second_remainder < 0) second_remainder = 1.0f;
    }
  }
  autoSkillState();
}

void BattleUILayer2::start_timer(long id, unsigned ms) { SetTimer(id, ms, &timer_proc); }

// Returns 1 for a message it knows, even if the handler had nothing to do, and 0 for others.
long BattleUILayer2::OnWndMsg(unsigned message, long wparam, long lparam) {
  switch (message) {
    case kMsgCommand:
      onCommand(wparam);
      return 1;
    case kMsgTimer:
      onTimer(wparam);
      return 1;
    case kMsgBoxAnswer:
      onMessageBoxCmd(wparam);
      return 1;
    case kMsgServerClose:
      on_server_close(wparam, lparam);
      return 1;
    case kMsgServer:
      on_result_answer(reinterpret_cast<PHDR*>(wparam), reinterpret_cast<CMessageBody*>(lparam));
      return 1;
    case kMsgNotice:
    case kMsgAnswer:
      onGameInsideMessage(reinterpret_cast<PHDR*>(wparam), reinterpret_cast<CMessageBody*>(lparam));
      return 1;
    case kMsgDialogueEnd:
      // The battle goes on from a dialogue just when it is waiting for the HUD; at other times the
      // message has no effect.
      if (bm_ && bm_->state == BS_WAIT_HUD) {
        bm_->key_enter(0);
        dialogue_pending = 0;
      }
      return 1;
    case kMsgLeave:
      inner_backToMain(int(wparam));
      return 1;
    case kMsgRecovered:
      on_server_recovery();
      return 1;
    case kMsgChannel:
      // The SDK's exit page.
      if (wparam == 12) inner_backToMain(0);
      return 1;
    default:
      return 0;
  }
}

void BattleUILayer2::onCommand(long id) {
  switch (id) {
    case kCmdRevive:
      note("relife");
      break;
    case kCmdGiveUp:
      if (bm_) bm_->skip_relife();
      note("remove_revive_screen");
      break;
    case kCmdQuit:
      // Ignored once the fight is over. The battle is left when the answer comes back as kBoxQuit.
      if (hud_phase <= kPhaseFight) open_message_box(kTextQuitTitle, kTextQuit, 1, kBoxQuit);
      break;
    case kCmdGuideClosed:
      wait_input();
      break;
    default:
      break;
  }
}

namespace {

// The timers that only play a sound, and the sound.
struct timer_sound {
  // Both ends belong to the range, so 15 and 21 play the sound too.
  long first, last;
  int sound;
};
constexpr timer_sound kTimerSounds[] = {
    {BattleUILayer2::kTimerDropSound, BattleUILayer2::kTimerDropSound, 513},
    {BattleUILayer2::kTimerRewardSound, BattleUILayer2::kTimerRewardSound, 514},
    {15, 21, 513},  // the stars, the finishing blow
    {31, 33, 514},  // the reward items
};

// The timers whose action belongs to the result, revive and exchange parts.
struct timer_part {
  long id;
  const char* operation;
};
constexpr timer_part kTimerParts[] = {
    {BattleUILayer2::kTimerActivityReward, "get_game_activity_reward"},
    {BattleUILayer2::kTimerReviveOffer, "revive_offer"},
    {BattleUILayer2::kTimerReviveRequest, "relife_request"},
    {BattleUILayer2::kTimerActivityPoll, "activity_poll"},
};

}  // namespace

// The tables come first, then the switch, so one timer can play a sound, note an operation and run
// its own case. A case that breaks is a one-shot and is killed at the end; one that returns keeps
// its timer running or has killed it itself.
void BattleUILayer2::onTimer(long id) {
  for (const timer_sound& t : kTimerSounds) {
    if (id >= t.first && id <= t.last) singleton_t<sound_manager_t>::instance()->play_effect(t.sound, false);
  }
  for (const timer_part& t : kTimerParts) {
    if (id == t.id) note(t.operation);
  }
  switch (id) {
    case kTimerResultWait:
      on_result_wait();
      return;  // repeats until the scene is left
    case kTimerLeave:
      // Killed before the message goes out, because leaving may take the scene down.
      KillTimer(id);
      SendMessage(kMsgLeave, 0, 0);
      return;
    case kTimerCountSound:
      // The count-up of the arena values: a sound from the third tick, over at the eighth.
      if (++count_sound_ticks >= 3) singleton_t<sound_manager_t>::instance()->play_effect(504, false);
      if (count_sound_ticks < 8) return;
      break;
    case kTimerActivityPoll:
      return;  // the exchange part stops its own poll
    case kTimerShowStars:
      show_pingfen();
      break;
    case kTimerBackHint:
      show_back();
      break;
    case kTimerShowReward:
      show_reward();
      break;
    case kTimerCountdownSound:
      if (guide_skip != 1) {
        if (bm_ && bm_->mode == 3) note("damage_rank_poll");
        singleton_t<sound_manager_t>::instance()->play_effect(514, false);
      }
      break;
    case kTimerReconnect:
      doc()->connect_master_server(0, 0, false);
      break;
    default:
      break;
  }
  KillTimer(id);
}

void BattleUILayer2::on_result_wait() {
  // Takes the number first and then counts up, so the timeout below matches a single tick and
  // opens its box once.
  const int n = result_ticks++;
  if (n == kResultTimeoutTick) {
    // An open box would make open_message_box drop the timeout's box, so it is closed first.
    close_message_box();
    CCNotificationLayer::instance()->cancel_wait_response(0);
    open_message_box(kTextBoxTitle, kTextResultTimeout, 0, kBoxToLogin);
  } else if (n >= kResultFirstTick && n <= kResultLastTick && result_ready && hud_phase == kPhaseFight && bm_) {
    // Keys still held from the fight must not act on the result.
    std::fill(std::begin(bm_->keys), std::end(bm_->keys), 0);
    if (bm_->mode == 1) {
      show_pk_result();
    } else {
      show_pingfen();
    }
  }
  if (bm_ && bm_->state == BS_AFTER_RESULT) {
    // 75 steps of 0.2 make 15 s.
    reconnect_countdown -= 0.2f;
    // Within half a step of 0: 75 float steps of 0.2 leave a trace above 0.
    if (reconnect_countdown < 0.1f) {
      if (!open_box) open_message_box(kTextBoxTitle, kTextResultTimeout, 1, kBoxReconnect);
      // Parked until the player chooses to reconnect, which starts the delay again in
      // onMessageBoxCmd. It is parked even if another box kept this one from opening.
      reconnect_countdown = kNoReconnect;
    }
  }
}

void BattleUILayer2::open_message_box(int title, int text_id, int style, int base) {
  // A request made while a box is open is dropped, not queued.
  if (open_box) return;
  CMessagebox* box = CMessagebox::MessageBox(GetHandle(), text(title), text(text_id), style, this, base);
  // Stays 0 when no box came up, so a later request can try again.
  open_box = box ? box->GetHandle() : 0;
}

void BattleUILayer2::close_message_box() {
  // The window is looked up by its handle, so if the box is already gone the cast gives null and
  // the handle is merely forgotten.
  if (auto* box = dynamic_cast<engine::Layer*>(CCWnd::FromHandle(open_box))) box->EndDialog(0);
  open_box = 0;
}

// The answer is the base id given to open_message_box, with 1 added for the second button.
// open_box is cleared before the action, so that the action can open another box.
void BattleUILayer2::onMessageBoxCmd(long answer) {
  switch (answer) {
    case kBoxQuit:
      open_box = 0;
      backToMain();
      break;
    case kBoxToLogin:
      open_box = 0;
      // The flag 1 reaches the parent frame and sets this way out apart from a plain return to the
      // main scene.
      inner_backToMain(1);
      break;
    case kBoxReconnect:
      open_box = 0;
      doc()->connect_master_server(0, 0, true);
      reconnect_countdown = kReconnectDelay;
      break;
    // Declining still connects, with the last argument false, and then leaves the battle.
    case kBoxReconnect + 1:
      open_box = 0;
      doc()->connect_master_server(0, 0, false);
      backToMain();
      break;
    default:
      // The second button of a confirmation only closes its box.
      open_box = 0;
      break;
  }
}

void BattleUILayer2::on_server_close(long kind, long) {
  const int mode = bm_ ? bm_->mode : 0;
  if (mode == 10) return;
  player_doc* d = doc();
  LOG_INFO("on_server_close, mode %d", d->account_state);
  if (kind != 1) return;
  switch (d->account_state) {
    case 1:
      open_message_box(kTextBoxTitle, kTextKicked, 0, kBoxToLogin);
      break;
    case 0:
      // A loss during the fight does not stop it with a box: the HUD connects again after 500 ms.
      // During a short pause even the floating message is left out. Outside the fight the player
      // is asked.
      if (in_fight) {
        if (!d->short_pause) d->show_float_message(kTextLostInFight);
        start_timer(kTimerReconnect, 500);
      } else if (!open_box) {
        CCNotificationLayer::instance()->cancel_wait_response(0);
        open_message_box(kTextBoxTitle, kTextResultTimeout, 1, kBoxReconnect);
      }
      break;
    default:
      break;
  }
}

void BattleUILayer2::on_server_recovery() {
  if (doc()->current_group == -1) {
    // The box has one answer, kBoxQuit, which leads to backToMain.
    open_message_box(kTextQuitTitle, kTextRoomGone, 0, kBoxQuit);
  } else if (bm_ && bm_->state == BS_AFTER_RESULT) {
    sync_battle_result();
  }
}

void BattleUILayer2::inner_backToMain(int flag) {
  // In the demo fight a leave request is ignored. Because of the unsigned comparison, a negative
  // word counts as demo too: -1 becomes 0xFFFFFFFF.
  if (bm_ && unsigned(bm_->group_word) >= kDemoGroupWord) return;
  if (CCWnd* frame = getParentFrame()) frame->SendMessage(kMsgLeave, flag ? 1 : 0, 0);
}

// Leaves through kTimerLeave: after 0.3 s when the countdown has been shown, else after 1.3 s.
void BattleUILayer2::backToMain() { start_timer(kTimerLeave, countdown_shown ? 300 : 1300); }

void BattleUILayer2::onExit() {
  // The box answers to this HUD, so it must not outlast it.
  close_message_box();
  CCResoureDelegate::create("ui/bloodwarning.plist", "ui/bloodwarning.png");
  engine::Layer::onExit();
}
