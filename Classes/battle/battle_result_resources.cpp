/*
 * Loads the result screens' sheet and templates through the battle HUD's shared loader.
 */
#include "Classes/battle/battle_result_resources.h"

#include "Classes/battle/battle_hud_resources.h"

bool load_battle_result_resources(int template_id) {
  return load_battle_sheet_and_templates(kResultSheet, kResultTexture, kResultTemplates, template_id);
}
