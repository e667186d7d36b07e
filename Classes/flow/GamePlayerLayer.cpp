/*
 * Runs the town's ground: the own role, the portal, the walk marker, the NPCs and the other
 * players. onEnter builds the displays, then a timer starts the task marks and the other players.
 * Touches and goto messages lead to moveto, whose action ends in movend; that checks for an NPC or
 * the portal, tells hud_ and reports the position. Timers, server messages and town messages come
 * in through OnWndMsg. A display whose armature cannot be built stays null, so its users check for
 * it.
 */
#include "Classes/flow/GamePlayerLayer.h"

#include <cmath>
#include <cstdio>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/loadinglayer.h"
#include "Classes/protocol/messages_group.h"
#include "Classes/protocol/messages_login.h"
#include "Classes/protocol/messages_social.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/displays/roleSimpleDisplay.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/parallax_node.h"

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }
global_config_t* config() { return singleton_t<global_config_t>::instance(); }

// A role stands in front of those higher up the band.
int ground_z(float y) { return int(GamePlayerLayer::kGroundTop) - int(y); }

// The hit box of an NPC for a finger (wider above the head than the walk-end box).
constexpr float kHitHalfWidth = 70, kHitHeight = 220;
// A walk ending this high within this distance of an NPC's x reaches it.
constexpr float kArrivalY = 295, kArrivalHalfWidth = 95;
constexpr int kOpacityPressed = 180, kOpacityNormal = 255;
// Seconds of walking per point of distance (x and y summed).
constexpr double kWalkSecondsPerPoint = 0.0015;
constexpr int kLevelUpSound = 21;
constexpr int kLevelUpZ = 1000;
constexpr int kMarkerZ = 100;
constexpr int kGameStateBattle = 2;
// The marks' display states: 0 none, then offered, in progress, to hand in.
constexpr int kMarkStates[] = {0, 10000000, 10000001, 10000002};

}  // namespace

GamePlayerLayer* GamePlayerLayer::create() { return engine::create_node<GamePlayerLayer>(); }

bool GamePlayerLayer::init() {
  if (!engine::Layer::init()) return false;
  camera_ = 0;
  // The width starts at 0 and comes from setMapWidth. It is needed before onEnter, where the
  // portal is placed from the map's right edge.
  walk_area_ = engine::Rect(0, 0, 0, kGroundTop);
  portal_size_ = engine::Size(kPortalSide, kPortalSide);
  level_up_ = nullptr;
  walking_ = 0;
  active_npc_ = 0;
  CCAddToMessageWnd(GetHandle());
  return true;
}

void GamePlayerLayer::setMapWidth(float width) { walk_area_.size.width = width; }

void GamePlayerLayer::onEnter() {
  engine::Layer::onEnter();
  initPortal();
  initPlayer();
  initHud();
  // The NPC marks and the other players wait for this timer, which onTimer kills when it first
  // fires.
  SetTimer(kTimerStart, kStartDelayMs);
}

void GamePlayerLayer::onExit() {
  // The level-up display is a child of the own role. Clearing the pointer makes the next level-up
  // build a new one instead of using a removed node.
  if (level_up_ && own_) own_->removeChild(level_up_, true);
  level_up_ = nullptr;
  // Ends the running walk and gives back its reference; its callback holds this layer and must not
  // fire after the exit.
  stop_walk();
  engine::Layer::onExit();
}

void GamePlayerLayer::initPortal() {
  portal_ = singleton_t<armature_display_factory>::instance()->createArmature(kPortalArmature);
  if (!portal_) {
    LOG_ERROR("town portal armature %d missing", kPortalArmature);
    return;
  }
  addChild(portal_, int(kGroundTop - (portal_size_.height / 2 + 50)));
  // The portal stands its own width in from the right edge, its position half its height below the
  // top of the ground.
  portal_->setPosition(engine::Point(getMapWidth() - portal_size_.width, kGroundTop - portal_size_.height / 2));
  portal_->play("idle");
}

