#include "Classes/screens/world/town_screen_openers.h"

#include "Classes/flow/screen_openers.h"
#include "Classes/screens/world/CCcopy_guideUILayer.h"
#include "Classes/screens/world/CCdegaowangzongUILayer.h"
#include "Classes/screens/world/CCjinglangUILayer.h"
#include "Classes/screens/world/CCricangrenwuUILayer.h"

namespace {

template <class T>
CCUILayer* make(int) {
  return T::create();
}

// Each opens with doModal(HUD, wait flag, 10) and centres itself.
const screen_opener kRows[] = {
    {10005, make<CCricangrenwuUILayer>},
    {10038, make<CCjinglangUILayer>},
    {kHonourClaimCommand, make<CCdegaowangzongUILayer>},
    {10039, make<CCcopy_guideUILayer>, true, true},
};

[[maybe_unused]] const bool kRegistered = (register_town_screen_openers(), true);

}  // namespace

void register_town_screen_openers() {
  for (const screen_opener& row : kRows) register_screen_opener(row);
}
