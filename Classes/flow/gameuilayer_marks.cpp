// The HUD's mark rules: which buttons carry a dot or a glow, recomputed from
// the player document every second and in every relayout.
#include <algorithm>
#include <ctime>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/gameuilayer.h"
#include "Classes/flow/hud_task_tracker.h"
#include "message_queue/singleton.h"

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }
global_config_t* config() { return singleton_t<global_config_t>::instance(); }

// The hint tests' "any general" and the wing's item type.
constexpr int kAnyGeneral = -1, kWingType = 7;

// Seconds since local midnight of a time; -1 when the local time fails.
int second_of_day(int t) {
  const std::time_t when = t;
  std::tm local{};
  if (!localtime_r(&when, &local)) return -1;
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

bool equipment_hint(const player_doc& d, const global_config_t& c) {
  const int level = d.quick.m_level;
  return d.is_can_enhance_equip(0, kWingType, kAnyGeneral) ||
         (level >= c.custom.slot && d.is_can_inlay_equip(0, kWingType, kAnyGeneral)) ||
         (level >= c.custom.totem && d.is_can_grave_equip(0, 0, kAnyGeneral));
}

bool wing_hint(const player_doc& d) {
  return d.is_can_enhance_equip(kWingType, -1, kAnyGeneral) || d.is_can_evolve_equip(kWingType, -1, kAnyGeneral) ||
         d.is_can_inlay_equip(kWingType, -1, kAnyGeneral);
}

// A world-boss row the player's level and VIP level reach, open at this time of day.
bool world_boss_open(const player_doc& d, const global_config_t& c, int now) {
  const int second = second_of_day(now);
  const int rows = std::min<int>(c.world_boss_count, world_boss_capacity);
  for (int i = 0; i < rows; ++i) {
    const world_boss_config& row = c.world_bosses[i];
    if (d.quick.m_level >= row.level && d.quick.m_vip_level >= row.vip && second >= row.opendt &&
        second < row.closedt) {
      return true;
    }
  }
  return false;
}

}  // namespace

void gameuilayer2::refresh_all_cd() {
  check_button_state();
  if (role_head_) role_head_->refresh();
}

void gameuilayer2::check_button_state() {
  // Tasks: the first offered task of the main slot, the branch slots and
  // slot 14, when the player has reached its level.
  player_doc* d = doc();
  bool offered = false;
  for (int slot : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}) {
    const task_slot& s = d->data.tasks[slot];
    if (s.task_id == 0 || s.state != 1) continue;
    const task_data_t* task = d->get_task_data(s.task_id);
    offered = task && d->quick.m_level >= task->m_unlock_level;
    break;
  }
  show_button_dot(10064, offered);
  show_button_dot(10012, true);
  show_button_dot(10033, equipment_hint(*d, *config()));
  show_button_dot(10040, wing_hint(*d));
  show_button_dot(10034, d->is_can_skill_enhance(-1, 0, kAnyGeneral) != 0);
  // 7-day reward: the next claim time has come.
  show_button_dot(10001, static_cast<long long>(player_doc::now()) >= static_cast<long long>(d->data.tmp.A[8]));
  // Mail: the unread mark while the list is fresh, else the list is asked for.
  if (player_doc::now() < d->data.mail.next_refresh) {
    show_button_dot(10073, d->data.mail.attention == 1);
  } else {
    d->get_mail_info();
  }
}

void gameuilayer2::check_button_ani() {
  const int now = player_doc::now();
  show_button_animation(10003, true);
  show_button_animation(10069, world_boss_open(*doc(), *config(), now));
  // First-run gift: its sale ends at the configured time; until then it glows.
  const int gift_end = config()->first_run_gift.endtm;
  if (gift_end > 0 && now >= gift_end) {
    show_temporary_button(10070, false);
  } else {
    show_button_animation(10070, true);
  }
}
