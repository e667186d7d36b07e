/*
 * Builds the town layer and then hands frame time and touches on to its walking layer. scene()
 * wraps a new layer and requests player data that is due; init() starts the scripts the first
 * time, and onEnter() builds the map, the HUD and the character row in that order. The order
 * matters because build_map() creates the walking layer that the HUD and the row are then tied to.
 * The player document holds the state that outlives one scene: the current town and the started
 * flag.
 */
#include "Classes/flow/CCValdrinaScene.h"

#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/runtime/lua_bindings.h"
#include "Classes/flow/gameuilayer.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/lua_engine.h"
#include "platform/engine/parallax_node.h"
#include "platform/engine/touch.h"

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }

constexpr const char* kScriptDir = "luaScript";
constexpr const char* kStartScript = "luaScript/controller.lua";
constexpr int kHudZ = 100;

}  // namespace

engine::Scene* CCValdrinaScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (CCValdrinaScene* layer = create()) scene->addChild(layer, 0, kTag);
  player_doc* d = doc();
  if (d->next_in_view_refresh < get_cache_time().tv_sec) d->get_online_player(0);
  if (!(d->friend_flags & player_doc::kFriendListLoaded)) d->get_friend();
  return scene;
}

CCValdrinaScene* CCValdrinaScene::create() { return engine::create_node<CCValdrinaScene>(); }

CCValdrinaScene* CCValdrinaScene::to(engine::Node* node) { return dynamic_cast<CCValdrinaScene*>(node); }

bool CCValdrinaScene::init() {
  if (!engine::Layer::init()) return false;
  start_scripts();
  return true;
}

void CCValdrinaScene::start_scripts() {
  player_doc* d = doc();
  // This flag shares the friend_flags word with the friend-list flag, so it must be set and tested
  // as a single bit.
  if (d->friend_flags & player_doc::kScriptsStarted) return;
  engine::LuaEngine* lua = engine::LuaEngine::defaultEngine();
  engine::ScriptEngineManager::instance()->setScriptEngine(lua);
  tolua__open(lua->getLuaState());
  // Set before the script runs, so a script that is not found is logged once and not tried again
  // by the next town layer.
  d->friend_flags |= player_doc::kScriptsStarted;
  // The scripts require their modules as "luaScript.<name>": the directory that
  // holds "luaScript" (in the update tree when the script was updated) is the root.
  const std::string full = engine::FileUtils::instance()->fullPathForFilename(kStartScript);
  // With "/data/luaScript/controller.lua" the match starts at the slash after "data", and the
  // search path becomes "/data/". The last match is taken, so a parent directory that is also
  // named luaScript does no harm.
  const std::size_t cut = full.rfind(std::string("/") + kScriptDir + "/");
  if (cut == std::string::npos) {
    LOG_ERROR("start script %s not found", kStartScript);
  } else {
    lua->addSearchPath(full.substr(0, cut + 1));
    lua->executeScriptFile(full);
  }
  // Runs even when the start script was not found.
  d->on_lua_init();
}

void CCValdrinaScene::onEnter() {
  engine::Layer::onEnter();
  scroll_ = engine::ParallaxNode::create();
  addChild(scroll_, 0);
  // Needs scroll_ in place, and leaves player_layer_ set even when the town has no map.
  build_map();
  hud_ = gameuilayer2::create();
  if (hud_) {
    // The HUD and the walking layer get each other's window handle, so both must exist by now.
    player_layer_->set_uilayer_handle(hud_->GetHandle());
    hud_->set_gameplayerlayer_handle(player_layer_->GetHandle());
    addChild(hud_, kHudZ);
  }
  setTouchPriority(0);
  setTouchMode(TouchMode::OneByOne);
  setTouchEnabled(true);
  if (town_found_) {
    // town_map() may have replaced current_town with the fallback town, so this lookup finds the
    // map that was built.
    if (const battle_map* map = singleton_t<global_config_t>::instance()->get_battle_map(unsigned(doc()->current_town))) {
      add_npc_row(*map);
    }
  }
  scheduleUpdate();
  if (hud_) hud_->open_recovery_ui();
}

void CCValdrinaScene::update(float dt) {
  if (player_layer_) player_layer_->update(dt);
}

bool CCValdrinaScene::ccTouchBegan(engine::Touch* touch) {
  // A modal dialog over the HUD disables its input: the town under it takes no touch either.
  if (!hud_ || hud_->HasStyle(WS_INPUT_DISABLED) || !player_layer_) return false;
  // The result decides whether this layer claims the touch and gets its later moves and end.
  return player_layer_->touchbegin(touch->getLocation());
}

void CCValdrinaScene::ccTouchMoved(engine::Touch* touch) {
  if (player_layer_) player_layer_->touchmove(touch->getLocation());
}

void CCValdrinaScene::ccTouchEnded(engine::Touch* touch) {
  if (player_layer_) player_layer_->touchend(touch->getLocation());
}

void CCValdrinaScene::ccTouchCancelled(engine::Touch* touch) { ccTouchEnded(touch); }

long CCValdrinaScene::OnWndMsg(unsigned, long, long) { return 0; }
