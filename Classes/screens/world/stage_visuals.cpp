/*
 * Dresses stage buttons from a stage record and loads the sheets of a section's scene. A button
 * gets its icon and kind frame first; an open stage with a boss then gets a portrait placed from
 * the icon's position, the untrimmed frame sizes and the configured head offset. Stars are read
 * separately from the player document.
 */
#include "Classes/screens/world/stage_visuals.h"

#include <cstdio>
#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "message_queue/singleton.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/sprite_frame_cache.h"

namespace stage_visuals {

namespace {

constexpr char kLockedIcon[] = "ui02_lock.png";

global_config_t& config() { return *singleton_t<global_config_t>::instance(); }

// The frame's untrimmed size; none for a frame the registry lacks.
engine::Size untrimmed(const char* name) {
  // A missing frame counts as an empty size, so the placement still works but shifts by half of
  // the other frame's size.
  const engine::SpriteFrame* frame = ui_sprite_frame(name);
  return frame ? frame->getOriginalSize() : engine::Size();
}

void place_portrait(engine::Sprite* portrait, const engine::Sprite* icon, int boss) {
  char name[48];
  std::snprintf(name, sizeof name, "ui02_rb%d_r.png", boss);
  show_ui_frame(portrait, name);
  portrait->setFlipX(true);
  const auto& heads = config().scene.small_head;
  const auto head = heads.find(boss);
  // A boss without a small_head entry gets no offset.
  const scene_point offset = head != heads.end() ? head->second : scene_point{0, 0};
  const engine::Point at = icon ? icon->getPosition() : engine::Point();
  portrait->setPosition(boss_portrait_place(at, untrimmed(name), untrimmed(kPortraitBase), offset));
  portrait->setVisible(true);
}

}  // namespace

void stage_button_look(const button_parts& parts, const map_item& stage, int kind, bool open) {
  char icon[32];
  std::snprintf(icon, sizeof icon, "ui02_m%d.png", stage.bg);
  show_ui_frame(parts.icon, open ? icon : kLockedIcon);
  const int frame = kFrameSprite + kind;
  // Kind 2 gives sprite 50. A kind that falls outside the common sprites leaves the button's
  // present frame as it was.
  if (frame >= 0 && frame < CCUITemplate::kCommonSprites) {
    show_ui_frame(parts.frame, CCUITemplate::shareTemplate()->common_sprite[frame]);
  }
  if (!parts.portrait) return;
  if (open && stage.bigboss) {
    place_portrait(parts.portrait, parts.icon, stage.bigboss);
  } else {
    // Hidden explicitly, because a reused button may still show the portrait of an earlier stage.
    parts.portrait->setVisible(false);
  }
}

int stage_stars(int map) {
  // Looked up with find, so asking about an unscored map adds no record. The -1 keeps "no record"
  // apart from a record with 0 stars.
  const auto& scores = singleton_t<player_doc>::instance()->data.map_scores;
  const auto it = scores.find(unsigned(map));
  return it == scores.end() ? -1 : int(it->second.word3);
}

engine::Point boss_portrait_place(const engine::Point& icon, const engine::Size& portrait, const engine::Size& base,
                                  const scene_point& head) {
  const float w = (portrait.width - base.width) / 2;
  const float h = (portrait.height - base.height) / 2;
  // Icon (200, 300), portrait 120x100, base 100x80 and head (4, 6) give w = 10, h = 10, b = 3 - 5
  // = -2, so the place is (186, 302). With a portrait 60 high, h = -10 and b = -7, which gives y =
  // 307.
  const float b = h > 0 ? head.y / 2 - h / 2 : head.y / 2 + h;
  return engine::Point(icon.x - (w + head.x), icon.y - b);
}

int load_scene_sheets(int section) {
  if (section < 0 || section >= scene_record_capacity) return -1;
  const scene_resource& scenes = config().scene;
  const scene_resource_item& item = scenes.items[section];
  for (const std::string* name : {&item.bnh0, &item.bnh1, &item.bsh0, &item.bsh1}) {
    if (name->empty()) continue;
    engine::SpriteFrameCache::instance()->addSpriteFramesWithFile(*name + ".plist",
                                                                  *name + "." + scenes.bsh_ext);
  }
  return item.scene;
}

}  // namespace stage_visuals
