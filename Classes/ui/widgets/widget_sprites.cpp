#include "Classes/ui/widgets/widget_sprites.h"

#include "platform/engine/sprite.h"

engine::Node* make_frame_sprite(const std::string& name, bool) {
  return engine::Sprite::createWithSpriteFrameName(name);
}
