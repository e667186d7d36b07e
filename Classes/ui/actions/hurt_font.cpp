/*
 * Builds the label nodes for normal and critical damage numbers and recycles them through two idle
 * sets, one for each kind. A create call hands out a node with one reference that belongs to the
 * caller, whether the node was idle or new. restore adds a reference for the cache, so the caller
 * still has to release its own. Neither step resets the label's text or the lifetime, so a reused
 * node shows its old number until the caller sets a new one.
 */
#include "Classes/ui/actions/hurt_font.h"

#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "platform/engine/label_bmfont.h"
#include "platform/engine/sprite.h"

namespace {
constexpr const char* kInitialText = "9999";
}

// battle_hurt_font_t

battle_hurt_font_t::~battle_hurt_font_t() = default;

bool battle_hurt_font_t::initWithFont(const char* font) {
  if (!Node::init()) return false;
  font_ = font;
  label_ = engine::LabelBMFont::create(kInitialText, font);
  if (!label_) return false;
  addChild(label_);
  return true;
}

void battle_hurt_font_t::stopSubAction() {
  if (label_) label_->stopAllActions();
}

// battle_normal_hurt_font_t

battle_normal_hurt_font_t* battle_normal_hurt_font_t::create() {
  return engine::create_node<battle_normal_hurt_font_t>();
}

// battle_baoji_hurt_font_t

battle_baoji_hurt_font_t* battle_baoji_hurt_font_t::create() {
  return engine::create_node<battle_baoji_hurt_font_t>();
}

bool battle_baoji_hurt_font_t::init() {
  if (!initWithFont(kFont)) return false;
  make_badge();
  return true;
}

// A missing frame is no failure: init still succeeds and the number shows without a badge. Calling
// it again is harmless, since an existing badge is kept.
void battle_baoji_hurt_font_t::make_badge() {
  if (badge_) return;
  engine::SpriteFrame* frame = singleton_t<CCSceneResoureSp>::instance()->spriteFrameByName(kBadgeFrame);
  if (!frame) return;
  badge_ = engine::Sprite::createWithSpriteFrame(frame);
  if (badge_) addChild(badge_);
}

void battle_baoji_hurt_font_t::stopSubAction() {
  stopAllActions();
  if (badge_) badge_->stopAllActions();
}

// hurt_font_cache_t

hurt_font_cache_t::~hurt_font_cache_t() {
  for (battle_hurt_font_t* n : normal_) n->release();
  for (battle_hurt_font_t* n : baoji_) n->release();
}

// The set must not be empty; both callers check first. Nothing is released here because the set's
// reference goes to the caller.
battle_hurt_font_t* hurt_font_cache_t::take(std::set<battle_hurt_font_t*>& idle) {
  battle_hurt_font_t* node = *idle.begin();
  idle.erase(idle.begin());
  return node;
}

battle_hurt_font_t* hurt_font_cache_t::create_normal_font() {
  if (!normal_.empty()) return take(normal_);
  battle_hurt_font_t* node = battle_normal_hurt_font_t::create();
  if (node) node->retain();
  return node;
}

battle_hurt_font_t* hurt_font_cache_t::create_baoji_font() {
  if (!baoji_.empty()) {
    auto* node = static_cast<battle_baoji_hurt_font_t*>(take(baoji_));
    // The frame may have been absent when this node was made, so each reuse tries again.
    node->make_badge();
    return node;
  }
  battle_hurt_font_t* node = battle_baoji_hurt_font_t::create();
  if (node) node->retain();
  return node;
}

void hurt_font_cache_t::restore(battle_hurt_font_t* node) {
  std::set<battle_hurt_font_t*>* idle = nullptr;
  if (dynamic_cast<battle_baoji_hurt_font_t*>(node)) {
    idle = &baoji_;
  } else if (dynamic_cast<battle_normal_hurt_font_t*>(node)) {
    idle = &normal_;
  }
  // A node that is already idle gets no second reference, since the set holds it once and would
  // give back only one.
  if (!idle || !idle->insert(node).second) return;
  node->retain();
}
