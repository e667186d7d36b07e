#pragma once
// What the battle HUD's information panels share: each is a template screen
// of the panel file, always built new (never taken from the layer cache), that
// takes no touches of its own (their menus take theirs), and is filled by tag.
#include "Classes/ui/templates/CCUILayer.h"
#include "platform/engine/geometry.h"

namespace engine {
class ProgressTimer;
}

constexpr const char* kPanelSheet = "ui/ui_battle_panels.plist";
constexpr const char* kPanelTexture = "ui/ui_battle_panels.png";
constexpr const char* kPanelTemplates = "ui/ui_battle_panels.xml";

// Registers the panels' sheet and the battle sheet, and loads the panels'
// templates unless template `template_id` is known; false (logged) when the
// file cannot be read.
bool load_battle_panel_templates(int template_id);

// Puts a progress bar of the same picture in the place of the parent's sprite
// of the tag, with the midpoint and change rate given, at the percentage;
// null when the parent has no such sprite.
engine::ProgressTimer* replace_sprite_with_bar(engine::Node* parent, int tag, const engine::Point& midpoint,
                                               const engine::Point& rate, float percentage);

// Window timers of the panels fire through this callback, which hands them to
// the window at once (as message 275).
void panel_timer_proc(int handle, long id, unsigned long interval_ms, long reserved);

class battle_panel : public CCUILayer {
 public:
  explicit battle_panel(int template_id) : CCUILayer(template_id) { m_touch = false; }
  // Entering the scene shows nothing: the HUD shows and hides its panels.
  void active() override {}

  // The label of the tag shows the text; nothing without such a label.
  void set_text(int tag, const char* text);
  const char* text(int tag) const;
  void show(int tag, bool visible);
  // The sprite of the tag shows the frame (logged when no sheet has it).
  void set_frame(int tag, const char* frame);
  engine::ProgressTimer* replace_with_bar(int tag, const engine::Point& midpoint, const engine::Point& rate,
                                          float percentage) {
    return replace_sprite_with_bar(this, tag, midpoint, rate, percentage);
  }
};

// A new panel of the class: its templates loaded, initialised, autoreleased;
// null when the template cannot be built.
template <class T, class... Args>
T* create_battle_panel(Args&&... args) {
  if (!load_battle_panel_templates(T::kTemplateId)) return nullptr;
  return new_ui_screen<T>(std::forward<Args>(args)...);
}
