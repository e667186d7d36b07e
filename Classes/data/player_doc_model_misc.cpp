// The rest of the player model: the misc-data answer with its blocks, the own
// mine and its workers, friends and the players in view, the title and
// achievement lists, and the answers that only show a picture or a text.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_battle.h"
#include "Classes/protocol/messages_group.h"
#include "Classes/protocol/messages_items.h"
#include "Classes/protocol/messages_login.h"
#include "Classes/protocol/messages_payment.h"
#include "Classes/protocol/messages_player_info.h"
#include "Classes/protocol/messages_shop.h"
#include "Classes/protocol/messages_social.h"
#include "Classes/protocol/messages_tasks.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "engine_ext/window_functions.h"
#include "message_queue/thread_log.h"
#include "message_queue/time_helpers.h"

namespace {

using Misc = CGetPlayerMiscDataResponse;

// Indexed by the reason of the mine-closed notice, so the order matters: reason 0 shows 21339 and
// reason 2 shows 21372.
constexpr int kTextMineClosed[] = {21339, 21340, 21372};
constexpr int kTextRecruited = 21336;      // and the next id for a refusal
constexpr int kTextMineFull = 21705;
constexpr int kTextNewPlayerOffer = 21304;
constexpr int kTextBadGiftCode = 21319;
constexpr int kTextServerBusy = 32768;
constexpr unsigned kResultMineFull = 1;
// Shares friend_flags with kFriendListLoaded, so it is added with a bitwise or.
constexpr unsigned kFriendDataAsked = 0x8;
constexpr unsigned kOtherPlayerParts = 0x8181F9;
constexpr int kStaminaIcon = 12906;
constexpr int kHonourIcon = 12905;
constexpr int kMoneyIcon = 12902;
constexpr const char* kBoughtPicture = "sys_003.png";
// The players the town shows by the in-view density 0, 1, 2.
constexpr int kViewLimits[] = {26, 18, 0};
// Used when the density setting lies outside the table; equal to the limit of density 0.
constexpr int kViewLimitOther = 26;

}  // namespace

// ---- misc data ------------------------------------------------------------------

int player_doc::on_get_player_misc_data_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const Misc*>(body);
  // Answers about another player are dropped. Below, a block guarded by a flag keeps its old
  // contents when the flag is absent, while the mine, its workers, the storages, the group and the
  // daily activity are taken from every accepted answer.
  if (msg->result != 0 || msg->uid != data.login.uid) return 0;
  if (msg->flags & Misc::PART_INSTANCE) data.instance = msg->instance;
  if (msg->flags & Misc::PART_STATISTICS) data.statistics = msg->statistics;
  if (msg->flags & Misc::PART_SETTINGS) data.settings = msg->settings;
  if (msg->flags & Misc::PART_COMPENSATE) {
    data.compensate = msg->compensate;
    data.repay = msg->repay;
  }
  if (msg->flags & Misc::PART_MAP_SCORES) {
    // The list is replaced as a whole, so a map the answer does not name loses its kept score.
    data.map_scores.clear();
    for (const mapscore_info& score : msg->map_scores) data.map_scores[score.word1] = score;
  }
  mine_id = msg->mine_id;
  mine_time = int(msg->mine_time);
  // Places beyond the workers sent must read uid 0, since on_worker_join takes that as a free
  // place. The loop also stops at kMineWorkers, whatever the answer's length.
  std::fill_n(mine_workers, kMineWorkers, mine_worker{});
  for (std::size_t i = 0; i < msg->players.size() && i < std::size_t(kMineWorkers); ++i) {
    const role_uid_and_name& p = msg->players[i];
    mine_workers[i].uid = p.uid;
    copy_field(mine_workers[i].name, p.name);
    mine_workers[i].word = p.word1;
  }
  for (unsigned i = 0; i < msg->storage_count; ++i) {
    const system_storage& s = msg->storages[i];
    // Storages are placed by their own slot number, not by their order in the answer. A slot that
    // is not sent keeps its contents, and one past the array is only logged.
    if (s.slot < std::size(data.storages)) {
      data.storages[s.slot] = s;
    } else {
      LOG_WARN("system storage of slot %u skipped", s.slot);
    }
  }
  if (msg->flags & Misc::PART_ENDLESS) data.endless = msg->endless;
  current_group = int(msg->group_id);
  // The daily-activity block is the document's own: its first word 1, its last 4.
  data.daily_activity = {};
  data.daily_activity.list[0] = 1;
  data.daily_activity.word1 = 4;
  return 0;
}

