/*
 * Small helpers without state of their own that turn play codes into movement names, frame names
 * into sprites and names into labels, plus a bounded text copy.
 */
#include "Classes/ui/displays/display_parts.h"

#include <cstring>

#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/sprite.h"

namespace display_parts {

const char* play_code_movement(int code, bool battle) {
  // Indexed by play code, so the order must follow the enum; 0 and kExplicit (8) fail the range
  // check and give null.
  static const char* const movements[] = {nullptr, "idle", "run", "land", "fall", "die", "fly", "victory"};
  if (code < kIdle || code > kVictory) return nullptr;
  if (code == kVictory && !battle) return nullptr;
  return movements[code];
}

engine::Sprite* frame_sprite(const char* frame) {
  engine::SpriteFrame* f = singleton_t<CCSceneResoureSp>::instance()->spriteFrameByName(frame);
  return f ? engine::Sprite::createWithSpriteFrame(f) : nullptr;
}

engine::LabelTTF* name_label(const char* name, float font_size, const engine::Color3B& colour) {
  engine::LabelTTF* label = engine::LabelTTF::create(name, "fnt/fzcy.ttf", font_size);
  if (!label) return nullptr;
  label->setColor(colour);
  label->enableStroke(engine::Color3B{47, 5, 5}, 0.2f);
  return label;
}

void copy_text(char* out, std::size_t size, const char* text) {
  if (!text) text = "";
  std::size_t n = std::strlen(text);
  // size must be at least 1, or size - 1 wraps round. A 70-byte text in a 64-byte buffer is cut to
  // 63 bytes, with the NUL at index 63.
  if (n > size - 1) n = size - 1;
  std::memcpy(out, text, n);
  out[n] = '\0';
}

}  // namespace display_parts
