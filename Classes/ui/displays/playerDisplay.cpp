/*
 * Drives a battle figure by the completion events of its armature. The play codes note what runs,
 * and when a movement completes, onMovementEvent goes on to the next attack of a combo, the end of
 * a hit stun or the default play. Damage numbers run apart from this: their nodes come from a
 * shared cache, hang in the figure's parent and are aged by update. Entering the scene builds the
 * stun effect, and leaving it gives up effects and numbers, so the figure can enter again.
 */
#include "Classes/ui/displays/playerDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Classes/ui/actions/CCHurtNumberAction.h"
#include "Classes/ui/actions/hurt_font.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/displays/display_parts.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_bmfont.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/sprite.h"

int playerDisplay::m_smax_hurt_animation = 8;

namespace {

constexpr int kNameTag = 1;
constexpr int kEffectZ = 10;
constexpr int kProtectionZ = 3;
constexpr int kProtectedOpacity = 150;
constexpr float kNumberScale = 0.5f;
constexpr float kNumberDuration = 1.0f;

bool is(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

// The damage numbers' offsets come from the client's one random source,
// seeded at start-up (srand48) and by tests.
int random_below(int n) { return static_cast<int>(lrand48() % n); }

hurt_font_cache_t* number_cache() { return singleton_t<hurt_font_cache_t>::instance(); }

}  // namespace

playerDisplay* playerDisplay::create() { return engine::create_node<playerDisplay>(); }

playerDisplay* playerDisplay::create(const char* name, int shadow) { return create_figure<playerDisplay>(name, shadow); }

// Covers what onExit has not already let go of, such as the protection of a figure that never
// entered a scene.
playerDisplay::~playerDisplay() {
  if (stiff_effect_) stiff_effect_->release();
  if (protection_) protection_->release();
  for (battle_hurt_font_t* n : numbers_) n->release();
}

// Plays

void playerDisplay::play(const char* name) {
  ArmatureDisplay::play(name);
  current_play_ = display_parts::kExplicit;
}

void playerDisplay::set_default_play(int code, bool force) {
  default_play_ = code;
  // While an explicit play runs, an unforced call only stores the code; play_next picks it up once
  // no queued attack is left.
  if (current_play_ != display_parts::kExplicit || force) play_default();
}

void playerDisplay::play_default() {
  const char* movement = display_parts::play_code_movement(default_play_, true);
  if (!movement) return;
  // Idle and run loop by being started again at each completion; other codes are not restarted
  // while they are current.
  if (display_parts::restarts(default_play_) || current_play_ != default_play_) ArmatureDisplay::play(movement);
  current_play_ = default_play_;
}

// Steps through the combo. play_continue_atk(2) starts atk1; its completion brings the counter to
// 2 and plays atk2; the next one makes 3 > 2, which clears both counts and returns to the default
// play. With nothing queued the first step already does that.
void playerDisplay::play_next() {
  ++combo_counter_;
  if (default_play_ == display_parts::kDie) return;
  if (combo_counter_ > queued_combo_) {
    combo_counter_ = queued_combo_ = 0;
    play_default();
    return;
  }
  char movement[16];
  std::snprintf(movement, sizeof movement, "atk%d", combo_counter_);
  play(movement);
}

void playerDisplay::play_continue_atk(int n) {
  queued_combo_ = n;
  // A running combo only gets a new length; its next step comes from the completion event.
  if (combo_counter_ == 0) play_next();
}

void playerDisplay::reset_continue_atk() { queued_combo_ = combo_counter_ = 0; }

// Hit stun

void playerDisplay::play_stiff(bool flag) {
  stiff_count_ = 1;
  stiff_step(flag);
}

void playerDisplay::stiff_step(bool flag) {
  // Counts down by one, capped at 1. play_stiff sets 1, so the first step gives 0 and shows the
  // stun; when the stun movement completes, the next step gives -1 and play_next takes over.
  stiff_count_ = stiff_count_ - 1 < 1 ? stiff_count_ - 1 : 1;
  if (stiff_count_ < 0) {
    play_next();
    return;
  }
  // The base play leaves current_play_ at kFly, where play() would mark the movement as explicit.
  if (current_play_ == display_parts::kFly) {
    ArmatureDisplay::play("fly");
  } else if (!flag) {
    play("stiff");
    default_play_ = display_parts::kIdle;
  }
  show_stiff_effect();
}

void playerDisplay::show_stiff_effect() {
  if (!stiff_effect_) return;
  // With no bone, or one lower than 1, the effect goes to the hurt point.
  const bool on_bone = stiff_bone_ && stiff_bone_->getDisplayTransform().ty >= 1;
  stiff_effect_->setPosition(
      on_bone ? engine::Point(stiff_bone_->getDisplayTransform().tx, stiff_bone_->getDisplayTransform().ty)
              : hurt_point_);
  stiff_effect_->setVisible(true);
  stiff_effect_->play("stiff-effect");
}

void playerDisplay::reset_stiff_bone() { stiff_bone_ = armature_ ? armature_->getBone(kStiffBone) : nullptr; }

void playerDisplay::onMovementEvent(SPArmature::Armature* armature, const char* event, const char* movement) {
  if (!is(event, "complete")) return;
  // The effect reports to this same callback, so its events are handled first and must not step
  // the figure's combo.
  if (stiff_effect_ && armature == stiff_effect_->getArmature()) {
    if (is(movement, "stiff-effect")) {
      stiff_effect_->setVisible(false);
      stiff_effect_->stop();
    }
    return;
  }
  if (armature != armature_) return;
  // A completed fly or fall starts nothing: the figure stays as it is until another play is asked
  // for.
  if (is(movement, "stiff")) {
    stiff_step(false);
  } else if (!is(movement, "stiff-effect") && !is(movement, "fly") && !is(movement, "fall")) {
    play_next();
  }
}

// Protection

void playerDisplay::set_protected(bool on) {
  if (on) {
    // Built once, then only hidden and shown until onExit drops it.
    if (!protection_) {
      protection_ = singleton_t<armature_display_factory>::instance()->createArmature(kProtectionArmature);
      if (protection_) {
        protection_->retain();
        addChild(protection_, kProtectionZ);
        protection_->playByIndex(0);
      }
    }
    if (protection_) {
      protection_->setPosition(0, 0);
      protection_->setVisible(true);
    }
    setOpacity(kProtectedOpacity);
  } else {
    if (protection_) protection_->setVisible(false);
    setOpacity(255);
  }
}

// Takes the pointer by reference so that the member itself becomes null, which lets onEnter or
// set_protected build the effect afresh.
void playerDisplay::drop_effect(ArmatureDisplay*& effect) {
  if (!effect) return;
  effect->removeFromParentAndCleanup(true);
  effect->release();
  effect = nullptr;
}

// Damage numbers

engine::LabelBMFont* playerDisplay::show_number(battle_hurt_font_t* node, float dx, float rise, int z, int value) {
  engine::Node* parent = getParent();
  if (!parent) {
    recycle(node);
    return nullptr;
  }
  const engine::Point armature_at = armature_ ? armature_->getPosition() : engine::Point();
  // The node hangs in the parent, not in the figure, so the positions of figure and armature are
  // added to reach the parent's coordinates.
  node->setPosition(engine::Point(dx, rise) + getPosition() + armature_at + hurt_point_);
  parent->addChild(node, z);
  node->lifetime = kNumberLifetime;
  // The list takes over the caller's reference without a retain; recycle releases it.
  numbers_.push_back(node);
  engine::LabelBMFont* label = node->getLabel();
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  label->setString(text);
  label->setOpacity(255);
  label->setColor(hurt_colour_);
  label->setScale(kNumberScale);
  return label;
}

void playerDisplay::make_room() {
  // With a maximum of 8 and 8 shown, over is 1, which leaves room for the new number.
  const int over = static_cast<int>(numbers_.size()) - m_smax_hurt_animation + 1;
  if (over > 0) restore_hurt_font(over);
}

void playerDisplay::play_hurt(int value) {
  make_room();
  battle_hurt_font_t* node = number_cache()->create_normal_font();
  if (!node) return;
  // The sideways offset lies between -60 and 99.
  engine::LabelBMFont* label = show_number(node, float(random_below(160) - 60), 60, kNumberZ, value);
  if (!label) return;
  label->setPosition(0, 0);
  label->runAction(CCHurtNumberAction::create(kNumberDuration, 0));
}

void playerDisplay::play_baoji(int value) {
  make_room();
  auto* node = static_cast<battle_baoji_hurt_font_t*>(number_cache()->create_baoji_font());
  if (!node) return;
  engine::LabelBMFont* label = show_number(node, float(random_below(100) - 30), 80, kCriticalNumberZ, value);
  if (!label) return;
  // Read after show_number has set the text, since the width depends on it.
  const float label_width = label->getContentSize().width;
  if (engine::Sprite* badge = node->getBadge()) {
    const engine::Size b = badge->getContentSize();
    badge->setPosition(0, b.height / 2);
    badge->setOpacity(255);
    // A badge 40 wide and 30 high with a label 60 wide puts the label at (40 + 30, 15) = (70, 15).
    label->setPosition(b.width + label_width / 2, b.height / 2);
    badge->runAction(CCHurtNumberAction::create(kNumberDuration, 0));
  } else {
    label->setPosition(label_width / 2, 0);
  }
  label->runAction(CCHurtNumberAction::create(kNumberDuration, 0));
}

void playerDisplay::recycle(battle_hurt_font_t* node) {
  number_cache()->restore(node);
  node->stopSubAction();
  node->removeFromParentAndCleanup(true);
  // Last, because the node is used up to here and this gives up the figure's reference.
  node->release();
}

void playerDisplay::restore_hurt_font(int n) {
  for (int i = 0; i < n && !numbers_.empty(); ++i) {
    battle_hurt_font_t* oldest = numbers_.front();
    numbers_.pop_front();
    recycle(oldest);
  }
}

void playerDisplay::clean_hurt_font() { restore_hurt_font(static_cast<int>(numbers_.size())); }

void playerDisplay::update(float dt) {
  tick_ += dt;
  // Time gathers until a tick of 0.3 s is full; the small margin absorbs float rounding.
  if (tick_ + 1e-5f < kLifetimeTick) return;
  std::deque<battle_hurt_font_t*> live;
  for (battle_hurt_font_t* n : numbers_) {
    // The whole gathered time comes off, so long frames count in full. With exact ticks a lifetime
    // of 2 ends at the seventh, as 7 * 0.3 = 2.1.
    n->lifetime -= tick_;
    if (n->lifetime <= 1e-5f) {
      // Recycling does not touch numbers_, so the loop can go on; the survivors are swapped in
      // afterwards.
      recycle(n);
    } else {
      live.push_back(n);
    }
  }
  numbers_.swap(live);
  tick_ = 0;
}

// Names, colours, scene

void playerDisplay::set_name(const char* name) {
  baseDisplay::set_name(name);
  if (!name_label_) {
    name_label_ = display_parts::name_label(name_text_, font_size_, name_colour_);
    if (!name_label_) return;
    name_label_->setPosition(name_point_);
    addChild(name_label_, 1, kNameTag);
  } else {
    name_label_->setString(name_text_);
  }
}

void playerDisplay::set_plus_color_base(float r, float g, float b, float a) {
  plus_base_[0] = r;
  plus_base_[1] = g;
  plus_base_[2] = b;
  plus_base_[3] = a;
}

void playerDisplay::onEnter() {
  baseDisplay::onEnter();
  // Every entry: leaving the scene with clean-up unschedules the update.
  scheduleUpdate();
  if (!entered_) {
    entered_ = true;
    play_default();
    if (armature_) {
      armature_->setPlusColor(plus_base_[0], plus_base_[1], plus_base_[2]);
      armature_->setPlusOpacity(plus_base_[3]);
    }
  }
  reset_stiff_bone();
  // Needs the bone looked up just before. A later entry builds the effect again because onExit
  // dropped it.
  if (stiff_bone_ && !stiff_effect_) {
    stiff_effect_ = singleton_t<armature_display_factory>::instance()->createArmature(kStiffEffectArmature);
    if (stiff_effect_) {
      stiff_effect_->retain();
      stiff_effect_->setVisible(false);
      addChild(stiff_effect_, kEffectZ);
      if (stiff_effect_->getArmature()) stiff_effect_->getArmature()->setAnimationCallback(this);
    }
  }
}

void playerDisplay::onExit() {
  drop_effect(stiff_effect_);
  drop_effect(protection_);
  // The numbers are the parent's children, so they would not leave with the figure.
  clean_hurt_font();
  baseDisplay::onExit();
}
