/*
 * Moves sprites between the idle list and the used map, each with its serial number. A sprite sits
 * in just one of the two, so the destructor releases it once.
 */
#include "Classes/ui/grid/grid_cache_sprite_manager.h"

#include "platform/engine/sprite.h"

grid_cache_sprite_manager::~grid_cache_sprite_manager() {
  for (auto& [serial, sprite] : idle_) sprite->release();
  for (auto& [sprite, serial] : used_) sprite->release();
}

std::pair<unsigned short, engine::Sprite*> grid_cache_sprite_manager::get_sprite() {
  std::pair<unsigned short, engine::Sprite*> out;
  if (!idle_.empty()) {
    out = idle_.back();
    idle_.pop_back();
  } else {
    engine::Sprite* sprite = engine::Sprite::create();
    // This reference is the pool's own and outlasts removal from the cell layer.
    sprite->retain();
    out = {next_++, sprite};
  }
  used_[out.second] = out.first;
  return out;
}

void grid_cache_sprite_manager::restore_sprite(engine::Sprite* sprite) {
  auto it = used_.find(sprite);
  if (it == used_.end()) return;
  idle_.emplace_back(it->second, sprite);
  used_.erase(it);
}
