/*
 * Builds a button's normal, pressed and disabled looks from one background name and puts the same
 * text picture on each. Frames for the pressed and disabled looks are searched for under names
 * derived from the background's; a look without its own frame reuses the background, enlarged or
 * greyed. The text can later be swapped on one look at a time through the same helper that init
 * uses.
 */
#include "Classes/ui/widgets/CCMyMenuItemSprite.h"

#include "Classes/runtime/Utils.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "platform/engine/sprite.h"

using engine::Point;
using engine::Sprite;
using engine::SpriteFrame;

namespace {

constexpr float kPressedGrowth = 1.1f;
const engine::Color3B kGrey(100, 100, 100);

// The frame named like the background with a suffix, when there is one.
SpriteFrame* variant(const char* background, void (*name_of)(char*, const char*)) {
  char name[Utils::kNameSize];
  name_of(name, background);
  return name[0] ? ui_sprite_frame(name) : nullptr;
}

}  // namespace

CCMyMenuItemSprite* CCMyMenuItemSprite::create(const char* text_frame, const char* background_frame,
                                               const Point& offset) {
  auto* item = new CCMyMenuItemSprite();
  if (!item->init(text_frame, background_frame, offset)) {
    delete item;
    return nullptr;
  }
  // The item joins the autorelease pool only after init succeeds, which is why the failure path
  // can delete it directly.
  item->autorelease();
  return item;
}

bool CCMyMenuItemSprite::init(const char* text_frame, const char* background_frame, const Point& offset) {
  SpriteFrame* frame = background_frame ? ui_sprite_frame(background_frame) : nullptr;
  if (!frame) return false;
  background_ = std::string(background_frame).substr(0, kNameCapacity);
  offset_ = offset;
  SpriteFrame* pressed_frame = variant(background_frame, &Utils::get_presspng_name);
  SpriteFrame* disabled_frame = variant(background_frame, &Utils::get_disablepng_name);
  Sprite* normal = Sprite::createWithSpriteFrame(frame);
  Sprite* pressed = Sprite::createWithSpriteFrame(pressed_frame ? pressed_frame : frame);
  // The text is a child of this sprite and grows with it: a background 100 wide shows at 110.
  if (!pressed_frame) pressed->setScale(kPressedGrowth);
  Sprite* disabled = Sprite::createWithSpriteFrame(disabled_frame ? disabled_frame : frame);
  if (!disabled_frame) disabled->setColor(kGrey);
  if (!MenuItemSprite::init(normal, pressed, disabled, nullptr)) return false;
  replace_text(normal, text_frame, false);
  replace_text(pressed, text_frame, true);
  replace_text(disabled, text_frame, false);
  return true;
}

void CCMyMenuItemSprite::replace_text(engine::Node* look, const char* text_frame, bool shifted) {
  SpriteFrame* frame = look && text_frame ? ui_sprite_frame(text_frame) : nullptr;
  // Leaving before the old text is removed means an unknown frame name keeps the text already
  // there.
  if (!frame) return;
  look->removeChildByTag(kTextTag, true);
  Sprite* text = Sprite::createWithSpriteFrame(frame);
  const engine::Size& s = look->getContentSize();
  // On a 120 x 40 look with offset (0, -3) the text sits at (60, 20), or at (60, 17) when shifted.
  text->setPosition(Point(s.width / 2, s.height / 2) + (shifted ? offset_ : Point()));
  look->addChild(text, 0, kTextTag);
}
