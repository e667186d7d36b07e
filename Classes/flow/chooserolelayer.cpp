/*
 * Lets a new player pick a role figure and a name, registers the role and goes on to the town.
 * init_role builds one slot for each role the configuration knows, and touches move selected_
 * between the slots. A start checks the name, asks for the connection and stores the choice in the
 * document's login record. The rest is driven by server messages: the connected state triggers the
 * registration, and a good player data answer replaces the scene. A refused connection lifts the
 * wait that the start put up.
 */
#include "Classes/flow/chooserolelayer.h"

#include <cstdio>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/CCstart_layerUILayer.h"
#include "Classes/flow/loadinglayer.h"
#include "Classes/protocol/internal_messages.h"
#include "Classes/protocol/messages_login.h"
#include "Classes/protocol/messages_player_info.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/displays/roleSimpleDisplay.h"
#include "Classes/ui/templates/CCUILayer.h"
#include "Classes/ui/templates/release_delegates.h"
#include "message_queue/package_header.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "platform/engine/touch.h"

namespace {

enum : unsigned { kRegisterAnswer = 0x2005, kPlayerInfo = 0x2007 };
constexpr unsigned kGameSlot = 1;
constexpr int kSoundStart = 503;
constexpr int kShadowKind = 3;
constexpr int kDefaultPlay = 1;
constexpr int kWeaponLook = 5, kGlowLook = 4;
// The wait the timer lifts (a wait of another screen's that may still stand).
constexpr int kStaleWait = 1000;
constexpr const char* kBackground = "bg/chooserole.jpg";
// The scene kinds of the loading scene.
constexpr int kTown = 1, kOpeningBattle = 5;

player_doc* doc() { return singleton_t<player_doc>::instance(); }

// Sets the same look on the two bones of a pair: "WQ-%d-%d" with id 10001 names WQ-10001-0 and
// WQ-10001-1.
void set_looks(ArmatureDisplay* display, const char* pattern, int id, int look) {
  char bone[32];
  for (int n : {0, 1}) {
    std::snprintf(bone, sizeof bone, pattern, id, n);
    display->set_bone_animation(bone, look);
  }
}

}  // namespace

engine::Scene* chooserolelayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (chooserolelayer* layer = create()) scene->addChild(layer);
  return scene;
}

chooserolelayer* chooserolelayer::create() { return engine::create_node<chooserolelayer>(); }

bool chooserolelayer::init() {
  if (!Layer::init()) return false;
  AddToMessageWnd();
  selected_ = 0;
  // The difference is cut to a whole number before it is halved: 101 points of extra width give
  // 50. A window narrower than the design gives a negative offset.
  x_offset_ = int(engine::Director::instance()->getWinSize().width - kDesignWidth) / 2;
  gap_ = 0;
  return true;
}

void chooserolelayer::onEnter() {
  Layer::onEnter();
  // A negative priority puts this layer ahead of touch handlers at the default 0.
  setTouchPriority(-1);
  setTouchMode(TouchMode::OneByOne);
  setTouchEnabled(true);
  const engine::Size win = engine::Director::instance()->getWinSize();
  panel_ = CCstart_layerUILayer::create();
  if (panel_) {
    panel_->setPosition((win.width - kDesignWidth) / 2, (win.height - kDesignHeight) / 2);
    addChild(panel_, 10);
  }
  if (engine::Texture2D* texture = engine::TextureCache::instance()->addImage(kBackground)) {
    engine::Sprite* background = engine::Sprite::createWithTexture(texture);
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
  }
  init_role();
  SetTimer(kTimerAttack, 2000);
}

