/*
 * Lays out a figure's titles at even steps: armature titles switched by bit masks, then pictures
 * chosen by id. set_title_2 counts the armature titles present at the moment of its call and
 * starts the pictures after them.
 */
#include "Classes/ui/displays/title_sys.h"

#include "Classes/data/global_config.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/displays/display_parts.h"
#include "message_queue/singleton.h"
#include "platform/engine/sprite.h"

namespace {
constexpr int kTitleZ = 200;
constexpr float kPictureScale = 0.8f;
}

title_sys::~title_sys() {
  for (entry& e : entries_) {
    if (e.display) e.display->release();
  }
}

void title_sys::set_title(engine::Node* owner, int bits, const engine::Point& point, const engine::Point& offset) {
  bits_ = bits;
  int k = 0;
  for (entry& e : entries_) {
    // All bits of the mask must be set: bits 2 does not meet a mask of 6.
    if ((bits & e.mask) == e.mask) {
      if (!e.display) {
        e.display = singleton_t<armature_display_factory>::instance()->createArmature(e.armature);
        if (e.display) {
          e.display->retain();
          owner->addChild(e.display, kTitleZ);
          e.display->play("idle");
        }
      }
      // Shown titles are placed again at each call, so the row closes up when one goes. With an
      // offset of (0, 30) the third one sits 60 above the point.
      if (e.display) e.display->setPosition(point + engine::Point(offset.x * k, offset.y * k));
      if (e.display) ++k;
    } else if (e.display) {
      e.display->removeFromParentAndCleanup(true);
      e.display->release();
      e.display = nullptr;
    }
  }
}

int title_sys::present() const {
  int n = 0;
  for (const entry& e : entries_) n += e.display ? 1 : 0;
  return n;
}

void figure_titles::set_title_2(engine::Node* owner, const int* ids, int count) {
  if (count > kSlots) count = kSlots;
  // Slots from count on keep their pictures. With null ids the call ends after this clearing.
  for (int i = 0; i < count; ++i) {
    if (!sprites[i]) continue;
    sprites[i]->removeFromParentAndCleanup(true);
    sprites[i] = nullptr;
  }
  if (!ids) return;
  const global_config_t* config = singleton_t<global_config_t>::instance();
  const int n = system.present();
  int k = 0;
  for (int i = 0; i < count; ++i) {
    if (ids[i] == 0) continue;
    const chenghao* title = config->get_chegnhao_item_config(ids[i]);
    engine::Sprite* sprite = title ? display_parts::frame_sprite(title->icon.c_str()) : nullptr;
    if (!sprite) continue;
    sprite->setScale(kPictureScale);
    // With two armature titles and an offset of (0, 30) the first picture takes step 3, 90 above
    // icon_point. Ids skipped above take no step.
    const float step = float(n + k + 1);
    sprite->setPosition(icon_point + engine::Point(icon_offset.x * step, icon_offset.y * step));
    owner->addChild(sprite);
    sprites[i] = sprite;
    ++k;
  }
}