// ---- the own mine -----------------------------------------------------------------

int player_doc::on_get_coin_wajinkuang(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGetOnlineRewardResponse*>(body);
  if (refused(msg->result)) return 0;
  if (msg->reward_id) show_reward_message(int(msg->reward_id));
  // A newly opened mine: its id is the answer's word1, its time starts now and its places are all
  // emptied, so workers of the former mine do not linger.
  mine_id = msg->word1;
  mine_time = now();
  std::fill_n(mine_workers, kMineWorkers, mine_worker{});
  return 0;
}

// Takes the first place whose uid is 0. Notices for another mine, or while the player has none,
// are ignored.
int player_doc::on_worker_join(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CNotifyWorkerJoin*>(body);
  if (mine_id == 0 || msg->mine != mine_id) return 0;
  for (mine_worker& w : mine_workers) {
    if (w.uid == 0) {
      w.uid = msg->worker_uid;
      copy_field(w.name, msg->worker_name);
      w.word = msg->word1;
      return 0;
    }
  }
  // With all places taken the list stays as it is and the worker is only logged.
  LOG_WARN("worker %u joins a mine without a free place", msg->worker_uid);
  return 0;
}

int player_doc::on_kuang_close_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CKuangClosedNotify*>(body);
  if (msg->uid != quick.m_uid) return 0;
  // The mine recorded in E[8], which on_tmp_info_nofiy also sets, gets a text for each known
  // reason; another mine gets one only for reason 2. So reason 1 shows 21340 for the recorded mine
  // and nothing for another.
  if (msg->mine == data.tmp.E[8]) {
    if (msg->reason < std::size(kTextMineClosed)) show_float_message(kTextMineClosed[msg->reason]);
  } else if (msg->reason == 2) {
    show_float_message(kTextMineClosed[2]);
  }
  if (msg->reward_id) show_reward_message(int(msg->reward_id));
  // Both records of the mine are cleared together, whichever of the texts was shown.
  mine_id = 0;
  data.tmp.E[8] = 0;
  return 0;
}

// Only mine_id is cleared here. The text, the reward and the clearing of E[8] belong to
// on_kuang_close_notify.
int player_doc::on_kuang_close_response(PHDR&, CMessageBody*) {
  mine_id = 0;
  return 0;
}

// Any nonzero result gives the one refusal text, 21337; the result code is not shown.
int player_doc::on_kuang_recruit_work(PHDR&, CMessageBody* body) {
  show_float_message(static_cast<const CKuangRecruitWorkerResponse*>(body)->result == 0 ? kTextRecruited
                                                                                          : kTextRecruited + 1);
  return 0;
}

int player_doc::on_work_for_wajinkuang(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CWorkForKuangResponse*>(body);
  // Tested before refused(), so that a full mine gets its own text.
  if (msg->result == kResultMineFull) {
    show_float_message(kTextMineFull);
  } else if (!refused(msg->result) && msg->reward_id) {
    show_reward_message(int(msg->reward_id));
  }
  return 0;
}

// ---- friends and players in view --------------------------------------------------

int player_doc::on_get_friend(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGetFriendInfoResponse*>(body);
  if (msg->result != 0) return 0;
  // The answer is merged into the kept friends, not put in their place: entries it does not name
  // stay.
  friend_flags |= kFriendListLoaded;
  for (unsigned i = 0; i < msg->count; ++i) {
    const unsigned uid = msg->friends[i].uid;
    // A fresh record drops what was known, the last greeting included, and update_friend_simple
    // then fills in what the view or the cache holds.
    friends[uid] = friend_kernel_simple{};
    friends[uid].simple.uid = uid;
    update_friend_simple(uid);
  }
  return 0;
}

// Two sources, in this order: a player in view supplies the whole simple record, otherwise a
// cached one supplies name, level and VIP level. A uid that is no friend is ignored, so callers
// may pass any player. With neither source the record stays as it was.
void player_doc::update_friend_simple(unsigned uid) {
  auto f = friends.find(uid);
  if (f == friends.end()) return;
  friend_kernel_simple& record = f->second;
  auto view = players_in_view.find(uid);
  if (view != players_in_view.end()) {
    record.simple = view->second;
    return;
  }
  auto cached = other_players.find(uid);
  if (cached == other_players.end()) return;
  const player_kernel_info& k = cached->second->kernel;
  record.simple.uid = uid;
  copy_field(record.simple.name, k.name);
  record.level = k.word2;
  record.vip_level = k.vip_level;
}

