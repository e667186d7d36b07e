// The HUD's exchange schedules on its 0.1 s tick: the hurt reports, the
// world boss's ranking poll and its watchdog, the activity time and poll, the
// endless tower's time limit and the wait for an AI master.
#include <algorithm>
#include <iterator>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/battleman2.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }

// A count-down of whole ticks lands a float trace above 0: within this it is over.
constexpr float kDue = 1e-4f;
// The delay after the n-th hurt report (n from 1, the last entry repeating).
constexpr float kHurtDelays[] = {1.0f, 1.0f, 1.0f, 3.0f, 3.0f};
constexpr float kRankInterval = 1.0f, kRankWatchdog = 5.0f, kMasterWait = 10.0f;
constexpr int kSilentStepsToReconnect = 10, kStepsPerQuery = 30;
constexpr unsigned kPollStepMs = 100, kPollPauseMs = 2000;

bool endless_battle() { return doc()->endless_battle != 0; }

}  // namespace

void BattleUILayer2::start_server_schedules(int r) {
  hurt_sync_count = 1;
  hurt_sync_left = float(r) / 1000.0f;
  hurt_sent_dealt_ = 0;
  hurt_last_hp_ = -1;
  if (!bm_) return;
  if (bm_->mode == 0 && endless_battle()) {
    const endless_config& cfg = singleton_t<global_config_t>::instance()->endless;
    const unsigned floor = doc()->data.endless.word2;
    if (floor < cfg.floor_count && floor < unsigned(endless_floor_capacity)) {
      endless_kind = cfg.floors[floor].mode;
      endless_seconds = float(cfg.floors[floor].param0);
      update_endless_dt();
    } else {
      LOG_WARN("battle HUD: endless floor %u has no record (%u floors)", floor, unsigned(cfg.floor_count));
    }
  }
  if (bm_->mode == 2 && !(bm_->group_word & GROUP_BATTLE)) {
    master_wait_armed = 1;
    master_wait_seconds = 0;
  }
}

void BattleUILayer2::arm_rank_poll(float first, float watchdog) {
  rank_poll_count = 1;
  rank_poll_left = first;
  rank_watchdog = watchdog;
}

void BattleUILayer2::server_tick(float t) {
  if (hurt_sync_count > 0) {
    hurt_sync_left -= t;
    if (hurt_sync_left <= kDue) {
      ++hurt_sync_count;
      hurt_sync_left = bm_->mode == 3 ? 1.0f
                                      : kHurtDelays[std::min<std::size_t>(std::size_t(hurt_sync_count),
                                                                          std::size(kHurtDelays) - 1)];
      sync_hurt_data();
    }
  }
  if (rank_poll_count > 0) {
    rank_poll_left -= t;
    rank_watchdog -= t;
    if (rank_poll_left <= kDue) {
      ++rank_poll_count;
      rank_poll_left = kRankInterval;
      get_hurt_rank_data();
    }
    if (rank_watchdog <= kDue) {
      // No ranking for 5 s: the connection is treated as lost and made again.
      on_server_close(1, 0);
      rank_watchdog = kRankWatchdog;
    }
  }
  if (endless_kind > 0) {
    endless_seconds -= t;
    update_endless_dt();
    if (endless_seconds <= kDue) {
      endless_kind = 0;
      onEndlessTimeout();
    }
  }
  if (activity_state == kActivityRunning || activity_state == kActivityEnding) {
    const bool running = activity_seconds > kDue;
    activity_seconds -= t;
    if (activity_state == kActivityRunning && running && activity_seconds <= kDue) {
      start_timer(kTimerActivityPoll, kPollPauseMs);
    }
    update_activity_dt();
  }
  if (master_wait_armed) {
    master_wait_seconds += t;
    if (master_wait_seconds > kMasterWait) {
      master_wait_armed = 0;
      bm_->switch_me_master();
    }
  }
}

void BattleUILayer2::on_activity_poll() {
  // The activity's time still runs: the timer goes on as it is.
  if (activity_seconds > kDue) return;
  ++activity_poll_count;
  if (activity_poll_count == kSilentStepsToReconnect) on_server_close(1, 0);
  unsigned next = kPollStepMs;
  if (activity_poll_count >= kStepsPerQuery) {
    next = kPollPauseMs;
    activity_poll_count = 1;
    get_game_state_info();
  }
  KillTimer(kTimerActivityPoll);
  start_timer(kTimerActivityPoll, next);
}

void BattleUILayer2::stopCalcTime() {
  clock_running = 0;
  if (bm_ && bm_->mode == 0 && endless_battle()) endless_kind = 0;
}
