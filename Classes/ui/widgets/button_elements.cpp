/*
 * Builds buttons and item icons from template records and adds them to the container of the build
 * context. The button builders differ in the class they create and then share place_button for
 * command, position, visibility and parent. The icon does its own placing, since its ref1 holds
 * display bits rather than the hidden flag. In both cases the command is the element's id, while
 * the tag only labels the child node.
 */
#include "Classes/ui/widgets/button_elements.h"

#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCButtonSprite.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"

namespace {

using engine::Node;

Node* place_button(const ui_build_context& ctx, CCButtonBase* button, const ui_element_t& e) {
  // Lets a builder pass on the result of a creation call directly; null leaves the container
  // untouched.
  if (!button) return nullptr;
  button->setCommand(e.id);
  button->setPosition(e.x, e.y);
  if (e.ref1 == 1) button->setVisible(false);
  ctx.container->addChild(button, e.z, e.tag);
  return button;
}

Node* simple_button(const ui_build_context& ctx, const ui_element_t& e) {
  CCButtonSimpleSprite* button = CCButtonSimpleSprite::createWithSpriteFrameName(e.image.c_str());
  // Without a frame name no image gives the button a size, so it takes the record's box.
  if (button->getFrameName().empty()) button->setContentSize(engine::Size(e.w, e.h));
  return place_button(ctx, button, e);
}

Node* sprite_button(const ui_build_context& ctx, const ui_element_t& e) {
  return place_button(ctx, CCButtonSprite::createWithSpriteFrameName(e.image.c_str()), e);
}

Node* scale_button(const ui_build_context& ctx, const ui_element_t& e) {
  return place_button(ctx, CCButtonScaleSprite::createWithSpriteFrameName(e.image.c_str()), e);
}

Node* text_button(const ui_build_context& ctx, const ui_element_t& e) {
  const std::vector<focus_bg_config>& backgrounds = CCUITemplate::shareTemplate()->btn_bg;
  // An index outside the list gives an empty background name and a zero offset instead of reading
  // past the end.
  const bool known = e.ref0 >= 0 && e.ref0 < int(backgrounds.size());
  const char* background = known ? backgrounds[std::size_t(e.ref0)].name : "";
  const engine::Point offset =
      known ? engine::Point(backgrounds[std::size_t(e.ref0)].w, backgrounds[std::size_t(e.ref0)].h) : engine::Point();
  return place_button(ctx, CCButtonWithTextSprite::createWithSpriteFrameName(e.image.c_str(), background, offset), e);
}

Node* item_icon(const ui_build_context& ctx, const ui_element_t& e) {
  CCMyitemSprite* icon = CCMyitemSprite::createWithSpriteFrameName(e.image.c_str());
  if (!icon) return nullptr;
  if (e.ref0 & 0x1) icon->enable_tips(false);
  if (e.ref0 & 0x2) icon->set_tips_mode(1);
  // The ref1 bits hide rather than show: a value of 2 keeps the level and drops the amount, and 0
  // shows both.
  icon->show_level(!(e.ref1 & 0x1));
  icon->show_amount(!(e.ref1 & 0x2));
  // A scale in percent, where 0 means unscaled.
  if (e.ref2 != 0) icon->setScale(float(e.ref2) / 100);
  icon->setCommand(e.id);
  icon->setPosition(e.x, e.y);
  ctx.container->addChild(icon, e.z, e.tag);
  return icon;
}

}  // namespace

void register_button_elements(ui_element_registry& registry) {
  registry.set_element(12, item_icon);
  registry.set_element(18, simple_button);
  registry.set_element(19, sprite_button);
  registry.set_element(20, scale_button);
  registry.set_element(21, text_button);
}