void player_doc::init_friend_info() {
  for (auto& [uid, record] : friends) {
    // An empty name marks a friend that neither source could fill. The data asked for here come
    // back through cache_other_player, which calls update_friend_simple again.
    if (!record.simple.name[0]) get_player_info(uid, kOtherPlayerParts);
  }
  friend_flags |= kFriendDataAsked;
}

// Null for a uid that is not a friend; otherwise a pointer into the friends map, not to be kept
// past a deletion of that friend.
friend_kernel_simple* player_doc::get_friend_info(unsigned uid) {
  auto it = friends.find(uid);
  return it == friends.end() ? nullptr : &it->second;
}

int player_doc::on_add_friend(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CAddFriendResponse*>(body);
  if (refused(msg->result)) return 0;
  // Adding a friend already listed resets the record before it is filled again.
  friends[msg->uid] = friend_kernel_simple{};
  friends[msg->uid].simple.uid = msg->uid;
  update_friend_simple(msg->uid);
  return 0;
}

int player_doc::on_delete_friend(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CDeleteFriendResponse*>(body);
  if (!refused(msg->result)) friends.erase(msg->word1);
  return 0;
}

int player_doc::on_momo_friend(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CMomoFriendResponse*>(body);
  if (refused(msg->result)) return 0;
  // The time is taken from now() on arrival, not from the answer.
  if (friend_kernel_simple* f = get_friend_info(msg->uid)) f->last_greeting = now();
  return 0;
}

// Decides whether a player in view is also shown. With a positive force the limit is stretched by
// a tenth, otherwise cut by a tenth, which leaves forced entries some room. At density 0 that is
// 26 * 0.9 = 23.4, so 23 places, or 28.6, so 28. At density 2 nobody is shown. The own player
// never enters the set.
void player_doc::on_enter_player(unsigned uid, int force) {
  if (uid == quick.m_uid) return;
  const unsigned density = data.settings.settings[1];
  const int limit = density < std::size(kViewLimits) ? kViewLimits[density] : kViewLimitOther;
  const double room = force > 0 ? limit * 1.1 : limit * 0.9;
  if (double(shown_players.size()) < std::floor(room)) shown_players.insert(uid);
}

// For the own player only the in_view mark is cleared; another player leaves both the view records
// and the shown set.
void player_doc::on_leave_player(unsigned uid) {
  if (uid == quick.m_uid) {
    data.own.in_view = 0;
    return;
  }
  players_in_view.erase(uid);
  shown_players.erase(uid);
}

// Type 0 enters, 1 and 6 leave, and the other types copy just the fields they concern, and only
// for a player already in view; a change for an unknown uid creates no record.
int player_doc::on_player_active_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CPlayerActiveNotify*>(body);
  for (unsigned i = 0; i < msg->count; ++i) {
    const player_active_info& change = msg->changes[i];
    const player_kernel_simple& p = change.player;
    const unsigned uid = p.uid;
    if (change.change_type == 1 || change.change_type == 6) {
      on_leave_player(uid);
    } else if (change.change_type == 0) {
      // The record is kept even when on_enter_player finds no room to show the player, as friend
      // records and later changes still rely on it.
      players_in_view[uid] = p;
      on_enter_player(uid, 0);
    } else if (auto it = players_in_view.find(uid); it != players_in_view.end()) {
      player_kernel_simple& v = it->second;
      switch (change.change_type) {
        case 2:
        case 3: v.B = p.B; v.H = p.H; break;
        case 4: v.I = p.I; v.J = p.J; v.K = p.K; break;
        case 5: copy_field(v.name, p.name); break;
        case 7: v.D = p.D; v.E = p.E; v.F = p.F; break;
        case 10: std::copy(std::begin(p.M), std::end(p.M), v.M); break;
        case 11: std::copy(std::begin(p.G), std::end(p.G), v.G); break;
        default: break;
      }
    }
    // Runs after the change so that a friend's record picks up the new view data. Once the player
    // has left the view, the cached data are used if there are any.
    update_friend_simple(uid);
    CCNotifyAllMessageWnd(WM_PLAYER_DATA_CHANGED, long(uid), kPlayerInView);
  }
  return 0;
}

