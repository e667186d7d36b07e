#pragma once
// What a stage looks like on the screens that list stages (the stage map, the
// world map, the tower): the button's icon, its frame by stage kind and the
// boss portrait beside the icon, the stars it scored; and the sprite sheets
// of a section's scene.
#include "Classes/data/config_stage_records.h"
#include "platform/engine/geometry.h"

namespace engine {
class Sprite;
}

namespace stage_visuals {

// The button's three pictures; a null one is left alone.
struct button_parts {
  engine::Sprite* icon = nullptr;
  engine::Sprite* portrait = nullptr;
  engine::Sprite* frame = nullptr;
};

// The frame that portraits are measured against.
constexpr char kPortraitBase[] = "ui07_button1.png";
// The frame of stage kind k is common sprite 48 + k.
constexpr int kFrameSprite = 48;

// An open stage: icon "ui02_m%d.png" of its bg, the frame of the kind, and,
// when it has a boss, the portrait "ui02_rb%d_r.png" of the boss mirrored and
// placed by boss_portrait_place (hidden without a boss). A locked stage: icon
// "ui02_lock.png", the frame of the kind, no portrait.
void stage_button_look(const button_parts& parts, const map_item& stage, int kind, bool open);

// The stars of the stage's score record in the player document, -1 without one.
int stage_stars(int map);

// Where the boss portrait stands: (icon.x - (w + hx), icon.y - B), w and h half
// the differences of the untrimmed sizes of the portrait and of the base
// frame, (hx, hy) the boss's small_head offset, B = hy/2 - h/2 when h > 0,
// else hy/2 + h.
engine::Point boss_portrait_place(const engine::Point& icon, const engine::Size& portrait,
                                  const engine::Size& base, const scene_point& head);

// Adds the sheets of the scene_resource item of a section index: for each of
// bnh0, bnh1, bsh0, bsh1 that is set, "<name>.plist" on the texture
// "<name>.<bsh_ext>". The item's scene id, or -1 for an index past the items
// (nothing loaded).
int load_scene_sheets(int section);

}  // namespace stage_visuals
