// The player model: the own player's data set and other players' data from
// the player-info answer, the temporary counters, the economy notice, and the
// values derived from them (VIP row, scene limit, stamina).
#include <algorithm>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_login.h"
#include "Classes/protocol/messages_player_info.h"
#include "engine_ext/window_functions.h"
#include "message_queue/thread_log.h"

namespace {

constexpr int kNextMap = 10101;
constexpr int kTextReconnected = 21791;
// Added to now() after an own data answer, so that on_comat_change_notify shows no combat change
// right after loading.
constexpr int kComatMessagePause = 3;
// One step of kStaminaStep per 1800 seconds makes 10 stamina an hour.
constexpr int kStaminaStepSeconds = 1800;
constexpr unsigned kStaminaStep = 5;
constexpr unsigned kStaminaIcon = 12906;
constexpr unsigned kAllMiscParts = 0xFFFF;
constexpr unsigned kDataAgainParts = 0xFFFFFF;

using Info = CGetPlayerInfoResponse;

// Replaces the parts of a player record that an answer carries, except the
// items (the own ones have an index to keep) and the game roles.
void take_parts(player_cache_data& record, const Info& msg) {
  if (msg.flags & Info::PART_KERNEL) record.kernel = msg.kernel;
  if (msg.flags & Info::PART_SKILLS) record.skills = msg.skills;
  if (msg.flags & Info::PART_GENERALS) record.generals = msg.generals;
  if (msg.flags & Info::PART_SOULS) {
    // Cleared first so that souls the answer no longer lists disappear; an answer without the
    // souls part leaves the map alone.
    record.souls.clear();
    for (const soul_info& soul : msg.souls) record.souls[soul.word1] = soul;
  }
}

}  // namespace

// The order matters: first the raw parts, then the values derived from them, then the connection
// state, and last the reports and requests that build on both. Answers about other players branch
// off to the cache early.
int player_doc::on_get_player_info_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const Info*>(body);
  if (msg->result != 0) return 0;
  if (msg->uid != data.login.uid) {
    cache_other_player(*msg);
    return 0;
  }
  player_cache_data& own = data.own;
  own.cache_time = now();
  // The flags add up over several partial answers, recording which parts have ever arrived.
  own.parts_flags |= msg->flags;
  take_parts(own, *msg);
  if (msg->flags & Info::PART_TMP) data.tmp = msg->tmp;
  if (msg->flags & Info::PART_TONGJI) {
    data.tongji[0] = msg->tongji1;
    data.tongji[1] = msg->tongji2;
  }
  if (msg->flags & Info::PART_ITEMS) {
    // Map, count and index are emptied together, because insert_item counts and indexes only ids
    // that are new to the map.
    own.items.clear();
    own.item_count = 0;
    data.item_index.clear();
    for (const item_info& item : msg->items) insert_item(item);
  }
  if (msg->flags & Info::PART_TASKS) place_tasks(msg->tasks);
  if (msg->flags & Info::PART_GAME_ROLES) own.game_roles = msg->game_roles;
  system_words[0] = msg->system.word1;
  system_words[1] = msg->system.word2;
  quick.m_uid = msg->uid;
  // The calculated values are taken only along with the kernel; after other partial answers quick
  // keeps its former ones.
  if (msg->flags & Info::PART_KERNEL) take_calc(msg->calc);
  // Reads the VIP level from the kernel, so it has to come after take_parts.
  refresh_vip();
  calc_scene_limit();
  current_section = int(data.settings.settings[0]);
  // A section without a scene yields 0 and leaves current_town as it was.
  if (const int town = section_scene(current_section)) current_town = town;
  next_map = kNextMap;

  // The connection machine: the data are in.
  login.net_state = NET_PLAYER_DATA;
  data.login.data_time = data.login.login_time;
  // Counts as a reconnection only until the deadline. login_quiet suppresses the text but not the
  // broadcast.
  if ((msg->flags & Info::PART_KERNEL) && now() <= login.reconnect_deadline) {
    if (!login_quiet) show_float_message(kTextReconnected);
    CCNotifyAllMessageWnd(WM_LOGIN_COMPLETED, 1, 0);
  }
  do_net_next();

  check_repeat_soul();
  next_comat_time = now() + kComatMessagePause;
  // Starting from 0, this lets three answers report: at counts 0, 1 and 2.
  if (channel_report_count <= 2) {
    ++channel_report_count;
    report_game_info(1);
  }
  if (now() >= next_in_view_refresh) get_online_player(0);
  return 0;
}

