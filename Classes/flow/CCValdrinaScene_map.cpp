// The town's map: the tiled-map layers of the background record on the scroll
// layer (the full-speed layer gives the walkable width), their animated
// decorations, the walking layer and the row of non-player characters.
#include <cstdlib>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/CCValdrinaScene.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/displays/baseDisplay.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/parallax_node.h"
#include "platform/engine/tmx_tiled_map.h"

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }
global_config_t* config() { return singleton_t<global_config_t>::instance(); }

// A layer scrolling at this ratio or more moves with the walking layer.
constexpr double kFullSpeed = 0.999;
constexpr int kDecorationZ = 100;
// The character row lies one step below the walking layer, so walking figures are drawn in front
// of it.
constexpr int kNpcRowZ = 5, kWalkingZ = 6;
constexpr float kNpcScale = 0.86f;
// Reaches from -95 to 95 across, so it is centred on the character's x, and upwards from 0 to 210.
const engine::Rect kNpcTouch(-95, 0, 190, 210);

// The pointer refers to the string inside the object and must not be kept longer than the map that
// owns it.
const std::string* property(const engine::TMXTiledMap::Object& object, const char* name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &it->second;
}

// The fallback serves only a missing property. Text that is not a number reads as 0, as strtof
// gives it.
float float_property(const engine::TMXTiledMap::Object& object, const char* name, float fallback) {
  const std::string* text = property(object, name);
  return text ? std::strtof(text->c_str(), nullptr) : fallback;
}

}  // namespace

const battle_map* CCValdrinaScene::town_map() {
  player_doc* d = doc();
  if (const battle_map* map = config()->get_battle_map(unsigned(d->current_town))) return map;
  LOG_ERROR("init scene map faild. use default scene map.");
  // The fallback is written into the player document, not just used here, so later readers of
  // current_town, such as onEnter(), agree with the map on screen.
  d->current_section = 0;
  d->current_town = kFallbackTown;
  d->next_map = kFallbackBattleMap;
  if (const battle_map* map = config()->get_battle_map(unsigned(kFallbackTown))) return map;
  LOG_ERROR("init scene map faild");
  return nullptr;
}

void CCValdrinaScene::build_map() {
  // Reset first, so the default holds when no layer scrolls at full speed.
  map_width_ = kDefaultMapWidth;
  const battle_map* map = town_map();
  // Depends on the battle map alone: a town without a background record still gets its character
  // row.
  town_found_ = map != nullptr;
  const bginfo* background = map ? config()->get_bginfo_config(unsigned(map->bg_id)) : nullptr;
  if (map && !background) LOG_ERROR("town map %d: no background %d", map->id, map->bg_id);
  if (background) {
    for (const bginfo_layer& item : background->layers) {
      engine::TMXTiledMap* tiled = engine::TMXTiledMap::create(item.fn);
      if (!tiled) continue;  // the map logged why
      tiled->setPosition(engine::Point(0, 0));
      // The record's ratio applies to horizontal scrolling only; vertically each map layer moves
      // in full.
      scroll_->addChild(tiled, item.z, engine::Point(item.r, 1.0f), engine::Point(0, 0));
      if (double(item.r) >= kFullSpeed) {
        // Tiles across times tile width: 125 tiles of 32 give 4000. With several full-speed layers
        // the last one in the record sets the width.
        map_width_ = tiled->getMapSize().width * tiled->getTileSize().width;
      }
      add_decorations(tiled);
    }
  } else {
    // The HUD and the per-frame update need the walking layer: the town stays
    // walkable on an empty map of the default width.
    LOG_ERROR("town without a map: an empty walking layer of width %.0f", double(map_width_));
  }
  // Comes after the loop because the walking layer is given the final width.
  add_walking_layer();
}

void CCValdrinaScene::add_decorations(engine::TMXTiledMap* map) {
  const engine::TMXTiledMap::ObjectGroup* group = map->objectGroupNamed("tx");
  if (!group) return;
  for (const engine::TMXTiledMap::Object& object : group->objects) {
    const std::string* ani = property(object, "ani");
    // Only objects with an "ani" property are decorations; the others in the group are passed
    // over.
    if (!ani) continue;
    const std::string* z = property(object, "z");
    ArmatureDisplay* display = singleton_t<armature_display_factory>::instance()->createArmature(std::atoi(ani->c_str()));
    if (!display) continue;
    // Added to the tiled map and not to the scroll layer, so a decoration moves at the speed of
    // its own map layer.
    map->addChild(display, z ? std::atoi(z->c_str()) : kDecorationZ);
    display->setPosition(engine::Point(float_property(object, "x", 0), float_property(object, "y", 0)));
    display->playByIndex(0);
  }
}

void CCValdrinaScene::add_walking_layer() {
  player_layer_ = GamePlayerLayer::create();
  player_layer_->setScrollLayer(scroll_);
  player_layer_->setMapWidth(map_width_);
  // The ratio of 1 matches the full-speed map layers, so positions on the walking layer stay
  // aligned with the ground.
  scroll_->addChild(player_layer_, kWalkingZ, engine::Point(1, 1), engine::Point(0, 0));
}

void CCValdrinaScene::add_npc_row(const battle_map& map) {
  engine::Layer* row = engine::Layer::create();
  for (const npc_item& entry : map.npcs) {
    // Null both when no display is created and when it is not a baseDisplay.
    auto* display = dynamic_cast<baseDisplay*>(singleton_t<armature_display_factory>::instance()->createArmature(entry.npc_id));
    if (display) {
      display->setVisible(true);
      row->addChild(display);
      display->set_name(config()->get_string(unsigned(entry.npc_id)));
      display->play("idle");
      display->setScale(kNpcScale);
      // The y is 0 because the whole row is placed at kNpcRowY below. An entry at x 300 thus
      // appears at (300, kNpcRowY), the position stored in npc.pos.
      display->setPosition(engine::Point(float(entry.x), 0));
      display->set_dir(1);
    } else {
      LOG_ERROR("town NPC %d has no display", entry.npc_id);
    }
    npc_pos_info npc;
    npc.id = entry.npc_id;
    npc.map_id = map.id;
    npc.say_id = entry.say_id;
    npc.pos = engine::Point(float(entry.x), GamePlayerLayer::kNpcRowY);
    npc.rect = kNpcTouch;
    // May be null: a character without a display is still registered with the walking layer, so
    // users of the record must check it.
    npc.display = display;
    player_layer_->add_npc(npc);
  }
  scroll_->addChild(row, kNpcRowZ, engine::Point(1, 1), engine::Point(0, GamePlayerLayer::kNpcRowY));
}
