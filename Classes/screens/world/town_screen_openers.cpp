#include "Classes/screens/world/town_screen_openers.h"

#include "Classes/data/config_stage_records.h"
#include "Classes/flow/screen_openers.h"
#include "Classes/screens/world/CCLevelCopyUILayer.h"
#include "Classes/screens/world/CCcopy_guideUILayer.h"
#include "Classes/screens/world/CCdegaowangzongUILayer.h"
#include "Classes/screens/world/CCjinglangUILayer.h"
#include "Classes/screens/world/CCricangrenwuUILayer.h"
#include "Classes/ui/tips/stage_map_entry.h"

namespace {

template <class T>
CCUILayer* make(int) {
  return T::create();
}

// The stage map of a kind at the stage of the tag (0: none).
template <int Kind>
CCUILayer* stage_map(int stage) {
  return CCLevelCopyUILayer::for_stage(Kind, stage);
}

// Each opens with doModal(HUD, wait flag, 10) and centres itself.
const screen_opener kRows[] = {
    // The stage map: the HUD's message 1302 for a stage, its jinyin (10007) and mowang (10006) commands.
    {1302, stage_map<stage_group_normal>},
    {10007, stage_map<stage_group_jinyin>},
    {10006, stage_map<stage_group_mowang>},
    {10005, make<CCricangrenwuUILayer>},
    {10038, make<CCjinglangUILayer>},
    {kHonourClaimCommand, make<CCdegaowangzongUILayer>},
    {10039, make<CCcopy_guideUILayer>, true, true},
};

[[maybe_unused]] const bool kRegistered = (register_town_screen_openers(), true);

}  // namespace

void register_town_screen_openers() {
  for (const screen_opener& row : kRows) register_screen_opener(row);
  // The item cell's get button opens the stage map at a stage that drops its item.
  set_stage_map_maker(stage_map<stage_group_normal>);
}
