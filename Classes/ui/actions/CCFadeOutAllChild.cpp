/*
 * Writes one opacity, worked out from the progress alone, to the target's direct children on each
 * update, so whatever opacity they had before is overwritten and not restored.
 */
#include "Classes/ui/actions/CCFadeOutAllChild.h"

#include "platform/engine/node.h"
#include "platform/engine/protocols.h"

CCFadeOutAllChild* CCFadeOutAllChild::create(float duration) {
  auto* a = new CCFadeOutAllChild();
  a->initWithDuration(duration);
  return engine::autoreleased(a);
}

engine::Action* CCFadeOutAllChild::copyWithZone() const {
  auto* a = new CCFadeOutAllChild();
  a->initWithDuration(getDuration());
  return a;
}

void CCFadeOutAllChild::update(float t) {
  if (!getTarget()) return;
  // At t = 0.25 this leaves 0.75, and 191.25 is cut to 191.
  const float left = t >= 1 ? 0 : 1 - t;
  for (engine::Node* child : getTarget()->getChildren()) {
    if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(child)) {
      rgba->setOpacity(static_cast<unsigned char>(left * 255));
    }
  }
}
