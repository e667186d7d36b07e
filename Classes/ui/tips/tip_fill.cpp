/*
 * Looks up records and texts in the global config and writes them into children found by tag. The
 * setters test the parent, the child and the child's type before they write, so a fill routine can
 * run on a template that lacks some of the parts.
 */
#include "Classes/ui/tips/tip_fill.h"

#include "Classes/data/global_config.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "engine_ext/CCHtmlTTF.h"
#include "message_queue/singleton.h"
#include "message_queue/text_helpers.h"
#include "platform/engine/protocols.h"

namespace tip_fill {

const char* text(int id) {
  const char* t = singleton_t<global_config_t>::instance()->get_string(unsigned(id));
  // Never null, so callers can build a std::string from the result, which a null pointer would not
  // allow.
  return t ? t : "";
}

std::string text_with(int id, const std::string& p0) {
  // The buffer holds 511 characters and the terminator, which bounds the finished text.
  char out[512];
  replace_string(out, sizeof out, text(id), "#p0#", p0.c_str());
  return out;
}

const item_base_item* item(int id) { return singleton_t<global_config_t>::instance()->get_item_base_item(unsigned(id)); }

const char* name(int item_id) {
  const item_base_item* base = item(item_id);
  return base ? text(base->n) : "";
}

void set_text(engine::Node* parent, int tag, const std::string& t) {
  engine::Node* child = parent ? parent->getChildByTag(tag) : nullptr;
  // A null child fails both casts, so a missing element falls through without a write.
  if (auto* label = dynamic_cast<engine::LabelProtocol*>(child)) {
    label->setString(t.c_str());
  } else if (auto* rich = dynamic_cast<CCHtmlTTF*>(child)) {
    rich->setString(t.c_str());
  }
}

void set_number(engine::Node* parent, int tag, long long value) { set_text(parent, tag, std::to_string(value)); }

void set_icon(engine::Node* parent, int tag, int item_id) {
  if (auto* icon = dynamic_cast<CCMyitemSprite*>(parent ? parent->getChildByTag(tag) : nullptr)) {
    icon->initWithItemDict(item_id, 0, 0, 1);
  }
}

void set_visible(engine::Node* parent, int tag, bool visible) {
  if (engine::Node* child = parent ? parent->getChildByTag(tag) : nullptr) child->setVisible(visible);
}

void set_color(engine::Node* parent, int tag, const engine::Color3B& color) {
  if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(parent ? parent->getChildByTag(tag) : nullptr)) {
    rgba->setColor(color);
  }
}

}  // namespace tip_fill