void GamePlayerLayer::initPlayer() {
  player_doc* d = doc();
  const int armature = int(d->quick.m_general_dict) + kRoleArmatureBase;
  // Null for a missing armature as well as for one that is not a role display; the layer then runs
  // without an own role.
  own_ = dynamic_cast<roleSimpleDisplay*>(singleton_t<armature_display_factory>::instance()->createArmature(armature));
  if (!own_) {
    LOG_ERROR("town role armature %d is no town role", armature);
    return;
  }
  own_->setVisible(true);
  own_->setScale(1.0f);
  addChild(own_);
  own_->add_shadow(3);
  own_->set_default_play(1, 0);
  set_looks(own_, armature, d->quick.m_weapon_ani, d->quick.m_weapon_effect, d->quick.m_display3);
  own_->setPosition(engine::Point(d->town_pos[0], d->town_pos[1]));
  // town_pos holds the role's x and y, then the scroll's x and y. The camera is the negated scroll
  // x: a saved -300 gives 300.
  camera_ = -d->town_pos[2];
  if (scroll_) scroll_->setPosition(engine::Point(d->town_pos[2], d->town_pos[3]));
  own_->set_dir(1);
  own_->set_name(d->data.own.kernel.name);
  reorderChild(own_, ground_z(own_->getPosition().y));
  refresh_own_titles();
  refresh_own_name_colour();
  walking_ = 0;
  walk_action_ = nullptr;
}

void GamePlayerLayer::initHud() {
  marker_ = singleton_t<armature_display_factory>::instance()->createArmature(kMarkerArmature);
  if (!marker_) {
    LOG_ERROR("town walk marker armature %d missing", kMarkerArmature);
    return;
  }
  addChild(marker_, kMarkerZ);
  marker_->play("idle");
  // Stays hidden until moveto puts it on a walk's target.
  marker_->setVisible(false);
}

void GamePlayerLayer::set_looks(roleSimpleDisplay* role, int armature, int weapon, int glow, int wing) {
  role->show_wing(wing);
  char bone[32];
  // Both weapon bones and both glow bones carry the armature number in their names: armature 1001
  // gives WQ-1001-0, WQ-1001-1, GX-1001-0 and GX-1001-1.
  for (int i = 0; i < 2; ++i) {
    std::snprintf(bone, sizeof bone, "WQ-%d-%d", armature, i);
    role->set_bone_animation(bone, weapon);
    std::snprintf(bone, sizeof bone, "GX-%d-%d", armature, i);
    role->set_bone_animation(bone, glow);
  }
}

// ---- per frame --------------------------------------------------------------------

void GamePlayerLayer::follow_own_role() {
  if (!own_) return;
  const engine::Point at = own_->getPosition();
  reorderChild(own_, ground_z(at.y));
  const float half = engine::Director::instance()->getWinSize().width / 2;
  // The camera follows only while half a window fits on both sides of the role. With a map of 2000
  // and a window of 800 that is x between 400 and 1600; at x 900 the camera is 500 and the scroll
  // -500. Nearer the edges both stay as they were.
  if (at.x > half && getMapWidth() - half > at.x) {
    camera_ = at.x - half;
    if (scroll_) scroll_->setPosition(engine::Point(-camera_, 0));
  }
}

void GamePlayerLayer::update(float) {
  if (walking_) follow_own_role();
  // Shared by every walking layer, as only one town runs at a time.
  static int frame_counter = 0;
  // Seven calls out of eight stop here, so the other players' depth is sorted less often than that
  // of the walking own role.
  if (++frame_counter < 8) return;
  frame_counter = 0;
  for (const auto& [uid, role] : shown_) reorderChild(role, ground_z(role->getPosition().y));
}

// ---- touches ------------------------------------------------------------------------

int GamePlayerLayer::hit_npc(const engine::Point& at) const {
  for (const npc_pos_info& npc : npcs_) {
    // The left edge is excluded and the right one included. An NPC at (500, 200) is hit for x
    // above 430 up to 570 and y from 200 to below 420. Where boxes overlap, the first NPC in npcs_
    // wins.
    const bool hit = npc.pos.x - kHitHalfWidth < at.x && at.x <= npc.pos.x + kHitHalfWidth && npc.pos.y <= at.y &&
                     at.y < npc.pos.y + kHitHeight;
    if (hit) return npc.id;  // an NPC of id 0 ends the search with none
  }
  return 0;
}

npc_pos_info* GamePlayerLayer::find_npc(int id) {
  // The result points into npcs_, so it must not be kept across a change of that container.
  for (npc_pos_info& npc : npcs_) {
    if (npc.id == id) return &npc;
  }
  return nullptr;
}

bool GamePlayerLayer::touchbegin(const engine::Point& p) {
  active_npc(0);
  // A press only highlights the NPC under the finger; the walk starts in touchend.
  active_npc(hit_npc(map_point(p)));
  if (active_npc_ == 0 && marker_) marker_->setVisible(false);
  return true;
}

