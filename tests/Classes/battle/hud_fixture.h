#pragma once
// The battle HUD alone on a battle scene, run by the simulation the test
// holds; the scene replaces the running one at the next frame.
class BattleUILayer2;
class battleman2;

namespace battle_test {

BattleUILayer2* show_battle_hud(battleman2* bm);

}  // namespace battle_test