// ---- titles and achievements ----------------------------------------------------

int player_doc::on_get_chenghao_info(PHDR&, CMessageBody* body) {
  title_list = *static_cast<const CGetChengHaoResponse*>(body);
  // Set before lists_received(), which tests it.
  title_list_received = true;
  lists_received();
  return 0;
}

int player_doc::on_get_achievement_info(PHDR&, CMessageBody* body) {
  achievement_list = *static_cast<const CGetAchievementResponse*>(body);
  achievement_list_received = true;
  lists_received();
  return 0;
}

int player_doc::on_chenghao_state(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CActiveChengHaoStateResponse*>(body);
  // Only the title named by the answer is refreshed, not the whole list.
  if (!refused(msg->result)) refresh_chenghao_item(msg->title);
  return 0;
}

// The broadcast waits for both lists, whichever comes first. These handlers do not reset the
// flags, so a later answer of either kind broadcasts again, unless list_quiet holds it back.
void player_doc::lists_received() {
  if (title_list_received && achievement_list_received && !list_quiet) CCNotifyAllMessageWnd(WM_LISTS_RECEIVED, 0, 0);
}

// ---- the other answers ------------------------------------------------------------

int player_doc::on_change_role_name_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CChangeRoleNameResponse*>(body);
  if (!refused(msg->result)) copy_field(data.own.kernel.name, msg->name);
  return 0;
}

int player_doc::on_unlock_battle_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CUnlockBattleNotify*>(body);
  // An index past the array is ignored.
  if (msg->index < std::size(data.settings.battle_unlock)) data.settings.battle_unlock[msg->index] = msg->value;
  return 0;
}

int player_doc::on_unlock_change_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CUnlockChangeNotify*>(body);
  data.settings.unlocked_scene_bits = msg->unlock1;
  data.settings.word1 = msg->unlock2;
  unlock_word = msg->unlock3;
  // Must follow the assignments above, as it derives the limit from the new unlocked_scene_bits.
  calc_scene_limit();
  return 0;
}

int player_doc::on_endless_notify(PHDR&, CMessageBody* body) {
  data.endless = static_cast<const CEndlessNotify*>(body)->endless;
  return 0;
}

int player_doc::on_comsuption_activity(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGetActivityRewardResponse*>(body);
  if (refused(msg->result)) return 0;
  // The reward message needs both the shown mark and a nonzero reward id; the statistics below are
  // stored either way.
  if (msg->shown && msg->reward_id) show_reward_message(int(msg->reward_id));
  data.tongji[0] = msg->statistics;
  return 0;
}

int player_doc::on_get_zone_yuenan_info(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGetZoneYuenanResponse*>(body);
  zone = msg->zone;
  copy_field(zone_text, msg->text);
  return 0;
}

int player_doc::on_get_exp_ext_reward(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGetExpExtRewardResponse*>(body);
  if (refused(msg->result)) return 0;
  // The experience is a gain for general 0, the player's own role. update_general_dlt_exp also
  // writes the new level to kernel.word2, so m_level has to be copied after it.
  update_general_dlt_exp(msg->experience, 0);
  quick.m_level = short(data.own.kernel.word2);
  data.tmp.A[6] = unsigned(now());
  return 0;
}

int player_doc::on_get_7day_reward(PHDR& header, CMessageBody* body) {
  // The shared handler runs first. The result is tested again here because A[8] may move to the
  // next day only on success.
  on_reward_answer<CGetOnlineRewardResponse>(header, body);
  if (static_cast<const CGetOnlineRewardResponse*>(body)->result == 0) data.tmp.A[8] = unsigned(get_next_day());
  return 0;
}

int player_doc::on_get_repay_reward(PHDR& header, CMessageBody* body) {
  on_reward_answer<CGetOnlineRewardResponse>(header, body);
  const auto* msg = static_cast<const CGetOnlineRewardResponse*>(body);
  if (msg->result != 0) return 0;
  // The kind is the answer's first word after the result: 1 the compensation, 2 the repay.
  if (msg->word1 == 1) data.compensate.word1 = 0;
  if (msg->word1 == 2) data.repay.word1 = 0;
  return 0;
}

