#pragma once
// The HUD commands of the small town screens: 10005 the daily-task panel,
// 10038 the six-entry menu, kHonourClaim the daily honour panel, 10039 the
// stage guide; and the stage map (1302 at a stage, 10007 jinyin, 10006
// mowang), which the item cell's get button opens too. The rows are
// registered when the library loads; registering again changes nothing.
constexpr int kHonourClaimCommand = 10068;

void register_town_screen_openers();
