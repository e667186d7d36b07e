/*
 * Shows the loading screen and carries out the plan from calc_step, one slice a frame, until it
 * can replace itself with the next scene. set_context must run before the layer enters, because
 * onEnter plans from the target and source it stores. From then on update drives run_step, whose
 * steps add to progress_, while server messages and timers change the flags that some steps wait
 * for: roles_known_, ready_ and wait_set_. For a battle the next scene is built early and held by
 * this layer until it is handed over or given up.
 */
#include "Classes/flow/loadinglayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Classes/battle/BattleLayer2.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/CCValdrinaScene.h"
#include "Classes/flow/ServerLayer.h"
#include "Classes/flow/loading_precreate.h"
#include "Classes/flow/progress_bar.h"
#include "Classes/protocol/messages_group.h"
#include "Classes/protocol/messages_player_info.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/tips/CCTipsLayer.h"
#include "message_queue/package_header.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/director.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"

namespace {

constexpr const char* kFont = "fnt/fzcy.ttf";
constexpr float kFontSize = 24;
const engine::Color3B kStrokeColour{47, 5, 5};
constexpr float kStrokeSize = 0.2f;
constexpr int kRunnerArmature = 54902;
constexpr const char* kRunnerMovement = "jiazai";

constexpr unsigned kPlayerInfo = 0x2007;
constexpr unsigned kGameState = 0x204a;
constexpr unsigned kRoleInfo = 0x204b;
constexpr unsigned kMemberData = 0x8181f9;

// The loading reports 3 once the roles or group members it needs are known, becomes ready when the
// server sends 4, and reports 16 when a battle loading has done its own work.
constexpr int kStateLoaded = 3;
constexpr int kStateStart = 4;
constexpr int kStateFinished = 16;
constexpr int kBattleTypeGroup = 2;
constexpr int kBattleTypeWorldBoss = 3;
constexpr int kBattleTypeOpening = 10;
constexpr int kArenaMap = 66666;
constexpr int kOpeningMap = 66665;
constexpr int kOpeningHero = 14503;

// Slices per frame.
constexpr std::size_t kTexturesPerFrame = 4;
// Tied to ceil_fifth in the plan, which counts one unit for every five sounds.
constexpr std::size_t kSoundsPerFrame = 5;
constexpr std::size_t kItemsPerFrame = 3;

const char* const kTownLeftovers[] = {"player/renwushengji.png", "player/xinrenwu.png"};

player_doc* doc() { return singleton_t<player_doc>::instance(); }
global_config_t* config() { return singleton_t<global_config_t>::instance(); }
armature_display_factory* armatures() { return singleton_t<armature_display_factory>::instance(); }
sound_manager_t* sounds() { return singleton_t<sound_manager_t>::instance(); }

engine::LabelTTF* stroked_label() {
  engine::LabelTTF* label = engine::LabelTTF::create("", kFont, kFontSize);
  label->enableStroke(kStrokeColour, kStrokeSize);
  return label;
}

// Up to `per_frame` items of `items` from `index` on; false once all are done.
template <class List, class F>
bool slice(const List& items, std::size_t& index, std::size_t per_frame, F&& each) {
  // A set has no index access, so each call walks again from the start to `index`; the list must
  // stay unchanged between frames. With 9 items and 4 a frame, the calls end at 4, 8 and 9, and
  // only the last returns false.
  auto it = items.begin();
  std::advance(it, std::min(index, items.size()));
  for (std::size_t n = 0; n < per_frame && it != items.end(); ++n, ++it, ++index) each(*it);
  return index < items.size();
}

void release_battle_textures() {
  for (unsigned id : doc()->battle_armatures) armatures()->release_armature_texture(int(id));
  // The set has to be emptied along with the textures, because add_role skips every id still in it
  // and the next battle would not load those roles.
  doc()->battle_armatures.clear();
}

}  // namespace

engine::Scene* LoadingLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  // Added under a known tag so that the layer can be fetched from the scene again.
  if (LoadingLayer* layer = create()) scene->addChild(layer, 0, kTag);
  return scene;
}

LoadingLayer* LoadingLayer::create() { return engine::create_node<LoadingLayer>(); }

LoadingLayer::~LoadingLayer() { release_battle_scene(); }

bool LoadingLayer::init() {
  if (!Layer::init()) return false;
  AddToMessageWnd();
  return true;
}

