#pragma once
// The town scene's layer. It stacks a horizontally scrolling parallax map built
// from the current town's battle map and background record (tiled-map layers
// with animated decorations), the town's row of non-player characters and the
// walking layer on that map, and the town HUD on top. The first town layer of
// the process starts the script engine.
#include "Classes/flow/GamePlayerLayer.h"
#include "platform/engine/layer.h"
#include "platform/engine/parallax_node.h"
#include "platform/engine/scene.h"

namespace engine {
class TMXTiledMap;
}
class gameuilayer2;
struct battle_map;

class CCValdrinaScene : public engine::Layer {
 public:
  enum { kTag = 1 };
  // The walkable width until a full-speed map layer gives it.
  static constexpr float kDefaultMapWidth = 4000.0f;
  // The town the scene falls back to when the current one is unknown.
  static constexpr int kFallbackTown = 10001, kFallbackBattleMap = 10101;

  // A new scene holding one new town layer (z 0, tag 1), autoreleased; asks
  // for the players in view when their refresh time has passed, and for the
  // friend list until it has arrived once.
  static engine::Scene* scene();
  static CCValdrinaScene* create();
  // The node as the town layer when it is one, else null (null stays null).
  static CCValdrinaScene* to(engine::Node* node);

  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchMoved(engine::Touch* touch) override;
  void ccTouchEnded(engine::Touch* touch) override;
  void ccTouchCancelled(engine::Touch* touch) override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  const char* typeName() const override { return "CCValdrinaScene"; }

  // The walking layer; null until the scene has built it.
  GamePlayerLayer* game_player_layer() const { return player_layer_; }
  engine::ParallaxNode* getScrollLayer() const { return scroll_; }
  gameuilayer2* hud() const { return hud_; }
  float map_width() const { return map_width_; }

 private:
  // Installs the script engine and runs the start-up script, once a process.
  static void start_scripts();
  void build_map();
  // The town's battle map, falling back to the default town; null when neither exists.
  static const battle_map* town_map();
  void add_decorations(engine::TMXTiledMap* map);
  void add_walking_layer();
  void add_npc_row(const battle_map& map);

  engine::ParallaxNode* scroll_ = nullptr;
  GamePlayerLayer* player_layer_ = nullptr;
  gameuilayer2* hud_ = nullptr;
  float map_width_ = kDefaultMapWidth;
  bool town_found_ = false;  // the town's battle map (or the fallback's) exists
};
