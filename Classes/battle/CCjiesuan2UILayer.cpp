/*
 * Prepares the star panel on entering: the first time it puts a default icon into each item slot
 * and adds an empty portrait sprite, then it hides the parts and writes the stage's condition
 * texts. The map id must be set before the panel enters, or refresh be called after it, since the
 * texts are read from the stage record only there.
 */
#include "Classes/battle/CCjiesuan2UILayer.h"

#include "Classes/battle/battle_result_resources.h"
#include "Classes/data/CCDictTranslate.h"
#include "Classes/data/global_config.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "message_queue/singleton.h"
#include "message_queue/text_helpers.h"
#include "platform/engine/protocols.h"
#include "platform/engine/sprite.h"

namespace {

constexpr int kTextTitle = 21832, kTextTime = 21833, kTextCombo = 21834;

global_config_t* config() { return singleton_t<global_config_t>::instance(); }

}  // namespace

CCjiesuan2UILayer* CCjiesuan2UILayer::create() { return create_result_panel<CCjiesuan2UILayer>(); }

void CCjiesuan2UILayer::onEnter() {
  CCUILayer::onEnter();
  // The portrait doubles as the mark that the one-time children exist, so entering again adds no
  // second set of icons.
  if (!portrait_) {
    for (int tag = kTagFirstSlot; tag <= kTagLastSlot; ++tag) {
      engine::Node* slot = getChildByTag(tag);
      CCMyitemSprite* icon = slot ? CCMyitemSprite::createWithSpriteFrameName(CCDictTranslate().get_item_default_icon(0))
                                  : nullptr;
      if (!icon) continue;
      const engine::Size size = slot->getContentSize();
      icon->setPosition(size.width / 2, size.height / 2);
      slot->addChild(icon, 0, kTagSlotIcon);
    }
    portrait_ = engine::Sprite::create();
    addChild(portrait_, kPortraitZ);
  }
  // Hiding comes after the children are made, as the new portrait would otherwise stay visible.
  hide_jiesuanInfo();
  refresh();
}

void CCjiesuan2UILayer::hide_jiesuanInfo() {
  // The loop relies on the tags from the experience label to the last star being one unbroken
  // range; tags without a child are passed over.
  for (int tag = kTagExp; tag <= kTagLastStar; ++tag) {
    if (engine::Node* node = getChildByTag(tag)) node->setVisible(false);
  }
  if (portrait_) portrait_->setVisible(false);
}

void CCjiesuan2UILayer::refresh() {
  // An unknown stage shows its conditions with 0.
  const map_item* item = config()->get_map_item(unsigned(map_id_));
  const stage_target target = item ? item->targets[0] : stage_target{};
  auto put = [this](int tag, const char* text) {
    engine::Node* node = getChildByTag(tag);
    auto* label = dynamic_cast<engine::LabelProtocol*>(node);
    if (!label) return;
    label->setString(text);
    node->setAnchorPoint(engine::Point(0, 0));
    // The text must be set first, because the shift uses the width of the new text: a label at x
    // 100 that becomes 40 wide moves to 140.
    node->setPosition(node->getPosition().x + node->getContentSize().width, node->getPosition().y);
  };
  // Puts the number in place of #p0# in the configured text; the result is built in a buffer of
  // 256 bytes.
  auto with_value = [](int text_id, int value) {
    char text[256];
    replace_string(text, sizeof text, config()->get_string(unsigned(text_id)), "#p0#", std::to_string(value).c_str());
    return std::string(text);
  };
  put(kTagTitle, config()->get_string(kTextTitle));
  put(kTagTime, with_value(kTextTime, target.tm).c_str());
  put(kTagCombo, with_value(kTextCombo, target.combo).c_str());
}