std::string LoadingLayer::describe() const {
  char text[48];
  std::snprintf(text, sizeof text, "target %d source %d", target_, source_);
  return text;
}

// Also prepares the document for arena and opening battles, whose maps are fixed, before the
// battle scene is built. Once a battle scene is held, a further call changes only the target and
// source.
void LoadingLayer::set_context(int target, int source) {
  target_ = target;
  source_ = source;
  if (battle_scene_) return;
  player_doc* d = doc();
  switch (target) {
    case kLoadTown:
      map_id_ = d->current_town;
      break;
    case kLoadArena:
      map_id_ = kArenaMap;
      d->arena_flag = 1;
      d->next_map = kArenaMap;
      break;
    case kLoadOpening:
      map_id_ = kOpeningMap;
      d->hero_config_id = kOpeningHero;
      d->arena_flag = 2;
      d->next_map = kOpeningMap;
      d->battle_type = kBattleTypeOpening;
      break;
    default:
      map_id_ = d->next_map;
      break;
  }
  config()->get_battle_map(unsigned(map_id_));
  // Only a battle (the opening battle among them) is entered through a prepared scene.
  if (is_battle_target()) {
    battle_scene_ = BattleLayer2::scene();
    // The scene is not running yet and nothing else here holds it, so without this reference it
    // would be gone after the current frame. hand_over or release_battle_scene gives the reference
    // up.
    battle_scene_->retain();
  }
}

// Null for loadings without a battle scene and after the scene has been handed over or released,
// so callers test it.
BattleLayer2* LoadingLayer::battle_layer() const {
  return battle_scene_ ? dynamic_cast<BattleLayer2*>(battle_scene_->getChildByTag(BattleLayer2::kTag)) : nullptr;
}

void LoadingLayer::release_battle_scene() {
  if (battle_scene_) battle_scene_->release();
  // Clearing the pointer lets the destructor call this again after the watchdog has already done
  // so.
  battle_scene_ = nullptr;
}

// ---- entering ----------------------------------------------------------------

void LoadingLayer::onEnter() {
  Layer::onEnter();
  const engine::Size win = engine::Director::instance()->getWinSize();
  char picture[64];
  // A player who has cleared no stage yet gets the guide picture before a battle; all others get
  // one of loading0 to loading2 at random.
  if (target_ == kLoadBattle && doc()->cleared_stage_count == 0) {
    std::snprintf(picture, sizeof picture, "bg/guide2.jpg");
  } else {
    std::snprintf(picture, sizeof picture, "bg/loading%d.jpg", int(lrand48() % 3));
  }
  // Remembered for onExit, which removes this picture from the texture cache.
  background_ = picture;
  if (engine::Texture2D* texture = engine::TextureCache::instance()->addImage(background_)) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(win.width / 2, win.height / 2);
    addChild(sprite);
  } else {
    LOG_ERROR("loading picture %s not loaded", picture);
  }
  CCNotificationLayer::instance()->show_indicate(false);
  CCTipsLayer::closeAllTips();

  if (handshakes()) check_group();
  // A roles notice that came before this point has already set reserved_, and the plan counts it
  // here; one that comes later corrects total_ itself.
  plan_ = calc_step(target_, source_, reserved_, battle_layer() ? battle_layer()->calc_precreate_display_amount() : 0,
                    loading_precreate::pending());
  total_ = plan_.total;
  map_id_ = plan_.map_id;
  if (plan_.arm_precreate) {
    // Armed at once rather than when step 11 is reached, so a later loading does not plan the
    // pre-creation a second time.
    loading_precreate::arm();
    precreate_counter_ = loading_precreate::kFrames;
  }
  // The watchdog gives up by going to the town, so a loading to the town runs without one.
  if (target_ != kLoadTown) SetTimer(kTimerWatchdog, kTimerPeriodMs);
  if (handshakes() || target_ == kLoadOpening) {
    if (const map_item* item = config()->get_map_item(unsigned(map_id_))) sounds()->play_music(item->music, true);
  }
  // Only the town, group battle and world boss targets start unready; the other targets need no
  // start notice before the hand-over.
  if (target_ != kLoadTown && target_ != kLoadBattle && target_ != kLoadWorldBoss) ready_ = true;

  build_display();
  show_progress();
  scheduleUpdate();
  if (target_ != kLoadLogin) show_tip();
}

