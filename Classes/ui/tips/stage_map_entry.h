#pragma once
// The item cell's get button opens the stage map at the stage that drops the
// item. The stage map is a feature screen, which the toolkit does not name:
// the feature screens set here how it is made.
class CCUILayer;

// Makes the stage map showing `stage`, not yet opened; null when it cannot.
using stage_map_maker = CCUILayer* (*)(int stage);
void set_stage_map_maker(stage_map_maker make);
// The stage map for the stage; null (logged) while no maker is set or when it cannot be built.
CCUILayer* make_stage_map(int stage);
