/*
 * Adds a name label and a task marker to the base figure, both built on first use and then reused.
 * Later calls change the text, visibility or movement, while the positions are read once, at
 * creation.
 */
#include "Classes/ui/displays/npcDisplay.h"

#include "Classes/data/CCDictTranslate.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_bmfont.h"

namespace {
constexpr int kNameTag = 1;
constexpr float kNameWidth = 200;
}

npcDisplay* npcDisplay::create() { return engine::create_node<npcDisplay>(); }

npcDisplay* npcDisplay::create(const char* name, int shadow) { return create_figure<npcDisplay>(name, shadow); }

npcDisplay::~npcDisplay() {
  if (marker_) marker_->release();
}

void npcDisplay::set_state(int state) {
  baseDisplay::set_state(state);
  // A failed creation leaves marker_ null, so the next call tries again.
  if (!marker_) {
    marker_ = singleton_t<armature_display_factory>::instance()->createArmature(kMarkerArmature);
    if (!marker_) return;
    // This reference keeps the pointer valid even if the child is taken off the figure; the
    // destructor gives it back.
    marker_->retain();
    marker_->setPosition(icon_point_);
    addChild(marker_, 1);
  }
  if (state == 0) {
    marker_->setVisible(false);
    return;
  }
  marker_->setVisible(true);
  CCDictTranslate names;
  marker_->play(names.get_system_icon(state));
}

void npcDisplay::set_name(const char* name) {
  baseDisplay::set_name(name);
  if (!name_label_) {
    // The label gets the stored copy, so it shows the name already cut to 63 bytes.
    name_label_ = engine::LabelBMFont::create(name_text_, "fnt/npc.fnt", kNameWidth, engine::TextAlignment::kCenter);
    if (!name_label_) return;
    name_label_->setPosition(name_point_);
    addChild(name_label_, 1, kNameTag);
  } else {
    name_label_->setString(name_text_);
  }
}
