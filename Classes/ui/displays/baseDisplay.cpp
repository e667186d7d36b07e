/*
 * Keeps at most one shadow node under the figure, either the shared sprite or an armature.
 */
#include "Classes/ui/displays/baseDisplay.h"

#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/displays/display_parts.h"
#include "message_queue/singleton.h"
#include "platform/engine/sprite.h"

namespace {
constexpr int kShadowZ = -1;
}

void baseDisplay::set_name(const char* name) { display_parts::copy_text(name_text_, name); }

void baseDisplay::remove_shadow() {
  if (!shadow_) return;
  shadow_->removeFromParentAndCleanup(true);
  shadow_ = nullptr;
}

void baseDisplay::set_shadow(engine::Node* shadow) {
  remove_shadow();
  if (!shadow) return;
  shadow_ = shadow;
  addChild(shadow, kShadowZ);
}

void baseDisplay::add_shadow(int n) {
  remove_shadow();
  // A non-zero n, positive ones included, leaves the figure without a shadow.
  if (n == 0) set_shadow(display_parts::frame_sprite(kShadowFrame));
}

void baseDisplay::add_figure_shadow(int n) {
  if (n < 1) {
    // The call is qualified because the derived add_shadow overrides lead here; a virtual call
    // would recurse without end.
    baseDisplay::add_shadow(n);
    return;
  }
  // n = 3 gives armature 14853.
  set_shadow(singleton_t<armature_display_factory>::instance()->createArmature(kShadowArmatures + n));
}
