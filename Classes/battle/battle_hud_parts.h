#pragma once
// Where the battle HUD's later parts join it: the information panels that
// initUILayer places (role information, generals, map name, boss and arena
// bars, damage rank) and the steps of onEnter that belong to them (the base
// values, the world-boss queries, the guide). Each hook is empty until its
// part installs it; the HUD calls whichever is set.
#include <functional>

class BattleUILayer2;

struct battle_hud_parts {
  using hook = std::function<void(BattleUILayer2&)>;
  // During initUILayer, after the HUD's own elements.
  hook init_panels;
  // At the end of onEnter.
  hook on_enter;

  static battle_hud_parts& get();
};