void LoadingLayer::build_display() {
  const progress_bar bar = create_progress_bar();
  bar_bg_ = bar.frame;
  bar_ = bar.fill;
  if (bar_bg_) {
    bar_bg_->setPosition(getContentSize().width / 2, 56);
    addChild(bar_bg_, 1);
    const engine::Size size = bar_->getContentSize();
    // A missing runner is only logged, and show_progress moves it only if it exists.
    if ((runner_ = armatures()->createArmature(kRunnerArmature))) {
      runner_->play(kRunnerMovement);
      bar_->addChild(runner_, 1);
    } else {
      LOG_ERROR("loading armature %d missing", kRunnerArmature);
    }
    percent_ = stroked_label();
    percent_->setPosition(size.width / 2, size.height / 2);
    // The higher order keeps the figure in front of the runner, which moves across the same bar.
    bar_->addChild(percent_, 3);
  }
  tip_ = stroked_label();
  tip_->setPosition(getContentSize().width / 2, 30);
  addChild(tip_, 3);
}

void LoadingLayer::show_tip() {
  const std::vector<int>& tips = config()->lite_tips;
  // An empty list would make the modulo below divide by zero.
  if (tips.empty()) return;
  tip_->setString(config()->get_string(unsigned(tips[std::size_t(lrand48()) % tips.size()])));
}

void LoadingLayer::show_progress() {
  // The roles notice may shrink the total below what the steps add: the bar stops at its end.
  const float p = total_ > 0 ? std::clamp(float(progress_) / float(total_), 0.0f, 1.0f) : 0.0f;
  if (percent_) {
    char text[16];
    // The fraction is cut off, so 199 of 200 units reads 99% and 100% appears only at the very
    // end.
    std::snprintf(text, sizeof text, "%d%%", int(p * 100));
    percent_->setString(text);
  }
  if (bar_) {
    bar_->setPercentage(p * 100);
    const engine::Size size = bar_->getContentSize();
    // The runner marks the end of the filled part: at half progress it stands at half the bar's
    // width.
    if (runner_) runner_->setPosition(p * size.width, size.height / 2);
  }
}

// ---- the battle handshake -------------------------------------------------------

void LoadingLayer::check_group() {
  player_doc* d = doc();
  if (target_ == kLoadBattle) {
    if (d->current_group == -1) {
      SetTimer(kTimerNoGroup, kTimerPeriodMs);
      return;
    }
    auto room = d->groups.find(unsigned(d->current_group));
    if (room == d->groups.end()) return;
    for (const group_member_t& m : room->second.members) {
      // Empty places have id 0, and neither the player nor members already known need a request.
      if (m.word1 == 0 || m.word1 == d->quick.m_uid || d->other_players.count(m.word1)) continue;
      d->get_player_info(m.word1, kMemberData);
    }
  } else if (target_ == kLoadArena && d->quick.m_uid == 0) {
    SetTimer(kTimerNoGroup, kTimerPeriodMs);
  }
}

// Applies the same test to members as check_group, so each member asked for there must have
// arrived. No group, or one the document does not know, counts as not cached.
bool LoadingLayer::group_members_cached() const {
  player_doc* d = doc();
  if (d->current_group == -1) return false;
  auto room = d->groups.find(unsigned(d->current_group));
  if (room == d->groups.end()) return false;
  for (const group_member_t& m : room->second.members) {
    if (m.word1 != 0 && m.word1 != d->quick.m_uid && !d->other_players.count(m.word1)) return false;
  }
  return true;
}

long LoadingLayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  switch (message) {
    case WM_TIMER_MSG:
      onTimer(wparam);
      return 1;
    case WM_SERVER_MESSAGE:
      // The message carries two pointers: the header in wparam and the body in lparam.
      onNetResponse(*reinterpret_cast<const PHDR*>(wparam), reinterpret_cast<const CMessageBody*>(lparam));
      return 1;
    default:
      return 0;
  }
}

void LoadingLayer::onNetResponse(const PHDR& header, const CMessageBody* body) {
  // Loadings that do not take part in the handshake ignore server messages altogether.
  if (!body || !handshakes()) return;
  switch (header.id) {
    case kPlayerInfo:
      on_player_info(body);
      break;
    case kRoleInfo:
      on_role_info(body);
      break;
    case kGameState:
      on_game_state(body);
      break;
    default:
      break;
  }
}

