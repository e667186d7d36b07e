// The overlay's combat-power popup.
#include <cstdio>

#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/actions/CCNumberAnimation.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "platform/engine/director.h"
#include "platform/engine/label_bmfont.h"
#include "platform/engine/sprite.h"

namespace {

constexpr int kZCombat = 1;
constexpr int kCountTag = 0;
constexpr float kCountSeconds = 0.8f;
// Outlasts the count by 0.7 s, leaving the final value time to be read.
constexpr float kShownSeconds = 1.5f;
constexpr float kDifferenceGap = 10;

std::string number_text(const char* format, int value) {
  // Enough for a sign, the digits of a 32-bit int and the terminator; snprintf would cut anything
  // longer.
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

void CCNotificationLayer::build_combat_panel() {
  const engine::Size win = engine::Director::instance()->getWinSize();
  combat_panel_ = engine::Node::create();
  // The middle of the window, 100 units up: 960x640 gives (480, 420).
  combat_panel_->setPosition(win.width / 2, win.height / 2 + 100);
  engine::SpriteFrame* frame = ui_sprite_frame("sys_001.png");
  combat_panel_->addChild(frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create());
  combat_number_ = engine::LabelBMFont::create("0", "fnt/result_num.fnt");
  combat_number_->setPosition(combat_number_position_);
  combat_panel_->addChild(combat_number_);
  combat_difference_ = engine::LabelBMFont::create("+0", "fnt/comat1.fnt");
  combat_panel_->addChild(combat_difference_);
  // Built hidden; showing a change makes it visible.
  combat_panel_->setVisible(false);
  addChild(combat_panel_, kZCombat);
}

void CCNotificationLayer::show_comat_message(int old_value, int new_value) {
  // Nothing is shown until the panel has been built.
  if (!combat_panel_) return;
  // Set anew by each call, so a second change during the display gets the full time.
  combat_countdown_ = kShownSeconds;
  combat_panel_->setVisible(true);
  // A count still running from an earlier change would go on overwriting the number.
  combat_number_->stopActionByTag(kCountTag);
  combat_number_->setString(number_text("%d", old_value).c_str());
  engine::Action* count = CCNumberAnimation::create(kCountSeconds, old_value, new_value);
  count->setTag(kCountTag);
  combat_number_->runAction(count);
  combat_difference_->setString(number_text("+%d", new_value - old_value).c_str());
  // Measured while the label holds the old value. Widths of 80 and 40 give x = 40 + 10 + 20 = 70,
  // which leaves a gap of 10 between centred labels.
  const float x = combat_number_->getContentSize().width / 2 + kDifferenceGap +
                  combat_difference_->getContentSize().width / 2;
  combat_difference_->setPosition(x, combat_number_->getPosition().y);
}
