#pragma once
// The benchmarks' fight that never ends: two sides of roles with HP beyond any
// damage, all on the AI with chains, skills and multi-hit bullets, in one
// wide area of the battle's ground.
#include "Classes/battle/battleman2.h"

namespace bench_battle {

inline void add_fighters(battleman2& bm, int per_side) {
  bm.post = [](int, CMessageBody*, int) { return 0; };
  bm.state = BS_FIGHT;
  bm.second_timer = 0;
  bm.min_x = 0;
  bm.max_x = 2400;
  bm.min_y = 100;
  bm.max_y = 400;
  bm.area_x1 = 2400;
  const int own[] = {14001, 14002, 14003, 14011, 14012, 14013, 14014};
  const int foes[] = {20001, 20002, 20003, 14014};
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < per_side; ++i) {
      add_role_param p;
      p.id = side * 1000 + i + 1;
      p.cfg = side == 0 ? own[i % 7] : foes[i % 4];
      p.side = side;
      p.ai_level = 8;
      p.face = side == 0 ? 1 : -1;
      p.x = side == 0 ? 600.0f + 10.0f * static_cast<float>(i) : 900.0f - 10.0f * static_cast<float>(i);
      p.y = 120.0f + static_cast<float>((i * 37) % 260);
      bm.add_role(p);
      CCRole* r = bm.get_role(p.id);
      r->combat.max_hp = 1e12;
      r->combat.atk = r->combat.skill_atk = 500;
      r->combat.def = r->combat.skill_def = 200;
      for (skill_slot& s : r->skills) {
        s.cd = 3;
        s.power = 1;
      }
      bm.init_role_statistics(r);
    }
  }
  bm.switch_enemy_ai(true);
}

}  // namespace bench_battle
