/*
 * Builds the engine's stock widgets from template records: a builder reads a ui_element_t, creates
 * a node, styles it and hands it to a placement helper together with the build context. The
 * integers ref0, ref1 and ref2 change meaning from builder to builder; for the text ones ref0 is a
 * string id, ref1 packs alignment and size bits, and ref2 is a packed colour.
 * register_basic_elements ties the builders to type numbers, so a number and the reading of its
 * fields belong together. Builders that depend on a sprite frame return null without it, except
 * the plain sprite, which falls back to an empty one.
 */
#include "Classes/ui/widgets/basic_elements.h"

#include "Classes/data/global_config.h"
#include "Classes/runtime/Utils.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/templates/ui_colors.h"
#include "Classes/ui/templates/ui_placement.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_bmfont.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"

namespace {

using engine::Node;
using engine::TextAlignment;

constexpr const char* kTrueTypeFont = "fnt/fzcy.ttf";
constexpr engine::Color3B kGrey(100, 100, 100);

const char* text_of(int id) { return singleton_t<global_config_t>::instance()->get_string(unsigned(id)); }

// Color3B has no room for alpha, so the opacity needs its own call; setColor alone would drop it.
template <class T>
void paint(T* node, int argb) {
  const engine::Color4B c = argb_to_color4b(argb);
  node->setColor(engine::Color3B(c.r, c.g, c.b));
  node->setOpacity(c.a);
}

// Bits 4-7 a size class (20, 22, 24), bits 8-15 a size that overrides it.
float font_size(int ref1) {
  // With ref1 = 0x1A20 this is 0x1A, so the size is 26 and class 2 in bits 4-7 is ignored.
  const int direct = (ref1 >> 8) & 0xFF;
  if (direct) return float(direct);
  const int sizes[] = {20, 22, 24};
  const int cls = (ref1 >> 4) & 0xF;
  // Four bits can hold up to 15 but the table has three sizes, so class 3 and above falls back to
  // 20 instead of reading past the array. A ref1 of 0x10 is class 1, hence 22.
  return float(cls < 3 ? sizes[cls] : 20);
}

// Every code other than 1 and 2 reads as left, so callers can pass raw bits without a range check.
TextAlignment alignment(int a) { return a == 1 ? TextAlignment::kCenter : a == 2 ? TextAlignment::kRight : TextAlignment::kLeft; }

Node* sprite_element(const ui_build_context& ctx, const ui_element_t& e) {
  engine::Sprite* sprite = nullptr;
  if (engine::SpriteFrame* frame = ui_sprite_frame(e.image.c_str())) {
    sprite = engine::Sprite::createWithSpriteFrame(frame);
  } else {
    sprite = engine::Sprite::create();
    // Without a frame there is no image to take a size from, so the record's box supplies it.
    sprite->setContentSize(engine::Size(e.w, e.h));
  }
  if (e.ref0 != 0) sprite->setVisible(false);
  // A scale in percent: 150 gives 1.5, while zero or less leaves the sprite at its own size.
  if (e.ref1 > 0) sprite->setScale(float(e.ref1) / 100);
  return place_centre(ctx, sprite, e);
}

Node* outlined_label_element(const ui_build_context& ctx, const ui_element_t& e) {
  // Bits 0-1 are the horizontal alignment and bits 2-3 the vertical one, but horizontal centre
  // forces vertical centre too: ref1 = 9 has 1 in the low bits, so the 2 above them is ignored.
  // Either field can hold 3, which is clamped to 2 before the cast to its enum.
  const int h = e.ref1 & 0x3;
  const auto v = h == 1 ? engine::VerticalTextAlignment::kCenter
                        : static_cast<engine::VerticalTextAlignment>(std::min((e.ref1 >> 2) & 0x3, 2));
  float size = font_size(e.ref1);
  // The zone's configuration can replace the size for one element of one template, looked up by
  // template id and then by element id. Without an entry the size from ref1 stands.
  const auto& sizes = singleton_t<global_config_t>::instance()->zone.ui;
  if (auto frame = sizes.find(ctx.template_id); frame != sizes.end()) {
    if (auto element = frame->second.find(e.id); element != frame->second.end()) size = float(element->second);
  }
  engine::LabelTTF* label = engine::LabelTTF::create(text_of(e.ref0), kTrueTypeFont, size, engine::Size(e.w, e.h),
                                                     static_cast<TextAlignment>(std::min(h, 2)), v);
  label->enableStroke(engine::Color3B(0, 5, 5), 0.2f);
  paint(label, e.ref2);
  return place_centre(ctx, label, e);
}

Node* label_element(const ui_build_context& ctx, const ui_element_t& e) {
  // Here the low four bits are a single alignment code, unlike the two-bit pair of the outlined
  // label, and the text starts at the top of its box.
  engine::LabelTTF* label = engine::LabelTTF::create(text_of(e.ref0), kTrueTypeFont, font_size(e.ref1),
                                                     engine::Size(e.w, e.h), alignment(e.ref1 & 0xF),
                                                     engine::VerticalTextAlignment::kTop);
  paint(label, e.ref2);
  return place_centre(ctx, label, e);
}

Node* bitmap_label_element(const ui_build_context& ctx, const ui_element_t& e) {
  const std::vector<std::string>& fonts = CCUITemplate::shareTemplate()->fonts;
  const std::size_t index = std::size_t((e.ref1 >> 4) & 0xF);
  // An index past the list falls back to the first font, so the configuration has to supply at
  // least one.
  const std::string& font = index < fonts.size() ? fonts[index] : fonts.front();
  engine::LabelBMFont* label =
      engine::LabelBMFont::create(text_of(e.ref0), font.c_str(), e.w, alignment(e.ref1 & 0xF));
  // Text without spaces, such as Chinese, would otherwise not wrap at the given width.
  label->setLineBreakWithoutSpace(true);
  // A bitmap font has no point size to choose, so bits 8-15 scale it in percent: 0x5000 holds 80
  // and draws at 0.8. Zero keeps the font's own size.
  if (const int s = (e.ref1 >> 8) & 0xFF) label->setScale(float(s) / 100);
  paint(label, e.ref2);
  return place_aligned(ctx, label, e, e.ref1 & 0xF);
}

Node* menu_element(const ui_build_context& ctx, const ui_element_t& e) {
  // ref0 is the id of another template, built with the menu kind whose container is registered at
  // the end of this unit.
  Node* menu = CCUITemplate::shareTemplate()->create(e.ref0, CCUITemplate::kKindMenu);
  return menu ? place_box(ctx, menu, e) : nullptr;
}

Node* label_item_element(const ui_build_context& ctx, const ui_element_t& e) {
  engine::LabelBMFont* label = engine::LabelBMFont::create(text_of(e.ref0), "fnt/default.fnt", e.w, alignment(e.ref1 & 0xF));
  label->setLineBreakWithoutSpace(true);
  // The scale sits in bits 4-11 and counts in 25ths, not in percent: 0x190 holds 25 and gives 1,
  // 0x320 holds 50 and gives 2. Values up to 15 leave the label unscaled.
  if (const int s = (e.ref1 >> 4) & 0xFF; s > 15) label->setScale(float(s) / 25);
  paint(label, e.ref2);
  engine::MenuItemLabel* item = engine::MenuItemLabel::create(label);
  // The item takes the record's box, so its size does not vary with the length of the text.
  item->setContentSize(engine::Size(e.w, e.h));
  return place_menu_item(ctx, item, e);
}

engine::Sprite* look(engine::SpriteFrame* frame) { return engine::Sprite::createWithSpriteFrame(frame); }

// Derives the pressed and disabled looks from the name of the normal frame. A missing pressed
// frame becomes the normal one at 1.1, a missing disabled frame the normal one in grey, so a
// single image is enough.
Node* three_look_element(const ui_build_context& ctx, const ui_element_t& e) {
  engine::SpriteFrame* frame = ui_sprite_frame(e.image.c_str());
  if (!frame) return nullptr;
  char name[Utils::kNameSize];
  Utils::get_presspng_name(name, e.image.c_str());
  engine::SpriteFrame* pressed_frame = name[0] ? ui_sprite_frame(name) : nullptr;
  engine::Sprite* pressed = look(pressed_frame ? pressed_frame : frame);
  if (!pressed_frame) pressed->setScale(1.1f);
  // The buffer is reused, so the pressed frame has to be looked up before this call overwrites its
  // name.
  Utils::get_disablepng_name(name, e.image.c_str());
  engine::SpriteFrame* disabled_frame = name[0] ? ui_sprite_frame(name) : nullptr;
  engine::Sprite* disabled = look(disabled_frame ? disabled_frame : frame);
  if (!disabled_frame) disabled->setColor(kGrey);
  engine::MenuItemSprite* item = engine::MenuItemSprite::create(look(frame), pressed, disabled);
  // The enlarged look stays centred on the item.
  if (!pressed_frame || e.ref1 == 1) {
    // Scaling by 1.1 adds a tenth of the size, half of it on either side, so the shift is 5% of
    // the unscaled size: a 200 x 80 look moves by -10 and -4. A ref1 of 1 asks for the same shift
    // when the pressed look has its own frame.
    const engine::Size& s = pressed->getContentSize();
    pressed->setPosition(pressed->getPosition() + engine::Point(-0.05f * s.width, -0.05f * s.height));
  }
  if (e.ref0 == 1) item->setVisible(false);
  return place_menu_item(ctx, item, e);
}

Node* nine_slice_element(const ui_build_context& ctx, const ui_element_t& e) {
  engine::SpriteFrame* frame = ui_sprite_frame(e.image.c_str());
  return frame ? place_box(ctx, engine::Scale9Sprite::createWithSpriteFrame(frame), e) : nullptr;
}

Node* progress_element(const ui_build_context& ctx, const ui_element_t& e) {
  // The bar's frame must be loaded already: it is taken from the engine's cache.
  engine::SpriteFrame* frame = engine::SpriteFrameCache::instance()->spriteFrameByName(e.image);
  if (!frame) return nullptr;
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
  engine::ProgressTimer* bar = engine::ProgressTimer::create(sprite);
  if (e.ref0 == 0) {
    bar->setType(engine::ProgressTimer::Type::kBar);
    // Midpoint (0, 0) with change rate (1, 0) makes the bar grow from its left edge in x alone, at
    // full height.
    bar->setMidpoint(engine::Point(0, 0));
    bar->setBarChangeRate(engine::Point(1, 0));
  } else {
    bar->setType(engine::ProgressTimer::Type::kRadial);
  }
  bar->setReverseDirection(e.ref2 != 0);
  place_centre(ctx, bar, e);
  bar->setPercentage(float(e.ref1));
  return sprite;
}

}  // namespace

void register_basic_elements(ui_element_registry& registry) {
  registry.set_container(CCUITemplate::kKindMenu, [] { return engine::Menu::create(); });
  // Numbers absent here, such as 12 or 14, are used by the button and widget builders, so a new
  // element needs one that is unused in all three lists.
  registry.set_element(0, sprite_element);
  registry.set_element(2, outlined_label_element);
  registry.set_element(3, label_element);
  registry.set_element(4, bitmap_label_element);
  registry.set_element(6, menu_element);
  registry.set_element(7, label_item_element);
  registry.set_element(8, three_look_element);
  registry.set_element(9, nine_slice_element);
  registry.set_element(23, progress_element);
}
