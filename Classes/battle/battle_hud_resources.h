#pragma once
// The battle HUD's pictures and templates: frames of the battle sheet, found
// through the toolkit's frame registry (which loads the sheet on the first
// lookup), and the template file of its panels.
namespace engine {
class Sprite;
}

constexpr const char* kControlSheet = "ui/ui_zhandou.plist";
constexpr const char* kControlTexture = "ui/ui_zhandou.png";
constexpr const char* kHudTemplates = "ui/ui_battle.xml";

// Registers a sheet and loads a template file unless template `template_id`
// is known already; false (logged) when the file cannot be read.
bool load_battle_sheet_and_templates(const char* sheet, const char* texture, const char* file, int template_id);

// Registers the battle sheet and loads the panels' templates unless template
// `template_id` is known already; false (logged) when the file cannot be read.
bool load_battle_hud_resources(int template_id);

// A sprite showing the frame; an empty sprite (logged) when no sheet has it.
engine::Sprite* hud_sprite(const char* frame);