void LoadingLayer::on_player_info(const CMessageBody* body) {
  if (static_cast<const CGetPlayerInfoResponse*>(body)->result != 0) return;
  // Runs for each successful answer, so the state is reported only when the last missing member
  // has come in.
  if (group_members_cached()) doc()->set_game_state(kStateLoaded);
}

void LoadingLayer::on_role_info(const CMessageBody* body) {
  const auto* msg = static_cast<const CGameNotifyRoleInfo*>(body);
  // An empty notice leaves roles_known_ false, so step 9 goes on waiting for a real one.
  if (msg->role_count == 0) return;
  player_doc* d = doc();
  BattleLayer2* layer = battle_layer();
  const int before = layer ? layer->calc_precreate_display_amount() : 0;
  if (d->battle_type == kBattleTypeWorldBoss) {
    std::vector<int> present;
    for (int id = 14000; id <= 14007; ++id) {
      if (config()->get_armature_item(id)) present.push_back(id);
    }
    // Fewer kinds get more copies each: 3 present ids ask for 5 apiece, 15 in all, while 8 ask for
    // 4 apiece, 32 in all.
    const int extra = present.size() <= 3 ? 5 : 4;
    for (int id : present) {
      for (int i = 0; layer && i < extra; ++i) layer->add_ext_precreate_display(id);
    }
  } else {
    // The count comes from the message and is held to the size of the array it indexes.
    const unsigned count = std::min<unsigned>(msg->role_count, CGameNotifyRoleInfo::kRoleCapacity);
    for (unsigned i = 0; i < count; ++i) {
      const game_role_info& role = msg->roles[i];
      // The insertion succeeds only for an armature new to the set, so two players with the same
      // one ask for a single extra display.
      if (d->battle_armatures.insert(role.word2).second && layer) layer->add_ext_precreate_display(int(role.word2));
      // In a group battle each player is waited for in step 15 until a finished state with the
      // same id arrives.
      if (d->battle_type == kBattleTypeGroup) wait_set_.insert(role.word1);
    }
  }
  const int after = layer ? layer->calc_precreate_display_amount() : 0;
  // With 3 displays before and 5 after, this gives 2 * (3 - 5 + 4) = 4: the total drops by 4 and
  // step 9 adds 4 to the progress. More than 4 new displays make it negative, so the total grows
  // and step 9 adds nothing.
  reserved_ = 2 * (before - after + 4);
  if (total_ > 0) total_ -= reserved_;
  roles_known_ = true;
}

// A start state makes this loading ready; a finished state strikes its sender from the players
// still waited for.
void LoadingLayer::on_game_state(const CMessageBody* body) {
  const auto* msg = static_cast<const CGameNotifyGameState*>(body);
  if (msg->state == unsigned(kStateStart)) ready_ = true;
  if (msg->state == unsigned(kStateFinished)) wait_set_.erase(msg->word1);
}

// ---- timers ----------------------------------------------------------------------

void LoadingLayer::onTimer(long id) {
  if (id == kTimerWatchdog) on_watchdog();
  if (id == kTimerNoGroup) on_no_group();
}

void LoadingLayer::on_watchdog() {
  // Counts every tick, including the one being tested, and acts on the first tick past the bound
  // unless the next scene has already taken over.
  if (++ticks_ <= kWatchdogBound || handed_over_) return;
  KillTimer(kTimerWatchdog);
  LOG_WARN("loading to %d from %d not done after %d s: back to the town", target_, source_, ticks_);
  // The role textures and the prepared battle are dropped first, because the town needs neither
  // and a later battle loads its roles afresh.
  release_battle_textures();
  release_battle_scene();
  replace_with(CCValdrinaScene::scene());
}

void LoadingLayer::on_no_group() {
  // The timer would repeat; one firing decides the matter.
  KillTimer(kTimerNoGroup);
  // The demonstration fight makes up the players' identities: only a
  // developer asks for it; otherwise the watchdog ends this loading.
  if (config()->custom.debug0 <= 0) return;
  player_doc* d = doc();
  sounds()->enable_music(false);
  sounds()->enable_effect(false);
  CGameNotifyRoleInfo demo;
  demo.role_count = 2;
  demo.name_count = 2;
  // Two players with ids 1 and 2, both using armature 14000, are filled in as a server notice
  // would name them.
  for (unsigned i = 0; i < 2; ++i) {
    game_role_info& role = demo.roles[i];
    role.half1 = static_cast<unsigned short>(i + 1);
    role.half3 = 100;
    role.word1 = i + 1;
    role.word2 = 14000;
    role.word5 = 200000;
    demo.names[i].uid = i + 1;
    demo.names[i].word1 = 14000;
  }
  // The local player takes the first role's id, so one of the two fighters is its own.
  d->quick.m_uid = demo.roles[0].word1;
  // Any value other than 0 also keeps step 9 from waiting for a roles notice.
  d->arena_flag = 1;
  if (BattleLayer2* layer = battle_layer()) {
    // Marks the battle as a local demonstration: it reports nothing to the server.
    layer->battle().group_word = static_cast<int>(0xf0000000u);
    layer->on_pk_auto(&demo);
  }
}

