/*
 * Gives the panels their common tools: loading the sheets and templates, passing timer ticks on as
 * window messages, and changing children by tag. A panel's factory calls the loader before
 * building, since the screen is made from its template. The tag helpers do nothing when the child
 * is missing or of another kind, so a panel can be filled without checking its template first.
 */
#include "Classes/battle/panels/battle_panel.h"

#include "Classes/battle/battle_hud_resources.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/protocols.h"
#include "platform/engine/sprite.h"

bool load_battle_panel_templates(int template_id) {
  CCSceneResoureSp* sheets = singleton_t<CCSceneResoureSp>::instance();
  sheets->add(kPanelSheet, kPanelTexture);
  sheets->add(kControlSheet, kControlTexture);
  CCUITemplate* templates = CCUITemplate::shareTemplate();
  // The panel file is read only while the asked template is unknown; one load serves the later
  // panels whose templates it holds.
  if (templates->frame(template_id) || templates->addTemplate(kPanelTemplates)) return true;
  LOG_ERROR("battle panel templates %s not loaded", kPanelTemplates);
  return false;
}

void panel_timer_proc(int handle, long id, unsigned long interval_ms, long) {
  // The timer id travels as wparam, which is how a panel's OnWndMsg tells its timers apart.
  CCSendMessage(handle, WM_TIMER_MSG, id, long(interval_ms));
}

void battle_panel::set_text(int tag, const char* text) {
  if (auto* label = dynamic_cast<engine::LabelProtocol*>(getChildByTag(tag))) label->setString(text);
}

const char* battle_panel::text(int tag) const {
  auto* label = dynamic_cast<engine::LabelProtocol*>(getChildByTag(tag));
  // A missing label reads as the empty text, not null.
  return label ? label->getString() : "";
}

void battle_panel::show(int tag, bool visible) {
  if (engine::Node* node = getChildByTag(tag)) node->setVisible(visible);
}

void battle_panel::set_frame(int tag, const char* frame) {
  auto* sprite = dynamic_cast<engine::Sprite*>(getChildByTag(tag));
  if (!sprite) return;
  if (engine::SpriteFrame* f = ui_sprite_frame(frame)) {
    sprite->setDisplayFrame(f);
  } else {
    LOG_WARN("battle panel %d: no frame %s", m_template_id, frame);
  }
}

engine::ProgressTimer* replace_sprite_with_bar(engine::Node* parent, int tag, const engine::Point& midpoint,
                                               const engine::Point& rate, float percentage) {
  auto* sprite = dynamic_cast<engine::Sprite*>(parent->getChildByTag(tag));
  if (!sprite) return nullptr;
  engine::SpriteFrame* frame = ui_sprite_frame(sprite->getFrameName().c_str());
  // Without a known frame the bar gets an empty sprite, so the caller still receives a bar.
  engine::ProgressTimer* bar =
      engine::ProgressTimer::create(frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create());
  bar->setType(engine::ProgressTimer::Type::kBar);
  bar->setMidpoint(midpoint);
  bar->setBarChangeRate(rate);
  bar->setPercentage(percentage);
  bar->setPosition(sprite->getPosition());
  bar->setAnchorPoint(sprite->getAnchorPoint());
  bar->setVisible(sprite->isVisible());
  // Position, anchor, visibility and z order are all read before the removal below, which may
  // destroy the sprite. The bar then takes the same z order and tag, so show() with that tag now
  // acts on the bar.
  const int z = sprite->getZOrder();
  parent->removeChild(sprite, true);
  parent->addChild(bar, z, tag);
  return bar;
}
