#pragma once
// Damage numbers: small nodes holding a bitmap-font label (critical hits also
// a badge), kept in a process-wide cache of idle nodes so that a battle takes
// its numbers from the cache instead of creating nodes while it runs.
#include <set>
#include <string>

#include "engine_ext/object_pool.h"
#include "message_queue/singleton.h"
#include "platform/engine/node.h"

namespace engine {
class LabelBMFont;
class Sprite;
}

class battle_hurt_font_t : public engine::Node {
 public:
  ~battle_hurt_font_t() override;
  // Stops the actions the number runs.
  virtual void stopSubAction();

  engine::LabelBMFont* getLabel() const { return label_; }
  const std::string& getFontFile() const { return font_; }
  float lifetime = 0;  // seconds left on screen; the figure showing it counts it down
  const char* typeName() const override { return "battle_hurt_font_t"; }

 protected:
  bool initWithFont(const char* font);

 private:
  engine::LabelBMFont* label_ = nullptr;  // child
  std::string font_;
};

class battle_normal_hurt_font_t : public battle_hurt_font_t {
  CC_POOLED_CLASS(battle_normal_hurt_font_t)

 public:
  static constexpr const char* kFont = "fnt/hurt_num.fnt";
  // Autoreleased.
  static battle_normal_hurt_font_t* create();
  bool init() override { return initWithFont(kFont); }
  const char* typeName() const override { return "battle_normal_hurt_font_t"; }
};

class battle_baoji_hurt_font_t : public battle_hurt_font_t {
  CC_POOLED_CLASS(battle_baoji_hurt_font_t)

 public:
  static constexpr const char* kFont = "fnt/baoji_num.fnt";
  static constexpr const char* kBadgeFrame = "ui07_baoji_t.png";
  static battle_baoji_hurt_font_t* create();
  bool init() override;
  void stopSubAction() override;
  // Makes the badge from its sprite frame when there is none yet and the frame exists.
  void make_badge();
  engine::Sprite* getBadge() const { return badge_; }
  const char* typeName() const override { return "battle_baoji_hurt_font_t"; }

 private:
  engine::Sprite* badge_ = nullptr;  // child
};

// Idle numbers by kind, lowest address first; each holds one reference of the cache.
class hurt_font_cache_t {
 public:
  ~hurt_font_cache_t();
  // An idle node (the cache's reference passes to the caller) or a new one
  // retained for the caller.
  battle_hurt_font_t* create_normal_font();
  battle_hurt_font_t* create_baoji_font();
  // Takes a reference and keeps the node as idle; nodes of neither kind are ignored.
  void restore(battle_hurt_font_t* node);
  std::size_t idle_normal() const { return normal_.size(); }
  std::size_t idle_baoji() const { return baoji_.size(); }

 private:
  static battle_hurt_font_t* take(std::set<battle_hurt_font_t*>& idle);
  std::set<battle_hurt_font_t*> normal_;
  std::set<battle_hurt_font_t*> baoji_;
};
