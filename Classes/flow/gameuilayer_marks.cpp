// The HUD's mark rules: which buttons carry a dot, a counter or a glow, and
// which passing buttons go, recomputed from the player document and the
// configuration every second and in every relayout.
#include <algorithm>
#include <ctime>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/data/player_counters.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/gameuilayer.h"
#include "Classes/flow/hud_task_tracker.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "message_queue/singleton.h"

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }
global_config_t* config() { return singleton_t<global_config_t>::instance(); }

// The hint tests' "any general" and the wing's item type.
constexpr int kAnyGeneral = -1, kWingType = 7;
// The role head's VIP button and the tag of a button's dot.
constexpr int kVipCommand = 10010, kMarkDotTag = 12;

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


int clamp_left(int allowance, int used) { return std::max(0, allowance - used); }

int entries_per_day(const level_sp_item* row) { return row ? row->p0 : 0; }

// The row of the online-time reward being waited for: the registration list
// first, then the online list; null once both are taken.
const economy_row* online_row(const global_config_t& c, unsigned taken) {
  const reward_category& first = c.rewards[reward_register];
  if (taken < first.rows.size()) return &first.rows[taken];
  const reward_category& next = c.rewards[reward_ol1];
  const std::size_t index = taken - first.rows.size();
  return index < next.rows.size() ? &next.rows[index] : nullptr;
}

// A level reward whose level is reached and whose claimed bit is clear.
bool level_reward_open(const player_doc& d, const global_config_t& c, const reward_counters& r) {
  const std::vector<economy_row>& rows = c.rewards[reward_level].rows;
  for (std::size_t i = 0; i < rows.size() && i < 32; ++i) {
    if (d.quick.m_level >= rows[i].sec && !(r.level_rewards_claimed & (1u << i))) return true;
  }
  return false;
}

