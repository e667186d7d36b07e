#pragma once
// The battle HUD's pictures: frames of the battle sheet, found through the
// toolkit's frame registry (which loads the sheet on the first lookup).
namespace engine {
class Sprite;
}

constexpr const char* kControlSheet = "ui/ui_zhandou.plist";
constexpr const char* kControlTexture = "ui/ui_zhandou.png";

// A sprite showing the frame; an empty sprite (logged) when no sheet has it.
engine::Sprite* hud_sprite(const char* frame);
