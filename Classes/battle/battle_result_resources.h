#pragma once
// The result screens' pictures and templates: the result sheet (stars,
// portraits, item slots), found through the toolkit's frame registry, and the
// template file of the star panel, the arena panel and the activity ranking.
#include "Classes/ui/templates/CCUILayer.h"

constexpr const char* kResultSheet = "ui/ui_battle_result.plist";
constexpr const char* kResultTexture = "ui/ui_battle_result.png";
constexpr const char* kResultTemplates = "ui/ui_battle_result.xml";

// Registers the result sheet and loads the templates unless template
// `template_id` is known already; false (logged) when the file cannot be read.
bool load_battle_result_resources(int template_id);

// A new result panel of class T (never from the layer cache), its resources
// loaded first; null without its template.
template <class T>
T* create_result_panel() {
  if (!load_battle_result_resources(T::kTemplateId)) return nullptr;
  return new_ui_screen<T>();
}