// An hourly-stamina window open at this time of day after the last one collected.
bool hourly_window_open(const global_config_t& c, const reward_counters& r, int now) {
  const int second = second_of_day(now);
  for (int j = 0; j < misc_hour_tili_slots; ++j) {
    const int start = c.misc.hour_tili_dt[j];
    if (start < 0) continue;
    if (second >= start * 3600 && second < start * 3600 + c.misc.hour_tili_length && r.hourly_collected < j) {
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
  refresh_main_task_state();
  show_button_dot(10012, true);
  refresh_equip_enchance_state();
  refresh_wing_enchance_state();
  refresh_skill_enhance_state();
  refresh_reward_state();
  refresh_register_reward_state();
  refresh_rixingyishan_state();
  refresh_daily_task_state();
  refresh_zhuanjinbi_state();
  refresh_vip_state();
  refresh_mail_state();
  refresh_button_amount();
  // Cumulative recharge: a step the total has passed and not yet taken; the
  // button goes once all fifteen steps are taken.
  const reward_counters r = read_reward_counters();
  constexpr unsigned kAllSteps = (1u << 15) - 1;
  if ((r.recharge_claimed & kAllSteps) == kAllSteps) {
    show_temporary_button(10002, false);
  } else {
    const std::vector<economy_row>& rows = config()->rewards[reward_chongzhi].rows;
    bool due = false;
    for (std::size_t i = 0; i < rows.size() && i < 15; ++i) {
      due = due || (unsigned(std::max(0, rows[i].sec)) < r.cumulative_recharge && !(r.recharge_claimed & (1u << i)));
    }
    show_button_dot(10002, due);
  }
}

void gameuilayer2::refresh_main_task_state() {
  // The first offered task of the main slot, the branch slots and slot 14,
  // when the player has reached its level.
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
}

void gameuilayer2::refresh_equip_enchance_state() { show_button_dot(10033, equipment_hint(*doc(), *config())); }

void gameuilayer2::refresh_wing_enchance_state() { show_button_dot(10040, wing_hint(*doc())); }

void gameuilayer2::refresh_skill_enhance_state() {
  show_button_dot(10034, doc()->is_can_skill_enhance(-1, 0, kAnyGeneral) != 0);
}

void gameuilayer2::refresh_mail_state() {
  // The unread mark while the list is fresh, else the list is asked for.
  player_doc* d = doc();
  if (player_doc::now() < d->data.mail.next_refresh) {
    show_button_dot(10073, d->data.mail.attention == 1);
  } else {
    d->get_mail_info();
  }
}

void gameuilayer2::refresh_reward_state() {
  // 7-day rewards: a dot once the next claim time has come; the button goes
  // once every configured day is taken, which only happens when no list of
  // repeating days follows the first week.
  const global_config_t& c = *config();
  const reward_counters r = read_reward_counters();
  if (c.rewards[reward_dau1].rows.empty() && r.seven_day_taken >= c.rewards[reward_wau].rows.size() &&
      !c.rewards[reward_wau].rows.empty()) {
    show_temporary_button(10001, false);
    return;
  }
  show_button_dot(10001, static_cast<long long>(player_doc::now()) >= static_cast<long long>(r.seven_day_next));
}

void gameuilayer2::refresh_register_reward_state() {
  const player_doc& d = *doc();
  const global_config_t& c = *config();
  const reward_counters r = read_reward_counters();
  const long long now = player_doc::now();
  const economy_row* online = online_row(c, r.online_taken);
  const bool online_due = online && now >= static_cast<long long>(r.online_wait_start) + online->sec;
  const bool level_open = level_reward_open(d, c, r);
  show_button_dot(10000, online_due || level_open || now >= static_cast<long long>(r.daily_reward_at));
  show_button_dot(10013, hourly_window_open(c, r, int(now)) || level_open);
}

void gameuilayer2::refresh_rixingyishan_state() {
  const daily_honour honour = read_daily_honour();
  show_button_dot(kHonourClaimCommand, honour.allowed > honour.count);
}

void gameuilayer2::refresh_daily_task_state() {
  const daily_task task = read_daily_task();
  show_button_dot(10005, task.state == 3);
  show_button_amount(10005, int(daily_task::kLimit) - int(task.done));
}

void gameuilayer2::refresh_zhuanjinbi_state() {
  const vip_item& vip = doc()->vip_row;
  const coin_counters coins = read_coin_counters();
  const int left = clamp_left(vip.qjl, coins.tree_uses) + clamp_left(vip.jbp, coins.bowl_uses) +
                   clamp_left(vip.wjk, coins.mine_uses);
  const bool tree = coins.tree_uses < vip.qjl &&
                    static_cast<long long>(player_doc::now()) >= static_cast<long long>(coins.tree_free_at);
  show_button_dot(10004, tree && left > 0);
  show_button_amount(10004, left);
}

void gameuilayer2::refresh_tiaozhan_state() {
  const player_doc& d = *doc();
  const misc_config& misc = config()->misc;
  const stage_counters stages = read_stage_counters();
  const int jinyin = clamp_left(entries_per_day(misc.get_jinyin_amount_level_config(d.quick.m_level)),
                                stages.jinyin_used);
  const int mowang = clamp_left(entries_per_day(misc.get_mowang_amount_level_config(d.quick.m_level)),
                                stages.mowang_used);
  const int arena = clamp_left(misc.jinjicang_amount, stages.arena_used);
  show_button_amount(10007, jinyin);
  show_button_amount(10006, mowang);
  show_button_amount(10008, arena);
  show_button_amount(10039, jinyin + mowang + arena + int(read_reward_counters().extra_playing));
}

void gameuilayer2::refresh_button_amount() {
  refresh_tiaozhan_state();
  refresh_daily_task_state();
  refresh_zhuanjinbi_state();
}

void gameuilayer2::refresh_vip_state() {
  // The role head's VIP button: a level the VIP points reach whose one-time
  // reward is not yet taken. Its dot sits lower than the menu buttons' dots.
  if (!role_head_) return;
  const player_doc& d = *doc();
  const global_config_t& c = *config();
  const unsigned claimed = read_reward_counters().vip_rewards_claimed;
  bool due = false;
  const int rows = std::min<int>(c.vip_count, vip_row_capacity);
  for (int level = 1; level < rows && !due; ++level) {
    due = d.data.own.kernel.recharge_total >= unsigned(std::max(0, c.vip_rows[level].limit)) &&
          !(claimed & (1u << level));
  }
  CCButtonBase* button = role_head_->getButtonByCmd(kVipCommand);
  if (!button) return;
  show_button_dot(kVipCommand, due);
  if (engine::Node* dot = button->getChildByTag(kMarkDotTag)) {
    const engine::Size size = button->getContentSize();
    dot->setPosition(size.width - 5, size.height - 30);
  }
}

void gameuilayer2::refresh_liangong_state() {
  // Offline experience: the time since the last claim has passed the VIP
  // row's offline cap, so waiting longer earns nothing more.
  const long long since = static_cast<long long>(player_doc::now()) - read_reward_counters().offline_claimed_at;
  show_button_animation(10067, since > doc()->vip_row.liangong);
}

void gameuilayer2::check_button_ani() {
  const int now = player_doc::now();
  show_button_animation(10003, true);
  show_button_animation(10069, world_boss_open(*doc(), *config(), now));
  refresh_liangong_state();
  // First-run gift: its sale ends at the configured time; until then it glows.
  const int gift_end = config()->first_run_gift.endtm;
  if (gift_end > 0 && now >= gift_end) {
    show_temporary_button(10070, false);
  } else {
    show_button_animation(10070, true);
  }
  const reward_counters r = read_reward_counters();
  // First recharge: glows until the gift is taken, then goes.
  if (r.first_recharge < 0) {
    show_temporary_button(10098, false);
  } else {
    show_button_animation(10098, true);
  }
  // New-player offer: glows unless bought and still running; goes when done.
  if (r.new_player_offer < 0) {
    show_temporary_button(10099, false);
  } else {
    const bool running = r.new_player_offer > 0 && static_cast<long long>(r.new_player_offer_end) > now;
    show_button_animation(10099, !running);
  }
}