void GamePlayerLayer::touchmove(const engine::Point& p) { active_npc(hit_npc(map_point(p))); }

void GamePlayerLayer::touchend(const engine::Point& p) {
  engine::Point at = map_point(p);
  // Only y is clamped to the walking band here. The walk goes to the touched point even when an
  // NPC is highlighted; movend decides whether one was reached.
  if (at.y > kGroundTop) at.y = kGroundTop;
  if (at.y < kGroundBottom) at.y = kGroundBottom;
  moveto(at);
  active_npc(0);
}

void GamePlayerLayer::active_npc(int id) {
  if (id == active_npc_) return;
  // The old NPC gets its opacity back before active_npc_ changes, since it is found by the old id.
  // Passing 0 ends the highlight.
  if (npc_pos_info* before = find_npc(active_npc_); before && before->display) before->display->setOpacity(kOpacityNormal);
  active_npc_ = id;
  if (npc_pos_info* now = find_npc(id); now && now->display) now->display->setOpacity(kOpacityPressed);
}

// ---- walking ----------------------------------------------------------------------------

void GamePlayerLayer::stop_walk() {
  if (walk_action_) {
    // The role must drop the action before the reference is released. The reference taken in
    // moveto keeps the pointer valid even when the action has already finished.
    if (own_) own_->stopAction(walk_action_);
    walk_action_->release();
    walk_action_ = nullptr;
  }
}

void GamePlayerLayer::moveto(engine::Point target) {
  // Without this the earlier walk would run on beside the new one and call movend at its own end.
  stop_walk();
  if (!own_) return;
  const engine::Point from = own_->getPosition();
  if (target.x >= from.x) {
    own_->set_dir(1);
    // A walk to the right that aims past the portal's x is led to the fixed stop at the portal.
    // Walks to the left keep their target.
    if (target.x > getMapWidth() - portal_size_.width) {
      target = engine::Point(getMapWidth() - kPortalStop, kGroundTop - portal_size_.height / 2);
    }
  } else {
    own_->set_dir(-1);
  }
  // A role already walking keeps its running play when it is sent elsewhere.
  if (!walking_) own_->set_default_play(2, 0);
  // Time grows with the x and y distances added together, not with the straight line: 400 across
  // and 100 up take 500 * 0.0015 = 0.75 seconds.
  const float duration =
      float((std::fabs(double(target.x) - from.x) + std::fabs(double(target.y) - from.y)) * kWalkSecondsPerPoint);
  walk_action_ = own_->runAction(engine::Sequence::create(
      {engine::MoveTo::create(duration, target), engine::CallFunc::create([this] { movend(); })}));
  // Keeps the action alive for stop_walk, which may come after the role has let go of it.
  walk_action_->retain();
  CCSendMessage(hud_, WM_TOWN_WALK_STARTED, 0, 0);
  if (marker_) {
    marker_->setVisible(true);
    marker_->resume();
    marker_->setPosition(target);
  }
  walking_ = 1;
}

void GamePlayerLayer::movend() {
  walking_ = 0;
  // movend is called from the walk action's last step, so this gives back the reference taken in
  // moveto.
  stop_walk();
  if (!own_) return;
  own_->set_default_play(1, 0);
  if (marker_) {
    marker_->setVisible(false);
    marker_->pause();
  }
  const engine::Point at = own_->getPosition();
  if (at.y >= kArrivalY) {
    for (const npc_pos_info& npc : npcs_) {
      // Both edges count: an NPC at x 500 is reached from 405 to 595. The break leaves it at the
      // first match, so one walk reports one NPC at most.
      if (npc.pos.x - kArrivalHalfWidth <= at.x && at.x <= npc.pos.x + kArrivalHalfWidth) {
        singleton_t<sound_manager_t>::instance()->play_effect2(npc.id);
        CCPostMessage(hud_, WM_TOWN_NPC_REACHED, npc.id, npc.say_id);
        break;
      }
    }
  }
  // The portal counts as reached from its stop to the right, within one portal height below the
  // top of the ground.
  if (double(at.x) >= double(getMapWidth()) - kPortalStop && kGroundTop - portal_size_.height <= at.y &&
      at.y <= kGroundTop) {
    portal_arrival();
  }
  save_me_pos(false);
  // A second report follows when the timer fires, as onTimer saves the position once more.
  SetTimer(kTimerReport, kReportDelayMs);
}