// Merges the parts sent into the player's cached record, creating it if needed. The friend record
// and the broadcast come last, so that they see the finished data.
void player_doc::cache_other_player(const CGetPlayerInfoResponse& msg) {
  auto it = other_players.find(msg.uid);
  if (it == other_players.end()) {
    // Only a uid not cached yet takes a place; a refresh never evicts.
    if (other_players.size() >= kOtherPlayerCapacity) {
      auto oldest = std::min_element(other_players.begin(), other_players.end(), [](const auto& a, const auto& b) {
        return a.second->cache_time < b.second->cache_time;
      });
      // The record with the smallest cache_time goes. Each answer renews that time, so the one
      // evicted is the one not refreshed for longest. Pointers to it from get_cache_player_info
      // end here.
      other_players.erase(oldest);
    }
    it = other_players.emplace(msg.uid, std::make_unique<player_cache_data>()).first;
  }
  player_cache_data& record = *it->second;
  record.parts_flags |= msg.flags;
  record.cache_time = now();
  take_parts(record, msg);
  if (msg.flags & Info::PART_ITEMS) {
    record.items.clear();
    for (const item_info& item : msg.items) record.items[item.uid] = item;
    // Counted from the map, so an item id sent twice counts once.
    record.item_count = int(record.items.size());
  }
  record.game_roles = msg.game_roles;
  // Reset before summing, as the record may be an old one: roles of 1200 and 800 give 2000, not
  // 2000 on top of the last total.
  record.total_combat = 0;
  for (const game_role_info& role : record.game_roles) record.total_combat += int(role.word1);
  update_friend_simple(msg.uid);
  CCNotifyAllMessageWnd(WM_PLAYER_DATA_CHANGED, long(msg.uid), kWholeData);
}

// Returns 0 for a section out of range and for a negative scene entry, so callers need only one
// test for no scene.
int player_doc::section_scene(int section) {
  const global_config_t* config = singleton_t<global_config_t>::instance();
  if (section < 0 || section >= int(std::size(config->scene.items))) return 0;
  return std::max(config->scene.items[section].scene, 0);
}

// Confirms that the map is a configured scene and falls back on current_town otherwise, also for 0
// and negative maps.
int player_doc::get_scene_id(int map) const {
  for (const scene_resource_item& item : singleton_t<global_config_t>::instance()->scene.items) {
    if (item.scene > 0 && item.scene == map) return map;
  }
  return current_town;
}

void player_doc::goto_scene(int section) {
  current_section = section;
  if (const int town = section_scene(section)) current_town = town;
  // Written before the settings update; on_get_player_info_response reads current_section back
  // from this word.
  data.settings.settings[0] = unsigned(section);
  update_player_settings();
}

tmp_data_lua_t* player_doc::get_first_charge_data() {
  script_get_first_recharge();
  // Points to the member itself, not to a copy; the script call above runs on each request.
  return &tmp_data_lua;
}

// Overwrites the former totals, so a caller that compares combat values must save m_comat_all
// first, as on_comat_change_notify does.
void player_doc::take_calc(const player_calc& c) {
  quick.m_general_dict = c.main_general;
  quick.m_level = short(c.level);
  quick.m_comat_me = c.comat_me;
  quick.m_comat_all = c.comat_all;
  quick.m_weapon_ani = c.weapon_ani;
  quick.m_weapon_effect = c.weapon_effect;
  quick.m_display3 = c.display3;
}

// The login uid always finds the own record. For others the result may be null, and it stays
// usable only until that record is evicted or removed.
player_cache_data* player_doc::get_cache_player_info(unsigned uid) {
  if (uid == data.login.uid) return &data.own;
  auto it = other_players.find(uid);
  return it == other_players.end() ? nullptr : it->second.get();
}

void player_doc::remove_cache_player(unsigned uid) { other_players.erase(uid); }

