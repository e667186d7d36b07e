/*
 * Builds four kinds of button from sprite frames looked up by name. A button stores its normal
 * frame name, and the kinds with state frames derive the pressed and disabled names from it at
 * each change of state. Where show_state draws the result, the base class has to set the flag
 * first, since show_state reads the flags and takes no state argument. Created buttons are
 * autoreleased, so a caller keeps one by adding it to a parent or retaining it.
 */
#include "Classes/ui/widgets/CCButtonSprite.h"

#include <cstdio>

#include "Classes/runtime/Utils.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"

namespace {

// About 39 percent of full brightness in each channel (100 / 255).
constexpr engine::Color3B kGrey(100, 100, 100);

engine::SpriteFrame* variant(const char* name, void (*rename)(char*, const char*)) {
  char out[Utils::kNameSize];
  rename(out, name);
  // An empty name after the renaming counts as no variant, and the lookup is skipped.
  return out[0] ? ui_sprite_frame(out) : nullptr;
}

engine::SpriteFrame* pressed_frame(const char* name) { return variant(name, &Utils::get_presspng_name); }
engine::SpriteFrame* disabled_frame(const char* name) { return variant(name, &Utils::get_disablepng_name); }

template <class T>
T* make() {
  // The button starts without a picture, which the caller adds. The reference from new passes to
  // the autorelease pool.
  T* button = new T();
  button->init();
  button->autorelease();
  return button;
}

}  // namespace

// ---- simple ----------------------------------------------------------------

CCButtonSimpleSprite* CCButtonSimpleSprite::createWithSpriteFrameName(const char* name) {
  auto* button = make<CCButtonSimpleSprite>();
  // A null name is stored as "", because "%s" must not be given a null pointer.
  std::snprintf(button->m_frame_name, sizeof button->m_frame_name, "%s", name ? name : "");
  if (engine::SpriteFrame* frame = ui_sprite_frame(name)) button->setDisplayFrame(frame);
  return button;
}

void CCButtonSimpleSprite::setEnabled(bool enabled) {
  CCButtonBase::setEnabled(enabled);
  setColor(enabled ? engine::kWhite : kGrey);
}

// ---- frame per state ---------------------------------------------------------

CCButtonSprite* CCButtonSprite::createWithSpriteFrameName(const char* name) {
  auto* button = new CCButtonSprite();
  if (!button->initWithFrameName(name)) {
    // Deleted directly because it is not in the autorelease pool yet; the pool would otherwise
    // release it again.
    delete button;
    return nullptr;
  }
  button->autorelease();
  return button;
}

bool CCButtonSprite::initWithFrameName(const char* name) {
  engine::SpriteFrame* frame = ui_sprite_frame(name);
  if (!frame || !initWithSpriteFrame(frame)) return false;
  // The copy lets later state changes look up frames after the caller's string is gone. It keeps
  // at most 127 characters.
  std::snprintf(m_frame_name, sizeof m_frame_name, "%s", name);
  return true;
}

bool CCButtonSprite::has_disabled_frame() const { return disabled_frame(m_frame_name) != nullptr; }

// Disabled wins over selected: the pressed frame is tried only while enabled. A disabled button
// without a disabled frame falls back to the normal frame and turns grey; with one, it stays white
// so that the special picture is not darkened as well. The target is a parameter because the scale
// button draws its state on a child.
void CCButtonSprite::show_state(engine::Sprite* target) {
  engine::SpriteFrame* frame = nullptr;
  if (!isEnabled()) frame = disabled_frame(m_frame_name);
  if (!frame && isEnabled() && isSelected()) frame = pressed_frame(m_frame_name);
  if (!frame) frame = ui_sprite_frame(m_frame_name);
  if (frame) target->setDisplayFrame(frame);
  target->setColor(!isEnabled() && !has_disabled_frame() ? kGrey : engine::kWhite);
}

void CCButtonSprite::selected() {
  CCButtonBase::selected();
  show_state(this);
}

void CCButtonSprite::unselected() {
  CCButtonBase::unselected();
  show_state(this);
}

