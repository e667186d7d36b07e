/*
 * Assembles the battle scene and drives its frames. init chooses the simulation's mode from the
 * player document and creates the stage layer early, so that displays can be pre-built before the
 * scene runs. onEnter then sets the map, adds background, HUD and stage, links the last two to
 * each other and schedules the updates. HUD and stage both hold a pointer to the one simulation
 * stored by value in this layer, while window messages fill it with roles or end the battle.
 */
#include "Classes/battle/BattleLayer2.h"

#include <cstdlib>

#include "Classes/battle/BattlePlayerLayer2.h"
#include "Classes/battle/BattleUILayer2.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/loadinglayer.h"
#include "Classes/protocol/messages_group.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "message_queue/package_header.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/director.h"
#include "platform/engine/parallax_node.h"
#include "platform/engine/tmx_tiled_map.h"

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }

struct mode_of_type {
  int type, mode;
};
// Battle types of the document and the simulation's modes; any other type
// plays as a dungeon.
constexpr mode_of_type kModes[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {10, 10}};

// Type 4 shares mode 0 with type 0, and init tells the two apart through endless_battle. A type
// outside the table, such as 7, also gives 0.
int mode_for(int battle_type) {
  for (const mode_of_type& m : kModes) {
    if (m.type == battle_type) return m.mode;
  }
  return 0;
}

// Map properties are text. The fallback covers a missing key only: a value that does not start
// with a number becomes 0 through atof, whatever absent says.
float number_of(const engine::TMXTiledMap::Object& object, const char* key, float absent) {
  auto it = object.find(key);
  return it == object.end() ? absent : float(std::atof(it->second.c_str()));
}

}  // namespace

engine::Scene* BattleLayer2::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (BattleLayer2* layer = create()) scene->addChild(layer, 0, kTag);
  return scene;
}

BattleLayer2* BattleLayer2::create() { return engine::create_node<BattleLayer2>(); }

// Balances the retain in createPlayerLayer, which also holds when onEnter never ran and the stage
// never got a parent.
BattleLayer2::~BattleLayer2() {
  if (stage_) stage_->release();
}

bool BattleLayer2::init() {
  // The layer's own base init is not run: the battle layer sizes nothing.
  AddToMessageWnd();
  player_doc* d = doc();
  const int mode = mode_for(d->battle_type);
  d->endless_battle = d->battle_type == 4 ? 1 : 0;
  bm_.set_mode(mode);
  // Mode 3 starts without an own role. Battle type 10 takes the document's hero, the others the
  // placeholder until a line-up arrives.
  if (mode != 3) bm_.init_debug_me(d->battle_type == 10 ? d->hero_config_id : kPlaceholderRole);
  // The line-ups add base_x to each x they compute, so in mode 1 the own player stands at 30 + 200
  // = 230.
  if (mode == 1) bm_.base_x = 30;
  if (mode == 3) bm_.no_waves = true;
  createPlayerLayer();
  return true;
}

void BattleLayer2::createPlayerLayer() {
  stage_ = BattlePlayerLayer2::create();
  if (!stage_) return;
  stage_->set_battle_man(&bm_);
  // The stage has no parent until installPlayerLayer, so this reference keeps it alive while the
  // loading scene pre-builds displays.
  stage_->retain();
}

void BattleLayer2::onEnter() {
  engine::Layer::onEnter();
  engine::Node* holder = engine::Node::create();
  addChild(holder);
  scroll_ = engine::ParallaxNode::create();
  holder->addChild(scroll_, 0);
  player_doc* d = doc();
  // The map must be set before initBg, which reads its background id from bm_.map.
  bm_.setmap(d->next_map);
  town_scene_id_ = d->get_scene_id(d->next_map);
  // A cleared stage tells no story again.
  if (d->data.map_scores.count(unsigned(d->next_map))) bm_.group_word |= GROUP_NO_STORY;
  // Only the background depends on a successful start; HUD, stage and updates are set up either
  // way.
  if (bm_.start() == 0) initBg();
  initUILayer();
  // Needs scroll_ from above, and relationUI must come after it because it passes on the pointers
  // that exist by then.
  installPlayerLayer();
  relationUI();
  scheduleUpdate();
}

