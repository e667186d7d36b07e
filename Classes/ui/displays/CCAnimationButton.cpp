/*
 * Draws a button as an armature display. create only stores the armature id and movement name;
 * onEnter fetches the display from the shared factory, and the selection handlers then switch its
 * movement.
 */
#include "Classes/ui/displays/CCAnimationButton.h"

#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/displays/display_parts.h"
#include "message_queue/singleton.h"

namespace {
constexpr float kSelectedScale = 1.1f;
}

CCAnimationButton* CCAnimationButton::create(int armature, const engine::Size& size, const char* animation) {
  auto* button = new CCAnimationButton();
  if (!button->init()) {
    delete button;
    return nullptr;
  }
  button->m_armature = armature;
  display_parts::copy_text(button->m_animation, animation);
  button->setContentSize(size);
  button->autorelease();
  return button;
}

CCAnimationButton::~CCAnimationButton() {
  if (m_display) m_display->release();
}

void CCAnimationButton::onEnter() {
  CCButtonBase::onEnter();
  // Entering again keeps the existing display; if none could be made, the next entry tries again.
  if (m_display) return;
  m_display = singleton_t<armature_display_factory>::instance()->createArmature(m_armature);
  if (!m_display) return;
  // This reference keeps m_display valid until the destructor, even if the child is removed
  // earlier.
  m_display->retain();
  const engine::Size size = getContentSize();
  m_display->setPosition(size.width / 2, size.height / 2);
  addChild(m_display, 0, kDisplayTag);
  if (m_animation[0]) m_display->play(m_animation);
}

void CCAnimationButton::selected() {
  CCButtonBase::selected();
  if (m_display) m_display->play("selected");
  if (m_scale) setScale(kSelectedScale);
}

void CCAnimationButton::unselected() {
  CCButtonBase::unselected();
  if (m_display) m_display->play("unselected");
  // Resets whatever m_scale says, so turning scaling off during a press cannot leave the button
  // enlarged.
  setScale(1.0f);
}
