/*
 * Builds the armature elements of UI templates. Each builder reads the general fields of the
 * element record in its own way, and registration ties it to its type number.
 */
#include "Classes/ui/displays/display_elements.h"

#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/CCAnimationButton.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/templates/ui_element_registry.h"
#include "Classes/ui/widgets/button_elements.h"
#include "message_queue/singleton.h"

namespace {

using engine::Node;

Node* armature_display(const ui_build_context& ctx, const ui_element_t& e) {
  ArmatureDisplay* display = singleton_t<armature_display_factory>::instance()->createArmature(e.ref0);
  if (!display) return nullptr;
  if (e.ref1 == 1) display->setVisible(false);
  // The scale is in percent: 80 gives 0.8, while 0 or less keeps the display's own scale. Without
  // the float cast the division would drop the fraction.
  if (e.ref2 > 0) display->setScale(float(e.ref2) / 100);
  display->setPosition(e.x, e.y);
  ctx.container->addChild(display, e.z, e.tag);
  // image holds a movement name here; an empty one starts nothing.
  if (!e.image.empty()) display->play(e.image.c_str());
  display->setContentSize(engine::Size(e.w, e.h));
  display->setAnchorPoint(engine::Point(0, 0));
  return display;
}

Node* animation_button(const ui_build_context& ctx, const ui_element_t& e) {
  return place_button(ctx, CCAnimationButton::create(e.ref0, engine::Size(e.w, e.h), e.image.c_str()), e);
}

}  // namespace

void register_display_elements(ui_element_registry& registry) {
  registry.set_element(17, armature_display);
  registry.set_element(22, animation_button);
}