void player_doc::refresh_vip() {
  quick.m_vip_level = data.own.kernel.vip_level;
  const vip_item* row = singleton_t<global_config_t>::instance()->get_vip_item(quick.m_vip_level);
  // A level without a configured row gives an empty row instead of keeping the former level's
  // values.
  vip_row = row ? *row : vip_item{};
  vip_row.privilege.clear();  // the copy keeps the numbers only
}

// Takes the highest set bit of the upper half: 0x00050000 leaves 5, bits 0 and 2, so the limit is
// 2. With no bit set it is 0, the same as with bit 0 alone.
void player_doc::calc_scene_limit() {
  const unsigned high = data.settings.unlocked_scene_bits >> 16;
  scene_limit = 0;
  for (int bit = 15; bit >= 0; --bit) {
    if (high & (1u << bit)) {
      scene_limit = bit;  // the bit's place above 16
      return;
    }
  }
}

// Grants all steps that came due since last_gain. With cap 100, stamina 90 and 4000 seconds
// passed, two steps give 100, last_gain moves on by 3600 and the remaining 400 seconds count
// towards the next step.
void player_doc::calc_tili() {
  unsigned& last_gain = data.tmp.A[7];
  unsigned short& stamina = data.tmp.B[0];
  // The 64-bit signed difference is negative when last_gain lies ahead of now(), so the loop does
  // not run; unsigned arithmetic would see a huge span.
  while (static_cast<long long>(now()) - last_gain >= kStaminaStepSeconds) {
    // At the cap already: no more (a step taken just below it may pass it by up to 4).
    if (stamina >= vip_row.tl) {
      // At the cap the clock restarts, so time spent there is not paid out once stamina drops.
      last_gain = unsigned(now());
      return;
    }
    stamina = static_cast<unsigned short>(stamina + kStaminaStep);
    last_gain += kStaminaStepSeconds;
  }
}

// Each type names the counters its values replace; they are new values, not differences. An
// unknown type changes nothing but is still broadcast.
int player_doc::on_tmp_info_nofiy(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CTmpInfoNotify*>(body);
  tmp_info& t = data.tmp;
  // x1 to x6 as the notice names them; values the notice does not carry read 0.
  const unsigned* const v = msg->values;
  // The leading 0 shifts the values so that x[1] is the notice's x1.
  const unsigned x[7] = {0, v[0], v[1], v[2], v[3], v[4], v[5]};
  auto half = [](unsigned value) { return static_cast<unsigned short>(value); };
  switch (msg->change_type) {
    case 1:
    case 27:
      // Types 1 and 27 carry no counters to store: both data sets are requested anew.
      get_player_misc_data(data.login.uid, kAllMiscParts);
      get_player_info(data.login.uid, kDataAgainParts);
      login.net_state = NET_IDLE;
      break;
    case 2: t.C[3] = half(x[1]); t.B[2] = half(x[2]); break;
    case 3: t.E[1] = x[1]; t.E[2] = x[2]; t.B[9] = half(x[3]); t.C[4] = half(x[4]); break;
    case 4:
    // Stamina and the time of its last gain are set together, so calc_tili continues from the pair
    // received. Type 11 stores the same and also shows x6 below.
    case 11: t.B[0] = half(x[1]); t.A[7] = x[2]; t.B[3] = half(x[3]); t.B[5] = half(x[4]); t.B[6] = half(x[5]); break;
    case 5: t.C[6] = half(x[1]); t.A[4] = x[2]; t.B[8] = half(x[3]); break;
    case 6: t.B[7] = half(x[1]); break;
    case 7: t.C[5] = half(x[1]); t.A[3] = x[2]; break;
    case 8: t.C[0] = half(x[1]); break;
    case 9: t.C[1] = half(x[1]); t.A[2] = x[2]; t.E[8] = x[3]; break;
    case 10: t.C[2] = half(x[1]); t.A[2] = x[2]; break;
    case 12: t.E[7] = x[1]; break;
    case 13: t.D[0] = x[1]; t.D[9] = x[2]; break;
    case 14: t.E[3] = x[1]; t.E[4] = x[2]; break;
    case 15: t.E[5] = x[1]; t.E[6] = x[2]; break;
    case 16: t.E[9] = x[1]; break;
    case 17: t.E[10] = x[1]; break;
    case 18: t.A[11] = x[1]; t.D[4] = x[2]; break;
    case 19: t.D[3] = x[1]; t.D[6] = x[2]; t.D[8] = x[3]; t.D[1] = x[4]; t.A[8] = x[5]; break;
    case 20: t.A[12] = x[1]; t.B[0] = half(x[2]); break;
    case 21: t.B[4] = half(x[1]); t.A[9] = x[2]; break;
    case 22: t.E[11] = x[1]; break;
    case 24:
    case 25: t.E[14] = x[1]; t.E[15] = x[2]; t.E[16] = x[3]; t.E[17] = x[4]; break;
    default: break;
  }
  CCNotifyAllMessageWnd(WM_PLAYER_DATA_CHANGED, long(quick.m_uid), kTemporaryCounters);
  if (msg->change_type == 11) show_image_message2(int(kStaminaIcon), int(x[6]), 0);
  return 0;
}

