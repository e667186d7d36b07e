/*
 * Looks up a frame by name and wraps it in a plain or nine-slice sprite.
 */
#include "Classes/ui/widgets/widget_sprites.h"

#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"

engine::Node* make_frame_sprite(const std::string& name, bool nine_slice) {
  engine::SpriteFrame* frame = ui_sprite_frame(name.c_str());
  if (!frame) return nullptr;
  if (!nine_slice) return engine::Sprite::createWithSpriteFrame(frame);
  engine::Scale9Sprite* sprite = engine::Scale9Sprite::createWithSpriteFrame(frame);
  // Set explicitly so that both kinds sit centred on their position and can be swapped without
  // moving.
  sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
  return sprite;
}
