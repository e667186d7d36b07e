/*
 * Runs a town figure that goes back to its default play when a movement completes, and carries a
 * wing that copies its movements and direction. update puts the wing in place every frame. onExit
 * returns name, shadow, state, plays and wing to their blank values, so they have to be set again
 * before the figure is shown once more.
 */
#include "Classes/ui/displays/roleSimpleDisplay.h"

#include <cstring>

#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/displays/display_parts.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/sprite.h"

namespace {
constexpr int kNameTag = 1;
const engine::Point kWingWithoutBone(0, 140);
}  // namespace

roleSimpleDisplay* roleSimpleDisplay::create() { return engine::create_node<roleSimpleDisplay>(); }

roleSimpleDisplay* roleSimpleDisplay::create(const char* name, int shadow) { return create_figure<roleSimpleDisplay>(name, shadow); }

roleSimpleDisplay::~roleSimpleDisplay() {
  if (wing_) wing_->release();
}

void roleSimpleDisplay::play_movement(const char* name) {
  ArmatureDisplay::play(name);
  if (wing_) wing_->play(name);
}

void roleSimpleDisplay::play(const char* name) {
  play_movement(name);
  current_play_ = display_parts::kExplicit;
}

void roleSimpleDisplay::set_default_play(int code, int) {
  default_play_ = code;
  // Switches even while an explicit play runs, unlike the battle figure, which waits unless
  // forced.
  play_default();
}

void roleSimpleDisplay::play_default() {
  const char* movement = display_parts::play_code_movement(default_play_, false);
  if (!movement) return;
  if (display_parts::restarts(default_play_) || current_play_ != default_play_) play_movement(movement);
  current_play_ = default_play_;
}

void roleSimpleDisplay::set_dir(int dir) {
  ArmatureDisplay::set_dir(dir);
  if (wing_) wing_->set_dir(dir);
}

void roleSimpleDisplay::onMovementEvent(SPArmature::Armature* armature, const char* event, const char*) {
  if (armature == armature_ && std::strcmp(event, "complete") == 0) play_default();
}

void roleSimpleDisplay::place_wing() {
  if (!wing_) return;
  // Until onEnter has found the bone, or while the bone is lower than 1, the wing sits at (0,
  // 140).
  const bool on_bone = wing_bone_ && wing_bone_->getDisplayTransform().ty >= 1;
  wing_->setPosition(on_bone ? engine::Point(wing_bone_->getDisplayTransform().tx, wing_bone_->getDisplayTransform().ty)
                             : kWingWithoutBone);
}

void roleSimpleDisplay::remove_wing() {
  if (!wing_) return;
  wing_->stop();
  wing_->removeFromParentAndCleanup(true);
  wing_->release();
  wing_ = nullptr;
}

void roleSimpleDisplay::show_wing(int id) {
  if (id == wing_id_) return;
  // Stored before the armature is made, so a failed creation is not tried again for the same id.
  wing_id_ = id;
  remove_wing();
  if (id <= 0) return;
  wing_ = singleton_t<armature_display_factory>::instance()->createArmature(kWingArmatures + id);
  if (!wing_) return;
  wing_->retain();
  addChild(wing_);
  wing_->stop();
  wing_->setVisible(true);
  wing_->playByIndex(0);
  place_wing();
}

void roleSimpleDisplay::set_name(const char* name) {
  baseDisplay::set_name(name);
  if (!name_bg_) {
    name_bg_ = display_parts::frame_sprite(kNameBackground);
    // An empty sprite takes the place of a missing frame, so that the label still has a parent.
    if (!name_bg_) name_bg_ = engine::Sprite::create();
    name_bg_->setPosition(name_point_);
    addChild(name_bg_, 1, kNameTag);
    name_label_ = display_parts::name_label(name_text_, font_size_, name_colour_);
    if (name_label_) {
      const engine::Size bg = name_bg_->getContentSize();
      // In the background's own coordinates: a background of 120 by 30 puts the label at (60, 15).
      name_label_->setPosition(bg.width / 2, bg.height / 2);
      name_bg_->addChild(name_label_);
    }
  } else if (name_label_) {
    name_label_->setString(name_text_);
  }
  // Hiding the background for an empty name hides the label with it.
  name_bg_->setVisible(name_text_[0] != '\0');
}

void roleSimpleDisplay::update(float) { place_wing(); }

void roleSimpleDisplay::onEnter() {
  baseDisplay::onEnter();
  scheduleUpdate();
  wing_bone_ = armature_ ? armature_->getBone(kWingBone) : nullptr;
  place_wing();
}

void roleSimpleDisplay::onExit() {
  // The base version only clears the text; the override would also work on the label, which is
  // removed below.
  baseDisplay::set_name("");
  remove_shadow();
  set_state(0);
  titles_.set_title_2(this, nullptr, figure_titles::kSlots);
  set_dir(1);
  default_play_ = current_play_ = 0;
  remove_wing();
  // Otherwise show_wing with the former id would return early and show no wing.
  wing_id_ = 0;
  wing_bone_ = nullptr;
  if (name_bg_) {
    name_bg_->removeFromParentAndCleanup(true);
    name_bg_ = nullptr;
    // The label is the background's child and goes with it; with both null, the next set_name
    // builds them again.
    name_label_ = nullptr;
  }
  baseDisplay::onExit();
}