namespace {
// The section kind (0 normal, 1 jinyin, 2 mowang) of a stage; 3 when it is in no section.
int section_kind(int stage) {
  // The preset 3 remains when get_section writes no kind.
  int kind = 3;
  config()->get_section(stage, &kind);
  return kind;
}
}  // namespace

void GamePlayerLayer::portal_arrival() {
  player_doc* d = doc();
  const int stage = d->portal_stage;
  const map_item* item = config()->get_map_item(unsigned(stage));
  // The stage is offered only if it exists, lies in the current town and is of the normal kind;
  // otherwise the message carries 0. The test of item comes first because it may be null.
  const bool here = item && item->scene == d->current_town && section_kind(stage) == 0;
  CCSendMessage(hud_, WM_TOWN_OPEN_STAGES, here ? stage : 0, d->current_town);
}

void GamePlayerLayer::onGotoNPC(int id) {
  if (const npc_pos_info* npc = find_npc(id)) moveto(npc->pos);
}

void GamePlayerLayer::onGotoPortal(int stage, long lparam) {
  // The walk ends before the stage is looked up, so the role stands still even for an unknown
  // stage.
  stop_walk();
  walking_ = 0;
  if (own_) own_->set_default_play(1, 0);
  if (!config()->get_map_item(unsigned(stage))) return;
  switch (section_kind(stage)) {
    case 0:
      // update follows the role only while walking_ is set, and it was just cleared, so the camera
      // is brought up to date here.
      follow_own_role();
      // Must be stored before the walk, because portal_arrival reads it when the role gets there.
      doc()->portal_stage = stage;
      if (portal_) moveto(portal_->getPosition());
      break;
    case 1:
    case 2:
      // These kinds need no walk to the portal: the message goes out at once with the stage.
      CCSendMessage(hud_, WM_TOWN_OPEN_STAGES, stage, lparam);
      break;
    default:
      break;
  }
}

void GamePlayerLayer::save_me_pos(bool force) {
  if (!own_) return;
  const engine::Point at = own_->getPosition();
  // Caps the saved x at the portal stop, so a role further right is stored at that stop.
  const float x = std::fmin(at.x, getMapWidth() - kPortalStop);
  const engine::Point scroll = scroll_ ? scroll_->getPosition() : engine::Point();
  // Passing through short drops the fraction, so 123.7 becomes 123 and -45.6 becomes -45. The
  // value must fit the range of a short.
  auto word = [](float v) { return float(static_cast<short>(v)); };
  doc()->report_me_pos(word(x), word(at.y), word(scroll.x), word(scroll.y), force);
}

void GamePlayerLayer::onEnterBattle() {
  // The forced save comes first, while the role and the scroll still stand in the town scene.
  save_me_pos(true);
  player_doc* d = doc();
  d->battle_sub_mode = 0;
  engine::Scene* scene = LoadingLayer::scene();
  auto* loading = dynamic_cast<LoadingLayer*>(scene->getChildByTag(LoadingLayer::kTag));
  if (!loading) {
    LOG_ERROR("the loading scene has no loading layer");
    return;
  }
  // Battle type 3 gives target 4, type 1 gives 3 and the others give 2.
  const int target = d->battle_type == 3 ? 4 : d->battle_type == 1 ? 3 : 2;
  loading->set_context(target, 1);
  engine::Director::instance()->replaceScene(scene);
}

// ---- tasks ---------------------------------------------------------------------------------

void GamePlayerLayer::checkMission() {
  std::map<int, int> bits;
  // NPCs without a task stay in the map with 0, so the last loop also clears marks that no longer
  // apply.
  for (const npc_pos_info& npc : npcs_) bits[npc.id] = 0;
  player_doc* d = doc();
  constexpr int kTaskSlotsMarked = 13;  // the main task and the branch tasks
  for (int i = 0; i < kTaskSlotsMarked; ++i) {
    const task_slot& slot = d->data.tasks[i];
    // Slots outside states 1 to 3 set no mark, and this also keeps the shift below between 0 and
    // 2.
    if (slot.state < 1 || slot.state > 3) continue;
    const task_data_t* text = d->get_task_data(slot.task_id);
    if (!text) continue;
    // A task in state 3 marks the NPC it is returned to; states 1 and 2 mark the one who gave it.
    const int npc = slot.state == 3 ? text->m_return_npc : text->m_publish_npc;
    if (auto it = bits.find(npc); it != bits.end()) it->second |= 1 << (slot.state - 1);
  }
  for (const auto& [npc, set] : bits) {
    // The highest state wins. An NPC with tasks in states 1 and 3 has bits 1 | 4 = 5 and gets mark
    // 3.
    const int mark = (set & 4) ? 3 : (set & 2) ? 2 : (set & 1) ? 1 : 0;
    onNPCStateChange(npc, mark);
  }
}

