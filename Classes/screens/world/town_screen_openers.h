#pragma once
// The HUD commands of the small town screens: 10005 the daily-task panel,
// 10038 the six-entry menu, the HUD's honour command the daily honour panel,
// 10039 the stage guide. The rows are registered when the library loads;
// registering again changes nothing.
#include "Classes/flow/gameuilayer.h"

constexpr int kHonourClaimCommand = gameuilayer2::kHonourClaimCommand;

void register_town_screen_openers();