void chooserolelayer::init_role() {
  const global_config_t* config = singleton_t<global_config_t>::instance();
  roles_ = 0;
  // The first pass only finds and counts the roles, because the gap needs the final count before a
  // figure can be placed.
  for (int i = 0; i < kSlots; ++i) {
    const int id = kFirstArmature + i;
    if (!config->get_armature_item(id)) continue;
    slots_[i].armature = id;
    slots_[i].kind = id - kKindOffset;
    ++roles_;
  }
  // Roles and gaps share the design width, with a gap at both ends: three roles leave four gaps.
  // Adding one also keeps the division valid when no role is found.
  gap_ = (kDesignWidth - roles_ * kSlotWidth) / (roles_ + 1);
  armature_display_factory* factory = singleton_t<armature_display_factory>::instance();
  for (int i = 0; i < kSlots; ++i) {
    role_slot& slot = slots_[i];
    if (!slot.armature) continue;
    slot.display = factory->createArmature(slot.armature);
    // A slot can have an armature id and still no display, so later loops test the display and not
    // the id.
    if (!slot.display) continue;
    if (auto* figure = dynamic_cast<baseDisplay*>(slot.display)) figure->add_shadow(kShadowKind);
    slot.display->setScale(1.0f);
    addChild(slot.display, 0);
    if (auto* role = dynamic_cast<roleSimpleDisplay*>(slot.display)) role->set_default_play(kDefaultPlay, 0);
    set_looks(slot.display, "WQ-%d-%d", slot.armature, kWeaponLook);
    set_looks(slot.display, "GX-%d-%d", slot.armature, kGlowLook);
    // The slot, not the count, gives the place: a missing role leaves its gap.
    slot.display->setPosition(float(gap_ + i * (kSlotWidth + gap_) + kSlotWidth / 2 + x_offset_), float(kRoleY));
  }
  highlight_ = engine::LayerColor::create(engine::Color4B{255, 255, 255, 51}, kSlotWidth, 320);
  // Hidden until a touch picks a different figure, although the first role counts as selected from
  // the start.
  highlight_->setVisible(false);
  highlight_->setPosition(float(gap_ + x_offset_), float(kMarkerBaseY));
  addChild(highlight_, 2);
  marker_ = factory->createArmature(kMarkerArmature);
  if (marker_) {
    addChild(marker_, 3);
    marker_->play("all");
    marker_->setPosition(float(x_offset_ + gap_ + kSlotWidth / 2), float(kMarkerY));
  }
  selected_ = kFirstArmature - kKindOffset;
}

// Selects the figure under the point and returns whether the selection changed. The figure already
// selected is passed over, so a finger resting or sliding on it doesn't restart the attack on each
// move.
bool chooserolelayer::select(const engine::Point& point) {
  for (role_slot& slot : slots_) {
    if (!slot.display || slot.kind == selected_) continue;
    const engine::Point at = slot.display->getPosition();
    if (point.x < at.x - kSlotWidth / 2 || point.x > at.x + kSlotWidth / 2) continue;
    // The box reaches from just above 20 points below the figure's position to kSlotHeight above
    // it.
    if (point.y <= at.y - 20 || point.y > at.y + kSlotHeight) continue;
    selected_ = slot.kind;
    // The highlight is placed by its left edge and the marker by its centre, hence the half slot
    // width here only.
    highlight_->setPosition(at.x - kSlotWidth / 2, float(kMarkerBaseY));
    highlight_->setVisible(true);
    if (marker_) {
      marker_->setPosition(at.x, float(kMarkerY));
      marker_->setVisible(true);
    }
    slot.display->play("atk1");
    // The attack has just been played, so the timer is asked for anew to space out the next one.
    SetTimer(kTimerAttack, 2000);
    return true;
  }
  return false;
}

// False, for empty ground or the figure already selected, leaves the touch unclaimed. After a
// claimed touch, sliding across the row goes on changing the selection.
bool chooserolelayer::ccTouchBegan(engine::Touch* touch) { return select(touch->getLocation()); }
void chooserolelayer::ccTouchMoved(engine::Touch* touch) { select(touch->getLocation()); }
void chooserolelayer::ccTouchEnded(engine::Touch* touch) { select(touch->getLocation()); }
void chooserolelayer::ccTouchCancelled(engine::Touch* touch) { select(touch->getLocation()); }

long chooserolelayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  switch (message) {
    case WM_COMMAND_MSG:
      // Breaking out, instead of returning, hands other commands to the base layer. The button
      // case below does the same.
      if (wparam != kCmdStart) break;
      startgame();
      return 1;
    case WM_TIMER_MSG:
      onTimer(wparam);
      return 1;
    case CCUILayer::kMsgButtonClick:
      if (wparam != kButtonStart) break;
      startgame();
      return 1;
    case WM_SERVER_MESSAGE:
      onNetResponse(*reinterpret_cast<const PHDR*>(wparam), reinterpret_cast<const void*>(lparam));
      return 1;
    default:
      break;
  }
  return Layer::OnWndMsg(message, wparam, lparam);
}

void chooserolelayer::onTimer(long id) {
  if (id != kTimerAttack) return;
  // Repeats the attack of the selected figure alone; the others keep their default play.
  for (role_slot& slot : slots_) {
    if (slot.display && slot.kind == selected_) slot.display->play("atk1");
  }
  CCNotificationLayer::instance()->cancel_wait_response(kStaleWait);
}

void chooserolelayer::startgame() {
  singleton_t<sound_manager_t>::instance()->play_effect(kSoundStart, false);
  const std::string name = panel_ ? panel_->name() : std::string();
  player_doc* d = doc();
  // The size counts bytes, not characters, so a name in multi-byte text reaches the limit sooner.
  // An empty name passes, also when there is no panel.
  if (name.size() > kNameLimit) {
    d->show_float_message(int(kTextNameTooLong));
    return;
  }
  // This only asks for the connection. The role is registered when the CONNECTED state reaches
  // onNetResponse.
  d->connect_master_server(0, 0, true);
  d->login.role_kind = selected_;
  copy_field(d->login.role_name, name.c_str());
  // Waits for the registration answer; a failed connection cancels this same id.
  CCNotificationLayer::instance()->wait_response(int(kRegisterAnswer), player_doc::kWaitDelay,
                                                 player_doc::kWaitTimeOut);
}

void chooserolelayer::onNetResponse(const PHDR& header, const void* body) {
  player_doc* d = doc();
  switch (header.id) {
    case MSGID_INTERNAL_NET_STATE: {
      const auto* state = static_cast<const CInternalNetState*>(body);
      // States of other connections must not trigger a registration.
      if (state->server_kind != kGameSlot) break;
      if (state->event == CInternalNetState::CONNECTED) d->register_role();
      // No registration answer comes over a refused connection.
      if (state->event == CInternalNetState::CONNECT_FAILED) {
        CCNotificationLayer::instance()->cancel_wait_response(int(kRegisterAnswer));
      }
      break;
    }
    case kRegisterAnswer: {
      const unsigned result = static_cast<const CRegisterResponse*>(body)->result;
      // The result itself serves as the text id of the message. Success needs nothing here, as the
      // player data answer moves the game on.
      if (result != 0) d->show_float_message(int(result));
      break;
    }
    case kPlayerInfo: {
      const unsigned result = static_cast<const CGetPlayerInfoResponse*>(body)->result;
      if (result != 0) {
        d->show_float_message(int(result));
        break;
      }
      // A second good answer must not replace the scene again while the first change is under way.
      if (leaving_) break;
      leaving_ = true;
      engine::Scene* scene = LoadingLayer::scene();
      if (auto* loading = dynamic_cast<LoadingLayer*>(scene->getChildByTag(LoadingLayer::kTag))) {
        // The opening battle is given as the scene being left and the town as the one to load.
        loading->set_context(kTown, kOpeningBattle);
      }
      engine::Director::instance()->replaceScene(scene);
      d->server_close_mode = 0;
      d->reconnect_flag = 0;
      break;
    }
    default:
      break;
  }
}

void chooserolelayer::onExit() {
  // Undoes the 0 that ServerLayer wrote before it sent the player this way.
  doc()->login.auto_login = 1;
  Layer::onExit();
  CCResoureDelegate::create(nullptr, kBackground);
}