void BattleLayer2::initBg() {
  const bginfo* bg = singleton_t<global_config_t>::instance()->get_bginfo_config(unsigned(bm_.map.bg_id));
  if (!bg) {
    LOG_WARN("battle map %d: no background %d", bm_.map.id, bm_.map.bg_id);
    return;
  }
  for (const bginfo_layer& layer : bg->layers) {
    engine::TMXTiledMap* map = engine::TMXTiledMap::create(layer.fn);
    if (!map) {
      LOG_WARN("battle background %s not loaded", layer.fn.c_str());
      continue;
    }
    map->setPosition(0, 0);
    // The ratio scales horizontal scrolling: with r = 0.5 a camera move of 100 shifts this layer
    // by 50. Vertically the layers follow fully.
    scroll_->addChild(map, layer.z, engine::Point(layer.r, 1), engine::Point(0, 0));
    // The layer that scrolls one to one with the camera is the main map; with several such layers
    // the last one wins.
    if (layer.r == 1.0f) main_map_ = map;
    // Objects of the group "tx" that carry an "ani" id become looping or single effects of the
    // map. As children of the map they scroll at its rate, and objects without the id are skipped.
    const engine::TMXTiledMap::ObjectGroup* effects = map->objectGroupNamed("tx");
    if (!effects) continue;
    for (const engine::TMXTiledMap::Object& object : effects->objects) {
      auto ani = object.find("ani");
      if (ani == object.end()) continue;
      ArmatureDisplay* display =
          singleton_t<armature_display_factory>::instance()->createArmature(std::atoi(ani->second.c_str()));
      if (!display) continue;
      auto z = object.find("z");
      map->addChild(display, z == object.end() ? 100 : std::atoi(z->second.c_str()));
      display->setPosition(number_of(object, "x", 0), number_of(object, "y", 0));
      display->playByIndex(0);
    }
  }
}

void BattleLayer2::initUILayer() {
  hud_ = BattleUILayer2::create();
  if (!hud_) return;
  hud_->set_battle_man(&bm_);
  addChild(hud_, 2);
}

void BattleLayer2::installPlayerLayer() {
  if (!stage_) createPlayerLayer();
  if (!stage_) return;
  stage_->setScrollLayer(scroll_);
  engine::Node* holder = engine::Node::create();
  // Ratio 0 cancels the parent's scrolling, because the stage subtracts the camera from each
  // display itself; any other ratio would apply the camera twice. The z of 8 orders the fighters
  // among the background layers, so a layer with a higher z covers them.
  scroll_->addChild(holder, 8, engine::Point(0, 0), engine::Point(0, 0));
  holder->addChild(stage_);
}

void BattleLayer2::relationUI() {
  if (hud_) hud_->setBattlePlayerLayer(stage_);
  if (stage_) stage_->setBattleUILayer(hud_);
}

void BattleLayer2::onExit() {
  release_scene_ui_resource();
  engine::Layer::onExit();
}

long BattleLayer2::OnWndMsg(unsigned message, long wparam, long lparam) {
  switch (message) {
    case kMsgServer: {
      // For server messages wparam carries the package header and lparam the body, so both must be
      // valid pointers during the call. The body is cast only after the header's id has matched.
      const auto* header = reinterpret_cast<const PHDR*>(wparam);
      if (header && header->id == kRoleInfoNotify) {
        on_role_info_notify(reinterpret_cast<const CGameNotifyRoleInfo*>(lparam));
      }
      return 0;
    }
    case kMsgPkAuto:
      on_pk_auto(reinterpret_cast<const CGameNotifyRoleInfo*>(lparam));
      return 1;
    case kMsgLeave:
      on_back_to_main(int(wparam));
      return 1;
    default:
      return 0;
  }
}

// The HUD runs before the simulation and therefore works on the state left by the previous frame.
void BattleLayer2::update(float dt) {
  // The stage layer consumes the event the simulation raised in this frame.
  if (hud_) hud_->update(dt);
  bm_.update(dt);
  if (stage_) stage_->update(dt);
}

int BattleLayer2::get_display_type() const { return stage_ ? stage_->get_display_type() : 0; }
int BattleLayer2::calc_precreate_display_amount() { return stage_ ? stage_->calc_precreate_display_amount() : 0; }
// The argument is ignored, since the stage itself chooses which display to build next.
int BattleLayer2::precreate_display(int) { return stage_ ? stage_->precreate_display_one() : 0; }

void BattleLayer2::add_ext_precreate_display(int role_cfg) {
  if (stage_) stage_->add_ext_precreate_display(role_cfg);
}

void BattleLayer2::on_back_to_main(int flag) {
  doc()->leave_group(1);
  engine::Scene* loading = LoadingLayer::scene();
  if (auto* layer = dynamic_cast<LoadingLayer*>(loading->getChildByTag(LoadingLayer::kTag))) {
    // The first value is inverted: flag 0 in mode 2 gives (1, 2), and a nonzero flag in mode 1
    // gives (0, 3). Without a loading layer the scene is still replaced, only without a context.
    layer->set_context(flag ? 0 : 1, bm_.mode == 1 ? 3 : 2);
  }
  engine::Director::instance()->replaceScene(loading);
}