int player_doc::on_day_change_notify(PHDR&, CMessageBody* body) {
  // The whole counter block is replaced, not merged.
  data.tmp = static_cast<const CDayChangeNotify*>(body)->tmp;
  CCNotifyAllMessageWnd(WM_PLAYER_DATA_CHANGED, long(quick.m_uid), kTemporaryCounters);
  return 0;
}

// The flagged fields carry new totals, which overwrite the kernel's; fields without a flag are
// left alone.
int player_doc::on_economy_change(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CEconomyChangeNotify*>(body);
  using E = CEconomyChangeNotify;
  player_kernel_info& k = data.own.kernel;
  if (msg->flags & E::CHANGED_VALUE64) k.value64 = msg->value64;
  if (msg->flags & E::CHANGED_COUNTER_0X2) k.counter_0x2 = msg->counter_0x2;
  if (msg->flags & E::CHANGED_COUNTER_0X40) k.counter_0x40 = msg->counter_0x40;
  if (msg->flags & E::CHANGED_COUNTER_0X8) k.counters[1] = msg->counter_0x8;
  if (msg->flags & E::CHANGED_COUNTER_0X10) k.counters[2] = msg->counter_0x10;
  if (msg->flags & E::CHANGED_GENERAL_EXP) {
    update_general_exp(msg->general_exp, 0);
    // update_general_exp has just put the derived level into word2, so this copy must come after
    // it.
    quick.m_level = short(k.word2);
  }
  if (msg->flags & E::CHANGED_VIP_LEVEL) {
    k.vip_level = msg->vip_level;
    refresh_vip();
  }
  if (msg->flags & E::CHANGED_RECHARGE_TOTAL) {
    k.recharge_total = msg->recharge_total;
    refresh_vip();
  }
  if (msg->flags & E::CHANGED_MISC_WORD) economy_misc_word = msg->misc_word;
  CCNotifyAllMessageWnd(WM_PLAYER_DATA_CHANGED, long(quick.m_uid), kCurrencies);
  // One VIP broadcast is sent even if both flags are set, in addition to the currency broadcast.
  if (msg->flags & (E::CHANGED_VIP_LEVEL | E::CHANGED_RECHARGE_TOTAL)) {
    CCNotifyAllMessageWnd(WM_PLAYER_DATA_CHANGED, long(quick.m_uid), kVipChanged);
  }
  return 0;
}

// Takes the total experience and derives the level from the configuration for that general's dict.
// General 0 is mirrored in the kernel, whose first two words must agree with it. An unknown
// general changes nothing.
void player_doc::update_general_exp(unsigned exp, unsigned general) {
  general_info* g = get_general(general);
  if (!g) return;
  g->exp = exp;
  g->level = unsigned(singleton_t<global_config_t>::instance()->get_role_level(g->dict, exp, nullptr));
  if (general == 0) {
    data.own.kernel.word1 = g->exp;
    data.own.kernel.word2 = g->level;
  }
}

void player_doc::update_general_dlt_exp(unsigned delta, unsigned general) {
  // Turns a gain into a total, so level and kernel are updated in one place: 900 held and 150
  // gained are passed on as 1050.
  if (const general_info* g = get_general(general)) update_general_exp(g->exp + delta, general);
}
