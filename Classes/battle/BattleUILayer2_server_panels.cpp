// What the in-battle exchanges show: the world boss's ranking and activity
// state, the time panel of the activity and of the endless tower, the join
// announcements and the group damage rank.
//
// The panels are the information panels' classes, filled by the tags of their
// templates; the group damage rank is placed by the information panels in
// group_rank_panel. The time panel's icons come from the exchange sheet.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/battleman2.h"
#include "Classes/battle/panels/CCgame_dynamicUILayer.h"
#include "Classes/battle/panels/CCgame_rankUILayer.h"
#include "Classes/battle/panels/CCgame_timeUILayer.h"
#include "Classes/battle/panels/CCgroup_atk_rankUILayer.h"
#include "Classes/data/global_config.h"
#include "Classes/protocol/messages_battle.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "message_queue/time_helpers.h"
#include "platform/engine/director.h"
#include "platform/engine/sprite.h"

namespace {

constexpr const char* kExchangeSheet = "ui/ui_battle_exchange.plist";
constexpr const char* kExchangeTexture = "ui/ui_battle_exchange.png";
constexpr int kTimePanel = CCgame_timeUILayer::kTemplateId, kRankPanel = CCgame_rankUILayer::kTemplateId,
              kDynamicLine = CCgame_dynamicUILayer::kTemplateId, kRolePanel = 168;
constexpr int kTagTimeText = 0, kTagTimeTitle = 1, kTagTimeIcon = 2;
constexpr int kTagGroupRank = 5;  // then name, damage, share, HP percent
constexpr int kTextOwnRow = 21155, kTextJoined = 21736, kTextBossWakes = 21740, kTextTimedClear = 21774,
              kTextSurvive = 21775;
constexpr int kZPanels = 3;
const engine::Color3B kWhite(255, 255, 255), kOwnGreen(102, 227, 40);
constexpr long long kGroupRankIntervalMs = 2000;

const char* text(int id) { return singleton_t<global_config_t>::instance()->get_string(unsigned(id)); }

// The exchange sheet is registered before the panel is created, so that frames looked up by name
// can be found.
template <class T>
T* exchange_panel() {
  singleton_t<CCSceneResoureSp>::instance()->add(kExchangeSheet, kExchangeTexture);
  return T::create();
}

// An unknown template counts as height 0, which shifts a panel but does not stop it from being
// placed.
float template_height(int template_id) {
  const ui_frame_t* f = CCUITemplate::shareTemplate()->frame(template_id);
  return f ? f->h : 0;
}

// A missing row or cell is ignored, since the casts turn null into null. Text and colour are set
// independently, and a null colour keeps the one the cell has.
void set_cell(engine::Node* row, int tag, const std::string& value, const engine::Color3B* colour) {
  engine::Node* cell = row ? row->getChildByTag(tag) : nullptr;
  if (auto* label = dynamic_cast<engine::LabelProtocol*>(cell)) label->setString(value.c_str());
  if (auto* paint = dynamic_cast<engine::RGBAProtocol*>(cell); paint && colour) paint->setColor(*colour);
}

// The pattern must take exactly one double. Text beyond 47 characters is cut off.
std::string format(const char* pattern, double value) {
  char out[48];
  std::snprintf(out, sizeof out, pattern, value);
  return out;
}

// The pattern must take a long long. Callers may pass narrower integers, because the parameter
// widens them before they reach snprintf.
std::string whole(const char* pattern, long long value) {
  char out[48];
  std::snprintf(out, sizeof out, pattern, value);
  return out;
}

// A ranking row: name, damage, share in hundredths of a percent, level.
void rank_row(engine::Node* panel, int row, const char* name, const game_rank_item& item,
              const engine::Color3B& colour) {
  engine::Node* r = panel->getChildByTag(row);
  set_cell(r, 0, name, &colour);
  set_cell(r, 1, whole("%lld", item.word1), &colour);
  // A word2 of 1234 is shown as 12.34%.
  set_cell(r, 2, format("%0.2f%%", item.word2 / 100.0), &colour);
  set_cell(r, 3, whole("%lld", item.half2), &colour);
}

// Fractions are dropped and negative times become zero: 59.9 shows as 59 seconds and -3 as 0.
std::string clock_text(float seconds) {
  char out[32] = {};
  format_second(std::max(0, int(seconds)), out, sizeof out, 1);
  return out;
}

// If the frame is not found the icon is still shown, with the picture it had.
void show_icon(engine::Node* panel, const char* frame) {
  auto* icon = dynamic_cast<engine::Sprite*>(panel->getChildByTag(kTagTimeIcon));
  if (!icon) return;
  if (engine::SpriteFrame* f = ui_sprite_frame(frame)) icon->setDisplayFrame(f);
  icon->setVisible(true);
}

long long cache_ms() {
  const timeval now = get_cache_time();
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

}  // namespace

// Takes in one ranking answer: the rows and the own line for the panel, the boss's HP for the
// battle, and the end of the activity. HP and state are handled even while there is no panel.
void BattleUILayer2::onGameGetRankResponse(const CGIGameGetRankResponse& answer) {
  // Limited first to the entries the message can hold and then to the rows of the panel, so
  // neither is overrun.
  const int count = std::min<int>(answer.count, int(std::size(answer.ranks)));
  const int rows = std::min(count, int(kRankRows));
  const auto& colours = singleton_t<global_config_t>::instance()->color.rank;
  if (game_rank_) {
    for (int i = 0; i < rows; ++i) {
      // Only the first three places are coloured, and only as far as the configuration lists
      // colours; the others are white.
      const bool coloured = i < 3 && i < colours.count;
      const engine::Color3B c =
          coloured ? engine::Color3B(colours.items[i].r, colours.items[i].g, colours.items[i].b) : kWhite;
      rank_row(game_rank_, i, answer.ranks[i].name, answer.ranks[i], c);
    }
    rank_row(game_rank_, kOwnRankRow, text(kTextOwnRow), answer.own, kOwnGreen);
  }
  if (bm_) {
    bm_->sync_role_hp(kBossFigure, answer.word2);
    if (CCRole* boss = bm_->get_role(kBossFigure)) showblood(boss, true);
  }
  // word3 carries the activity state. Once it is none, both counters are cleared along with the
  // state.
  if (answer.word3 == unsigned(kActivityNone)) {
    rank_poll_count = 0;
    hurt_sync_count = 0;
    activity_state = kActivityNone;
  }
  if (!game_rank_) return;
  // Blanks the places this answer did not fill, so that names from a longer ranking do not remain.
  for (int i = rows; i < kRankRows; ++i) {
    engine::Node* r = game_rank_->getChildByTag(i);
    for (int tag = 0; tag < 4; ++tag) set_cell(r, tag, "", nullptr);
  }
  // on_activity_answer creates the panel hidden; the first ranking brings it into view.
  game_rank_->setVisible(true);
}

// Needs a valid bm_, which the dispatcher ensures by calling it in mode 3 only. A nonzero result
// leaves state, time and boss settings as they were, but the ranking panel is still prepared.
void BattleUILayer2::on_activity_answer(const CGIGameGetActivityStateResponse& answer) {
  if (answer.result == 0) {
    activity_state = answer.state;
    static_assert(sizeof answer.param == sizeof bm_->activity, "the activity block is 40 bytes");
    // A raw copy, which is why the sizes are asserted equal above: a change to one side stops the
    // build.
    std::memcpy(bm_->activity, &answer.param, sizeof bm_->activity);
    if (answer.state == kActivityRunning || answer.state == kActivityEnding) {
      activity_seconds = float(answer.time);
      activity_value = int(answer.word1);
    }
    if (answer.state == kActivityEnding) {
      if (activity_poll_count < 1) {
        // The revive screen offers the last chance while the activity ends.
        show_relife(2, 15.0f);
      } else {
        start_timer(kTimerReviveA, 30);
      }
      arm_rank_poll(1.0f, 10.0f);
    }
    bm_->world_boss_cfg = int(answer.word1);
  }
  if (!game_rank_ && ui_layer_) {
    if ((game_rank_ = exchange_panel<CCgame_rankUILayer>())) {
      const engine::Size win = window();
      // Places the panel near the left edge, lowered by the height of the role panel as well as
      // its own so that it sits beneath it.
      game_rank_->setPosition(30, win.height - template_height(kRankPanel) - template_height(kRolePanel));
      ui_layer_->addChild(game_rank_, kZPanels);
      // Entering the running tree shows a template layer: hidden after it.
      game_rank_->setVisible(false);
    }
  }
  bm_->sync_role_hurt(bm_->me, answer.word2);
}

// Refreshes the activity block, the time and the boss value, but leaves activity_state alone.
void BattleUILayer2::on_activity_notice(const CGIGameActivityStateNotify& notice) {
  std::memcpy(bm_->activity, &notice.param, sizeof bm_->activity);
  activity_seconds = float(notice.time);
  activity_value = int(notice.word1);
  bm_->world_boss_cfg = activity_value;
}

// The activity and the endless tower share this one panel, built on first use. The result is null
// while there is no ui_layer_ or if creation fails, so callers check it.
engine::Node* BattleUILayer2::time_panel() {
  if (game_time_ || !ui_layer_) return game_time_;
  if (!(game_time_ = exchange_panel<CCgame_timeUILayer>())) return nullptr;
  const engine::Size win = window();
  const float h = template_height(kTimePanel);
  const ui_frame_t* f = CCUITemplate::shareTemplate()->frame(kTimePanel);
  // Centred across the window. In a 960 by 640 window a panel of 300 by 100 lands at (330, 390).
  game_time_->setPosition((win.width - (f ? f->w : 0)) / 2, win.height - h / 2 - 200);
  ui_layer_->addChild(game_time_, kZPanels);
  return game_time_;
}

void BattleUILayer2::update_activity_dt() {
  // Must be read before time_panel(), which fills game_time_ and would make the panel look old.
  const bool created = !game_time_;
  engine::Node* panel = time_panel();
  if (!panel) return;
  set_cell(panel, kTagTimeText, clock_text(activity_seconds), nullptr);
  engine::Node* title = panel->getChildByTag(kTagTimeTitle);
  // While the activity is ending only the clock remains. In other states the icon is set up just
  // once, on the call that created the panel, and later calls rewrite the clock alone.
  if (activity_state == kActivityEnding) {
    if (title) title->setVisible(false);
    if (engine::Node* icon = panel->getChildByTag(kTagTimeIcon)) icon->setVisible(false);
  } else if (created) {
    set_cell(panel, kTagTimeTitle, text(kTextBossWakes), nullptr);
    if (title) title->setVisible(false);
    show_icon(panel, "ui07_shijieBOSS.png");
  }
}

// Sets the icon on every call, so a change of endless_kind shows at the next update. Kind 1 is the
// timed clear and any other value is survival.
void BattleUILayer2::update_endless_dt() {
  engine::Node* panel = time_panel();
  if (!panel) return;
  set_cell(panel, kTagTimeText, clock_text(endless_seconds), nullptr);
  set_cell(panel, kTagTimeTitle, text(endless_kind == 1 ? kTextTimedClear : kTextSurvive), nullptr);
  if (engine::Node* title = panel->getChildByTag(kTagTimeTitle)) title->setVisible(false);
  show_icon(panel, endless_kind == 1 ? "ui07_xianshi_tg.png" : "ui07_xianshi_sc.png");
}

void BattleUILayer2::on_player_joined(const role_uid_and_name& player) {
  // The line is created on the first join, and only when there is a layer to hold it.
  if (!dynamic_ && ui_layer_ && (dynamic_ = exchange_panel<CCgame_dynamicUILayer>())) {
    const engine::Size win = window();
    const ui_frame_t* f = CCUITemplate::shareTemplate()->frame(kDynamicLine);
    dynamic_->setPosition((win.width - (f ? f->w : 0)) / 2, win.height / 2);
    ui_layer_->addChild(dynamic_, kZPanels);
  }
  if (dynamic_) dynamic_->new_message(player.name, text(kTextJoined));
  // Happens with or without the announcement line: the player is passed to list_robot and the
  // enemy AI is switched on.
  list_robot(player);
  if (bm_) bm_->switch_enemy_ai(true);
}

// Refreshes the group's damage table at most every two seconds. The first run picks the players;
// each run then updates their figures, sorts them and writes the rows. The records live on between
// runs.
void BattleUILayer2::update_group_atk_rank() {
  if (!group_rank_panel || !bm_) return;
  const long long now = cache_ms();
  // The started flag lets the first call through whatever the clock says.
  if (group_rank_started_ && now - group_rank_time_ms_ < kGroupRankIntervalMs) return;
  group_rank_time_ms_ = now;
  const CCRole* me = bm_->get_role(bm_->me);
  const int own_side = me ? me->side : 0;
  if (!group_rank_started_) {
    group_rank_started_ = true;
    group_rank_panel->setVisible(true);
    // Chosen once: figures of the own side that are not generals and have a uid, up to
    // kGroupRankRows. A player who appears later gets no row.
    for (const auto& [id, role] : bm_->roles) {
      if (group_records_.size() >= std::size_t(kGroupRankRows)) break;
      if (role->side != own_side || role->general != 0 || role->uid == 0) continue;
      group_records_.push_back({role->uid, static_cast<long long>(role->combat.max_hp), 0, 0, role->name});
    }
  }
  for (group_rank_record& record : group_records_) {
    long long damage = 0;
    // Damage adds up all figures with the player's uid, generals included, while HP comes from the
    // main figure alone. A player with 300 and a general with 120 give 420.
    for (const auto& [id, role] : bm_->roles) {
      if (role->uid != record.uid) continue;
      damage += static_cast<long long>(role->stats.damage_dealt);
      if (role->general == 0) record.hp = static_cast<long long>(role->stats.hp);
    }
    // A sum of zero keeps the last known damage, so a player whose figures are gone from the
    // battle does not fall to nothing.
    if (damage != 0) record.damage = damage;
  }
  // Stable, so players with equal damage keep their order and rows do not swap between refreshes.
  std::stable_sort(group_records_.begin(), group_records_.end(),
                   [](const group_rank_record& a, const group_rank_record& b) { return a.damage > b.damage; });
  long long total = 0;
  for (const group_rank_record& record : group_records_) total += record.damage;
  int row = 0;
  for (const group_rank_record& record : group_records_) {
    if (record.uid == 0 || row >= kGroupRankRows) continue;
    engine::Node* r = group_rank_panel->getChildByTag(row);
    set_cell(r, kTagGroupRank, whole("%lld", row + 1), nullptr);
    set_cell(r, kTagGroupRank + 1, record.name, nullptr);
    set_cell(r, kTagGroupRank + 2, whole("%lld", record.damage), nullptr);
    // A damage of 420 out of 1680 shows as 25.00%. Before anyone has dealt damage the total is
    // zero, and the check avoids dividing by it.
    set_cell(r, kTagGroupRank + 3, format("%0.2f%%", total ? double(record.damage) * 100 / double(total) : 0.0),
             nullptr);
    // Integer division rounds down, so 999 of 1000 HP shows as 99%. A maximum of zero shows as 0%.
    set_cell(r, kTagGroupRank + 4, whole("%lld%%", record.max_hp ? record.hp * 100 / record.max_hp : 0), nullptr);
    ++row;
  }
}