// ---- the steps ---------------------------------------------------------------------

void LoadingLayer::update(float) {
  if (handed_over_) return;
  run_step();
  // The step may just have replaced the scene, in which case the bar is left alone.
  if (!handed_over_) show_progress();
}

// Every step counts on finding both cursors at 0, so step_ is advanced only through here.
void LoadingLayer::next_step() {
  ++step_;
  sub_ = 0;
  index_ = 0;
}

// Does one slice of the current step. A return without next_step repeats the same step on the next
// frame, which is how both the slicing and the waiting work.
void LoadingLayer::run_step() {
  player_doc* d = doc();
  switch (step_) {
    case 0:
      if (source_ == kLoadBattle || source_ == kLoadArena || source_ == kLoadWorldBoss) {
        const bool more = slice(d->battle_armatures, index_, kTexturesPerFrame, [&](unsigned id) {
          armatures()->release_armature_texture(int(id));
          ++progress_;
        });
        if (more) return;
        // Emptied only after the last slice, since index_ counts positions in this very set.
        d->battle_armatures.clear();
      }
      next_step();
      return;
    case 1:
      // The sub-step moves on before its work is done, so each of these lists is handled whole in
      // a single frame.
      switch (sub_++) {
        case 0:
          for (const loading_sheet& s : plan_.release_sheets) {
            engine::SpriteFrameCache::instance()->preremoveSpriteFramesWithFile(s.plist, s.image);
            ++progress_;
          }
          return;
        case 1:
          for (int id : plan_.release_textures) {
            armatures()->release_armature_texture(id);
            ++progress_;
          }
          return;
        case 2:
          for (int id : plan_.release_whole) {
            armatures()->releaseArmature(id);
            armatures()->release_armature_texture(id);
            ++progress_;
          }
          return;
        case 3:
          if (source_ == kLoadTown) {
            for (const char* file : kTownLeftovers) {
              engine::Texture2D* t = engine::TextureCache::instance()->textureForKey(file);
              // A count of 1 means that only the cache still holds the texture; one in use
              // elsewhere stays.
              if (t && t->retainCount() == 1) engine::TextureCache::instance()->removeTextureForKey(file);
            }
          }
          // Added whatever the source was, because calc_step counts this unit for every loading.
          ++progress_;
          return;
        default:
          next_step();
          return;
      }
    case 2:
      // An empty set adds no unit, as in the plan. Twelve sounds take three frames of 5, 5 and 2,
      // and so three units.
      if (index_ < plan_.release_sounds.size()) {
        slice(plan_.release_sounds, index_, kSoundsPerFrame, [](int id) { sounds()->release_effect(id); });
        ++progress_;
      }
      if (index_ >= plan_.release_sounds.size()) next_step();
      return;
    case 3:
      // Comes after the releases of the earlier steps, so that textures they left without a user
      // go as well.
      if (target_ == kLoadTown) engine::TextureCache::instance()->removeUnusedTextures();
      ++progress_;
      next_step();
      return;
    case 6:
      // Reads the document's set, which calc_preload_sound filled for the new scene, not the
      // plan's list of old sounds.
      if (index_ < d->preloaded_sounds.size()) {
        slice(d->preloaded_sounds, index_, kSoundsPerFrame, [](int id) { sounds()->preload_effect(id); });
        ++progress_;
      }
      if (index_ >= d->preloaded_sounds.size()) next_step();
      return;
    case 7:
      if (is_battle_target() && !plan_.step7_armatures.empty()) {
        auto first = plan_.step7_armatures.begin();
        armatures()->loadArmature(*first);
        // The set serves as a queue: each frame loads and removes its first id, and an empty set
        // ends the step. The 5 units match kRoleUnits in the plan.
        plan_.step7_armatures.erase(first);
        progress_ += 5;
        return;
      }
      next_step();
      return;
    case 8:
      switch (sub_) {
        case 0:
          // With an empty list the slice returns false at once, so the sub-step passes in one
          // frame.
          if (slice(plan_.load_templates, index_, kItemsPerFrame, [&](const std::string&) { ++progress_; })) return;
          break;
        case 1:
          ++progress_;
          break;
        case 2:
          if (slice(plan_.load_sheets, index_, kItemsPerFrame, [&](const loading_sheet& s) {
                engine::SpriteFrameCache::instance()->addSpriteFramesWithFile(s.plist, s.image);
                ++progress_;
              }))
            return;
          break;
        case 3:
          if (slice(plan_.load_armatures, index_, kItemsPerFrame, [&](int id) {
                armatures()->loadArmature(id);
                ++progress_;
              }))
            return;
          break;
        default:
          next_step();
          return;
      }
      ++sub_;
      // The next sub-step walks a different list, so its cursor has to start again from 0.
      index_ = 0;
      return;
    case 9:
      if (handshakes() && d->arena_flag == 0) {
        // Waits here frame after frame until on_role_info has run; the watchdog bounds the wait.
        if (!roles_known_) return;
        d->set_game_state(kStateLoaded);
      }
      if (reserved_ > 0) progress_ += reserved_;
      next_step();
      return;
    case 10:
      if (is_battle_target()) {
        if (BattleLayer2* layer = battle_layer()) {
          progress_ += 2;
          // A result other than 0 keeps the step going, so a battle layer costs at least one frame
          // and 2 units even when it has nothing to create.
          if (layer->precreate_display(1) != 0) return;
        }
      }
      next_step();
      return;
    case 11:
      if (precreate_counter_ > 0) {
        // The decrement follows the call, so the slices see 40 first and 1 last.
        loading_precreate::run(precreate_counter_--);
        ++progress_;
        return;
      }
      next_step();
      return;
    case 14:
      progress_ = total_;
      if (target_ == kLoadBattle) d->set_game_state(kStateFinished);
      // A start or loaded state may have reached the document without passing through
      // on_game_state, so the stored state is consulted as well.
      if (d->group_state == kStateLoaded || d->group_state == kStateStart) ready_ = true;
      // Players the document already lists as ready need no further notice.
      for (unsigned uid : d->group_ready) wait_set_.erase(uid);
      next_step();
      return;
    case 15:
      // The other players get a limited number of frames to finish; after that the loading goes on
      // without them.
      if ((target_ == kLoadBattle || target_ == kLoadArena) && !wait_set_.empty() && wait_frames_ < kWaitFrameLimit) {
        ++wait_frames_;
        return;
      }
      next_step();
      return;
    case 16:
      singleton_t<CCSceneResoureSp>::instance()->keep(0);
      next_step();
      return;
    case 17:
      progress_ = total_;
      next_step();
      return;
    case kLastStep:
      // The step number stays here, so the hand-over is tried again on each frame until it goes
      // through.
      hand_over();
      return;
    default:  // 4, 5, 12, 13
      next_step();
      return;
  }
}

void LoadingLayer::hand_over() {
  if (config()->custom.debug0 > 0) engine::TextureCache::instance()->dumpCachedTextureInfo();
  if (is_battle_target()) {
    // Returning without a change leaves this screen up until the start state arrives or the
    // watchdog ends the loading.
    if (!ready_ || !battle_scene_) return;
    engine::Scene* battle = battle_scene_;
    // Cleared before the change of scene so that the destructor does not release the battle a
    // second time; the reference from set_context is dropped only once the director has taken the
    // scene.
    battle_scene_ = nullptr;
    replace_with(battle);
    battle->release();
  } else if (target_ == kLoadTown) {
    replace_with(CCValdrinaScene::scene());
  } else {
    replace_with(ServerLayer::scene());
  }
}

void LoadingLayer::replace_with(engine::Scene* scene) {
  // Set before the scene changes, so that no further update or watchdog tick starts a second
  // replacement.
  handed_over_ = true;
  KillTimer(kTimerWatchdog);
  engine::Director::instance()->replaceScene(scene);
}

void LoadingLayer::onExit() {
  Layer::onExit();
  // The large picture serves this screen alone, so its cache entry goes with it.
  if (!background_.empty()) engine::TextureCache::instance()->removeTextureForKey(background_);
}
