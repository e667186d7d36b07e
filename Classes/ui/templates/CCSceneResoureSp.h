#pragma once
// The sprite-frame registry every frame lookup of the toolkit goes through.
// Registered sheets cost only their parsed description until one of their
// frames is first asked for; then the whole sheet is loaded. Between scenes the
// loaded sheets are dropped again (their frames, and their textures when
// nothing else holds them); they stay registered and load on the next lookup.
// Process-wide through singleton_t<CCSceneResoureSp>; rendering thread only.
#include <vector>

#include "platform/engine/object.h"

namespace engine {
class Sprite;
class SpriteFrame;
}

class CCSceneResoureSp : public engine::Object {
 public:
  static constexpr int kNameSize = 64;

  // Registers a sheet unless the dictionary cache already holds its description,
  // which is parsed and cached now. Names longer than 63 characters are cut.
  void add(const char* plist, const char* texture);
  // The frame from the sprite-frame cache; on a miss the first registered sheet
  // that lists the name is loaded and the frame looked up again. Null when no
  // sheet has it.
  engine::SpriteFrame* spriteFrameByName(const char* name);
  // Unloads every registered sheet whose texture is loaded: its frames, and its
  // texture when nothing else holds it.
  void clean();
  void keep(int) { clean(); }
  std::size_t sheet_count() const { return sheets_.size(); }

 private:
  struct sheet {
    char texture[kNameSize];
    char plist[kNameSize];
  };
  std::vector<sheet> sheets_;
};

// A frame through the registry.
engine::SpriteFrame* ui_sprite_frame(const char* name);
// The sprite shows the registry's frame of that name; nothing for a null
// sprite or a name no sheet has (the sprite keeps its picture).
void show_ui_frame(engine::Sprite* sprite, const char* name);