int player_doc::on_get_zhuanpan_reward(PHDR& header, CMessageBody* body) {
  on_reward_answer<CGetOnlineRewardResponse>(header, body);
  const auto* msg = static_cast<const CGetOnlineRewardResponse*>(body);
  // The broadcast carries the reward id, and is sent only on success, after the shared reward
  // handling.
  if (msg->result == 0) CCNotifyAllMessageWnd(WM_LUCKY_WHEEL_REWARD, long(msg->reward_id), 0);
  return 0;
}

int player_doc::on_open_new_player_sp(PHDR&, CMessageBody*) {
  show_float_message(kTextNewPlayerOffer);
  return 0;
}

int player_doc::on_buy_tili(PHDR&, CMessageBody* body) {
  if (!refused(static_cast<const CBuyTiliResponse*>(body)->result)) {
    // The amount shown is the configured one, as the answer is read only for its result. The
    // stamina counter itself is not touched here.
    show_image_message2(kStaminaIcon, singleton_t<global_config_t>::instance()->misc.buy_tili_tili, 0);
  }
  return 0;
}

template <class Answer>
int player_doc::on_bought(PHDR&, CMessageBody* body) {
  if (!refused(static_cast<const Answer*>(body)->result)) show_image_message(kBoughtPicture, 0);
  return 0;
}
// The template's body lives in this source file, so each answer type used elsewhere needs its
// instantiation here, or linking fails. A new type must have a result member.
template int player_doc::on_bought<CBuyBuffResponse>(PHDR&, CMessageBody*);
template int player_doc::on_bought<CBuyGoodsResponse>(PHDR&, CMessageBody*);
template int player_doc::on_bought<CExchangeItemResponse>(PHDR&, CMessageBody*);

int player_doc::on_rixinyisan_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CRixinyisanResponse*>(body);
  // The amount is only displayed; no counter changes here.
  if (!refused(msg->result)) show_image_message2(kHonourIcon, int(msg->amount), 0);
  return 0;
}

int player_doc::on_platform_recharge(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CPlatformRechargeResponse*>(body);
  if (refused(msg->result)) return 0;
  LOG_INFO("on_platform_recharge. money %d", int(msg->money));
  // Only the money counts towards the totals, while the picture includes the bonus: money 100 and
  // bonus 20 raise both totals by 100 and show 120.
  data.own.kernel.recharge_total += msg->money;
  economy_misc_word += msg->money;
  show_image_message2(kMoneyIcon, int(msg->money + msg->bonus), 0);
  return 0;
}

int player_doc::on_use_active_code(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CUseActiveCodeResponse*>(body);
  // Every failure shows the same text. A success without a reward id shows nothing.
  if (msg->result != 0) {
    show_float_message(kTextBadGiftCode);
  } else if (msg->reward_id) {
    show_reward_message(int(msg->reward_id));
  }
  return 0;
}

int player_doc::on_bind_invite_response(PHDR&, CMessageBody* body) {
  // The result is used as a text id for success and failure alike.
  show_float_message(int(static_cast<const CBindInviteResponse*>(body)->result));
  return 0;
}

int player_doc::on_server_notify(PHDR&, CMessageBody* body) {
  if (static_cast<const CServerNotify*>(body)->code != CServerNotify::CODE_BUSY) return 0;
  LOG_WARN("recv server system busy");
  show_float_message(kTextServerBusy);
  CCNotificationLayer::instance()->wait_response(0, 0, 3);
  return 0;
}

int player_doc::on_gi_game_over_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGIGameOverNotify*>(body);
  // Read as signed, so a score of zero or below ends here, with neither stamina nor record
  // changed.
  if (int(msg->score) <= 0) return 0;
  // B[0] is the stamina that calc_tili raises. The cast keeps the low 16 bits of the sum.
  data.tmp.B[0] = static_cast<unsigned short>(data.tmp.B[0] + msg->amount);
  // A score record: {the time (not sent), map, stars, best score}.
  auto it = data.map_scores.find(msg->map_id);
  if (it == data.map_scores.end()) {
    mapscore_info score = {};
    score.unsent = unsigned(now());
    score.word1 = msg->map_id;
    score.word3 = msg->score;
    data.map_scores[msg->map_id] = score;
  } else if (msg->score > it->second.word3) {
    // Only a better score is stored, and the record's other words stay. After 500, a score of 400
    // changes nothing and 600 replaces it.
    it->second.word3 = msg->score;
  }
  // Called after the amount is added, so the cap is compared with the new stamina.
  calc_tili();
  return 0;
}