void GamePlayerLayer::onNPCStateChange(int id, int mark) {
  npc_pos_info* npc = find_npc(id);
  // The range check keeps mark inside the four entries of kMarkStates.
  if (!npc || !npc->display || mark < 0 || mark > 3) return;
  npc->display->set_state(kMarkStates[mark]);
}

// ---- level-up ----------------------------------------------------------------------------

void GamePlayerLayer::play_role_level_up_animation() {
  if (!own_) return;
  if (!level_up_) {
    level_up_ = singleton_t<armature_display_factory>::instance()->createArmature(kLevelUpArmature);
    if (!level_up_) return;
    // As a child of the role the effect moves with it. It is built once and played again at later
    // level-ups.
    own_->addChild(level_up_, kLevelUpZ);
  }
  level_up_->play("shengji");
}

// ---- messages ------------------------------------------------------------------------------

void GamePlayerLayer::onTimer(long id) {
  switch (id) {
    case kTimerStart:
      KillTimer(kTimerStart);
      checkMission();
      showOtherPlayer();
      break;
    case kTimerPlayers:
      // This timer is not killed here, unlike the other two, so showOtherPlayerStep can be called
      // again.
      showOtherPlayerStep();
      break;
    case kTimerReport:
      KillTimer(kTimerReport);
      save_me_pos(false);
      break;
    default:
      break;
  }
}

void GamePlayerLayer::onNetResponse(const PHDR& header, CMessageBody* body) {
  // The id alone decides which class the body is cast to, with no check at run time, so a new case
  // must pair its id with the right message class.
  switch (header.id) {
    case 0x2049:
      showOtherPlayer();
      break;
    case 0x2089:
      updatePlayer(*static_cast<const CPlayerActiveNotify*>(body));
      break;
    case 0x204a:
      if (static_cast<const CGameNotifyGameState*>(body)->state == kGameStateBattle) onEnterBattle();
      break;
    case 0x2092:
      onComatChange();
      break;
    case 0x201d:
      if (static_cast<const CChangeRoleNameResponse*>(body)->result == 0 && own_) {
        // The name comes from the player document, not from the response, so the document must
        // hold the new name by now.
        own_->set_name(doc()->data.own.kernel.name);
      }
      break;
    case 0x2026:
      checkMission();
      break;
    case 0x2007:
    case 0x209f:
      refresh_own_name_colour();
      break;
    default:
      break;
  }
}

long GamePlayerLayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  switch (message) {
    case WM_COMMAND_MSG:
      // Commands are answered as handled and do nothing else here.
      return 1;
    case WM_TIMER_MSG:
      onTimer(wparam);
      return 1;
    case WM_SERVER_MESSAGE:
      // Header and body travel as pointers in the two parameters; the message is skipped when
      // either is null.
      if (wparam && lparam) onNetResponse(*reinterpret_cast<const PHDR*>(wparam), reinterpret_cast<CMessageBody*>(lparam));
      return 1;
    case WM_TOWN_LEVEL_UP:
      play_role_level_up_animation();
      singleton_t<sound_manager_t>::instance()->play_effect(kLevelUpSound, false);
      return 1;
    case WM_TOWN_NPC_SAY: {
      const npc_pos_info* npc = find_npc(int(wparam));
      // The answer is the NPC's say id, or 0 for an unknown NPC.
      return npc ? npc->say_id : 0;
    }
    case WM_TOWN_GOTO_NPC:
      onGotoNPC(int(wparam));
      return 1;
    case WM_TOWN_GOTO_PORTAL:
      onGotoPortal(int(wparam), lparam);
      return 1;
    case WM_TOWN_ENTER_BATTLE:
      onEnterBattle();
      return 1;
    case WM_TOWN_SHOW_PLAYERS:
      // The shown players are removed before the selection is worked out again, and showing starts
      // from the new one.
      remove_all_show_player();
      doc()->calc_show_player();
      showOtherPlayer();
      return 1;
    case WM_TOWN_SAVE_POSITION:
      // A wparam other than 0 forces the report.
      save_me_pos(wparam != 0);
      return 1;
    default:
      return engine::Layer::OnWndMsg(message, wparam, lparam);
  }
}