void CCButtonSprite::setEnabled(bool enabled) {
  CCButtonBase::setEnabled(enabled);
  show_state(this);
}

// ---- scale -----------------------------------------------------------------

CCButtonScaleSprite* CCButtonScaleSprite::createWithSpriteFrameName(const char* name) {
  engine::SpriteFrame* frame = ui_sprite_frame(name);
  if (!frame) return nullptr;
  auto* button = make<CCButtonScaleSprite>();
  std::snprintf(button->m_frame_name, sizeof button->m_frame_name, "%s", name);
  engine::Sprite* child = engine::Sprite::createWithSpriteFrame(frame);
  // The button has no frame of its own here, so it takes its size from the child; without a size
  // it could not be hit.
  button->setContentSize(child->getContentSize());
  // For a frame of 80 by 40 the child goes to (40, 20).
  child->setPosition(child->getContentSize().width / 2, child->getContentSize().height / 2);
  button->addChild(child, 5, 0);
  return button;
}

void CCButtonScaleSprite::selected() {
  CCButtonBase::selected();
  if (engine::SpriteFrame* pressed = pressed_frame(m_frame_name)) setDisplayFrame(pressed);
  setScale(1.1f);
}

void CCButtonScaleSprite::unselected() {
  CCButtonBase::unselected();
  // Without a pressed variant, selected() set no frame on the button itself, so there is nothing
  // to put back.
  if (pressed_frame(m_frame_name)) {
    if (engine::SpriteFrame* normal = ui_sprite_frame(m_frame_name)) setDisplayFrame(normal);
  }
  setScale(1.0f);
}

void CCButtonScaleSprite::setEnabled(bool enabled) {
  CCButtonBase::setEnabled(enabled);
  // The static_cast relies on tag 0 being the sprite that the creator added.
  if (auto* child = static_cast<engine::Sprite*>(getChildByTag(0))) show_state(child);
}

// ---- text on a background ----------------------------------------------------

CCButtonWithTextSprite* CCButtonWithTextSprite::createWithSpriteFrameName(const char* text_frame,
                                                                         const char* background,
                                                                         const engine::Point& offset) {
  engine::SpriteFrame* text = ui_sprite_frame(text_frame);
  auto* button = new CCButtonWithTextSprite();
  if (!text || !button->initWithFrameName(background)) {
    delete button;
    return nullptr;
  }
  button->autorelease();
  button->m_offset = offset;
  // Added before layout_text, which finds the text by tag 0.
  button->addChild(engine::Sprite::createWithSpriteFrame(text), 0, 0);
  button->layout_text();
  return button;
}

void CCButtonWithTextSprite::layout_text() {
  engine::Node* text = getChildByTag(0);
  if (!text) return;
  // Worked out from the centre each time, so repeated calls do not add up the offset. On a
  // background of 100 by 40 with offset (0, -2) the text sits at (50, 20), and at (50, 18) while
  // selected.
  engine::Point centre(getContentSize().width / 2, getContentSize().height / 2);
  if (isSelected()) centre = centre + m_offset;
  text->setPosition(centre);
}

void CCButtonWithTextSprite::changeSpriteFrameName(const char* text_frame) {
  auto* text = static_cast<engine::Sprite*>(getChildByTag(0));
  engine::SpriteFrame* frame = ui_sprite_frame(text_frame);
  if (!text || !frame) return;
  text->setDisplayFrame(frame);
  layout_text();
}

void CCButtonWithTextSprite::selected() {
  // Goes first: it sets the flag and may change the background, and the layout reads both flag and
  // size.
  CCButtonSprite::selected();
  layout_text();
}

void CCButtonWithTextSprite::unselected() {
  CCButtonSprite::unselected();
  layout_text();
}

void CCButtonWithTextSprite::setEnabled(bool enabled) {
  CCButtonSprite::setEnabled(enabled);
  // The text has no disabled frame, so it turns grey even when the background shows one.
  if (auto* text = static_cast<engine::Sprite*>(getChildByTag(0))) text->setColor(enabled ? engine::kWhite : kGrey);
}
