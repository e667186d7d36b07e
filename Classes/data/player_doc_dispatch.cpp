// Dispatch of received packages: the id-to-class-and-handler table of the
// server messages and the network thread's reports, the in-battle envelopes
// with their sub-type table, and the download thread's reports.
//
// A row without a handler decodes and broadcasts only: nothing in the
// document changes with that message, or the player model has yet to apply it.
#include <cstring>
#include <new>

#include "Classes/data/player_doc.h"
#include "Classes/protocol/field_list.h"
#include "Classes/protocol/internal_messages.h"
#include "Classes/protocol/messages_battle.h"
#include "Classes/protocol/messages_group.h"
#include "Classes/protocol/messages_items.h"
#include "Classes/protocol/messages_login.h"
#include "Classes/protocol/messages_payment.h"
#include "Classes/protocol/messages_player_info.h"
#include "Classes/protocol/messages_shop.h"
#include "Classes/protocol/messages_social.h"
#include "Classes/protocol/messages_souls.h"
#include "Classes/protocol/messages_tasks.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "engine_ext/window_functions.h"
#include "message_queue/code_engine.h"
#include "message_queue/thread_log.h"

// Turns a message class into a table row: the id, the class's name for the logs, a function that
// builds an object of that class in raw storage, and the handler. The rows of every class share
// one type because the lambda captures nothing and so converts to a plain function pointer. A call
// that gives no handler leaves dispatch nothing to run before the broadcast.
template <class T>
constexpr player_doc::route player_doc::make_route(unsigned id, handler_fn handler) {
  // A class that outgrows the buffer stops the build here instead of writing past the storage when
  // a message of that class arrives. If this fires, raise the capacity or shrink the class.
  static_assert(sizeof(T) <= kDispatchCapacity, "a received class must fit the dispatch buffer");
  // Placement new needs storage aligned for the class, so an over-aligned member, such as a vector
  // type, would be refused here too.
  static_assert(alignof(T) <= alignof(std::max_align_t), "the dispatch buffer is max_align_t aligned");
  // The parentheses in T() matter: a class without a default constructor of its own is zeroed
  // first, so it does not start with the bytes the previous message left in the same storage. The
  // result is returned as the base pointer, which is all that dispatch knows of it.
  return route{id, T::kName, [](void* storage) -> CMessageBody* { return new (storage) T(); }, handler};
}

namespace {

// Being constexpr, this runs inside the static_asserts below the tables, so a misplaced row is a
// build error and not a failed search at run time. A table of one row passes.
template <std::size_t N, class Route>
constexpr bool ascending(const Route (&rows)[N]) {
  // Starts at 1 because each row is compared with the one before it.
  for (std::size_t i = 1; i < N; ++i) {
    // The comparison is strict, so a repeated id fails as well as a falling one: 0x2035 followed
    // by another 0x2035 is refused. Without that, one of the two rows could never be found.
    if (!(rows[i - 1].id < rows[i].id)) return false;
  }
  return true;
}

// Binary search over a table sorted by id.
template <std::size_t N, class Route>
const Route* lookup(const Route (&rows)[N], unsigned id) {
  // The search keeps the first row whose id is not below the wanted one inside [low, high]. With
  // the ids 0x1002, 0x1004 and 0x2002 and a search for 0x1004, mid is 1 and high becomes 1, then
  // mid is 0 and low becomes 1, and row 1 matches.
  std::size_t low = 0, high = N;
  // Each pass shrinks the range, since mid is below high, and the loop ends with low equal to
  // high.
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (rows[mid].id < id) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  // The range can close on a neighbour or past the end, so both tests are needed. In the same
  // three rows, 0x1003 ends at row 1, whose id differs, and 0x2005 ends at 3, which must not be
  // read. Both give null.
  return low < N && rows[low].id == id ? &rows[low] : nullptr;
}

// The envelope heads: 0x2059 {u32 word, u32 sub-type, u16 length}, 0x205a
// {u32 sub-type, u16 length}; both end in the sub-type and the length, and
// the sub-message follows.
constexpr unsigned kResponseHead = 10;
constexpr unsigned kNotifyHead = 6;

}  // namespace

// Finds the row for a top-level message id, or null. The envelope ids 0x2059 and 0x205a have no
// row here on purpose of the flow in on_receive: null is what sends them on to be unpacked, and a
// row for either would bypass that.
const player_doc::route* player_doc::find_route(unsigned id) {
  // The table has static storage, so the returned row stays valid after the call. Ids must be
  // unique but classes need not be: CGetOnlineRewardResponse serves many ids, and the handler
  // tells them apart, as with the general reward handler on 0x2035 and a separate one on 0x203d.
  static constexpr route kRoutes[] = {
      make_route<CGetServerListResponse>(0x1002, &player_doc::on_get_server_list),
      make_route<CGetVersionCheckResponse>(0x1004, &player_doc::on_get_version_check),
      make_route<CLoginResponse>(0x2002, &player_doc::on_login_response),
      make_route<CRegisterResponse>(0x2005, &player_doc::on_register_response),
      make_route<CGetPlayerInfoResponse>(0x2007, &player_doc::on_get_player_info_response),
      make_route<CEquipmentItemResponse>(0x2009, &player_doc::on_equipment_item_response),
      make_route<CUpdateItemResponse>(0x200b, &player_doc::on_update_item_response),
      make_route<CGlyphItemResponse>(0x200d, &player_doc::on_sp_item_response),
      make_route<CSlotItemResponse>(0x200f, &player_doc::on_slot_item_response),
      make_route<CNewSoulResponse>(0x2011, &player_doc::on_new_soul_response),
      make_route<CUpdateSoulResponse>(0x2013, &player_doc::on_update_soul_response),
      make_route<CMoveSoulResponse>(0x2015, &player_doc::on_move_soul_response),
      make_route<CUpdateSkillResponse>(0x2017, &player_doc::on_update_skill_response),
      make_route<CUseItemResponse>(0x2019, &player_doc::on_use_item_response),
      make_route<CBuyGoodsResponse>(0x201b, &player_doc::on_bought<CBuyGoodsResponse>),
      make_route<CChangeRoleNameResponse>(0x201d, &player_doc::on_change_role_name_response),
      make_route<CFinishTaskResponse>(0x201f),
      make_route<CAcceptTaskResponse>(0x2021, &player_doc::on_task_accept_response),
      make_route<CGetTaskRewardResponse>(0x2023, &player_doc::on_reward_answer<CGetTaskRewardResponse>),
      make_route<CCancelTaskResponse>(0x2025, &player_doc::on_task_cancel_response),
      make_route<CTaskStateNotify>(0x2026, &player_doc::on_task_state_notify),
      make_route<CSystemOpenStateNotify>(0x2027),
      make_route<CRewardNotify>(0x2028, &player_doc::on_reward_notify),
      make_route<CNewSkillNotify>(0x202a, &player_doc::on_new_skill_notify),
      make_route<CNewItemNotify>(0x202b, &player_doc::on_new_item_notify),
      make_route<CCharmGeneralResponse>(0x202d, &player_doc::on_charm_general),
      make_route<CSetGeneralStateResponse>(0x202f, &player_doc::on_set_general_state),
      make_route<CSaleItemResponse>(0x2031, &player_doc::on_sale_item_response),
      make_route<CComposeItemResponse>(0x2033, &player_doc::on_result_answer<CComposeItemResponse>),
      make_route<CGetOnlineRewardResponse>(0x2035, &player_doc::on_reward_answer<CGetOnlineRewardResponse>),
      make_route<CGetOnlineRewardResponse>(0x2037, &player_doc::on_reward_answer<CGetOnlineRewardResponse>),
      make_route<CRewardResultResponse>(0x2039, &player_doc::on_result_answer<CRewardResultResponse>),
      make_route<CGetOnlineRewardResponse>(0x203d, &player_doc::on_get_7day_reward),
      make_route<CGetExpExtRewardResponse>(0x2047, &player_doc::on_get_exp_ext_reward),
      make_route<CGetOnlinePlayerResponse>(0x2049, &player_doc::on_get_online_player),
      make_route<CGameNotifyGameState>(0x204a, &player_doc::on_game_state_notify),
      make_route<CGameNotifyRoleInfo>(0x204b),
      make_route<CGameNewGroupResponse>(0x204d, &player_doc::on_new_group),
      make_route<CGameGetGroupInfoResponse>(0x204f, &player_doc::on_get_group_info),
      make_route<CGameEnterGroupResponse>(0x2051, &player_doc::on_enter_group),
      make_route<CGameLeaveGroupResponse>(0x2053, &player_doc::on_leave_group),
      make_route<CGameGetGroupUpdateResponse>(0x2057, &player_doc::on_get_group_update),
      make_route<CGameSetGameStateResonse>(0x205c, &player_doc::on_set_game_state),
      make_route<CGuajiResponse>(0x2061),
      make_route<CTalkOnChannelResponse>(0x2063, &player_doc::on_result_answer<CTalkOnChannelResponse>),
      make_route<CNoticeNotify>(0x2064, &player_doc::on_notice_notify),
      make_route<CGetFriendInfoResponse>(0x2066, &player_doc::on_get_friend),
      make_route<CAddFriendResponse>(0x2068, &player_doc::on_add_friend),
      make_route<CDeleteFriendResponse>(0x206a, &player_doc::on_delete_friend),
      make_route<CMomoFriendResponse>(0x206c, &player_doc::on_momo_friend),
      make_route<CGetOnlineRewardResponse>(0x206e, &player_doc::on_reward_answer<CGetOnlineRewardResponse>),
      make_route<CGetStoreItemsResponse>(0x2070),
      make_route<CGetOnlineRewardResponse>(0x2071, &player_doc::on_get_coin_wajinkuang),
      make_route<CGetStoreItemsResponse>(0x2072, &player_doc::on_result_answer<CGetStoreItemsResponse>),
      make_route<CGetRankDayResponse>(0x2074),
      make_route<CWorkForKuangResponse>(0x2076, &player_doc::on_work_for_wajinkuang),
      make_route<CBeKickNotify>(0x2077, &player_doc::on_be_kick),
      make_route<CUnlockChangeNotify>(0x2078, &player_doc::on_unlock_change_notify),
      make_route<CDayChangeNotify>(0x2079, &player_doc::on_day_change_notify),
      make_route<CRixinyisanResponse>(0x2082, &player_doc::on_rixinyisan_response),
      make_route<CRefreshXXResponse>(0x2084, &player_doc::on_result_answer<CRefreshXXResponse>),
      make_route<CBuyTiliResponse>(0x2086, &player_doc::on_buy_tili),
      make_route<CPlayerActiveNotify>(0x2089, &player_doc::on_player_active_notify),
      make_route<CNewGeneralNotify>(0x208a, &player_doc::on_new_general),
      make_route<CPlayerPKAutoStartResponse>(0x208e),
      make_route<CUpdateUserSettingsResponse>(0x2091),
      make_route<CComatChangeNotify>(0x2092, &player_doc::on_comat_change_notify),
      make_route<CDailyTaskinfoNotify>(0x2093, &player_doc::on_daily_taskinfo_notify),
      make_route<COpenRandBoxResponse>(0x2095),
      make_route<CCommitRandBoxResponse>(0x2097),
      make_route<COpenNormalBoxResponse>(0x2099, &player_doc::on_reward_answer<COpenNormalBoxResponse>),
      make_route<CGetPlayerMiscDataResponse>(0x209b, &player_doc::on_get_player_misc_data_response),
      make_route<CEconomyChangeNotify>(0x209f, &player_doc::on_economy_change),
      make_route<CServerNotify>(0x20a0, &player_doc::on_server_notify),
      make_route<CBuyJinyinFubenResponse>(0x20a2, &player_doc::on_result_answer<CBuyJinyinFubenResponse>),
      make_route<CBuyJinyinFubenResponse>(0x20a4, &player_doc::on_result_answer<CBuyJinyinFubenResponse>),
      make_route<CTmpInfoNotify>(0x20a5, &player_doc::on_tmp_info_nofiy),
      make_route<CRechargeResponse>(0x20a7, &player_doc::on_recharge),
      make_route<CGetOnlineRewardResponse>(0x20a9, &player_doc::on_reward_answer<CGetOnlineRewardResponse>),
      make_route<CGetOnlineRewardResponse>(0x20ab, &player_doc::on_open_new_player_sp),
      make_route<CGetOnlineRewardResponse>(0x20ad, &player_doc::on_reward_answer<CGetOnlineRewardResponse>),
      make_route<CGetOnlineRewardResponse>(0x20af, &player_doc::on_reward_answer<CGetOnlineRewardResponse>),
      make_route<CGetOnlineRewardResponse>(0x20b1, &player_doc::on_reward_answer<CGetOnlineRewardResponse>),
      make_route<CGetOnlineRewardResponse>(0x20b3, &player_doc::on_reward_answer<CGetOnlineRewardResponse>),
      make_route<CBuyJinyinFubenResponse>(0x20b5, &player_doc::on_result_answer<CBuyJinyinFubenResponse>),
      make_route<CBuyJinyinFubenResponse>(0x20b7, &player_doc::on_result_answer<CBuyJinyinFubenResponse>),
      make_route<CSoulDecomposeResponse>(0x20b9, &player_doc::on_soul_decompose_response),
      make_route<CSoulComposeResponse>(0x20bb, &player_doc::on_soul_compose_response),
      make_route<CNotifyWorkerJoin>(0x20bc, &player_doc::on_worker_join),
      make_route<CKuangClosedNotify>(0x20bd, &player_doc::on_kuang_close_notify),
      make_route<CKuangRecruitWorkerResponse>(0x20bf, &player_doc::on_kuang_recruit_work),
      make_route<CKuangClosedResponse>(0x20c1, &player_doc::on_kuang_close_response),
      make_route<CGetPkRankResponse>(0x20c3),
      make_route<CGetPkRankRewardResponse>(0x20c5, &player_doc::on_reward_answer<CGetPkRankRewardResponse>),
      make_route<CPlayerPKAutoResultResponse>(0x20c7),
      make_route<CGeneralInfoNotify>(0x20c8, &player_doc::on_general_info_notify),
      make_route<CUseActiveCodeResponse>(0x20cb, &player_doc::on_use_active_code),
      make_route<CGethourTiliResponse>(0x20cd),
      make_route<CUnlockBattleNotify>(0x20ce, &player_doc::on_unlock_battle_notify),
      make_route<CBuyJinyinFubenResponse>(0x20d1, &player_doc::on_result_answer<CBuyJinyinFubenResponse>),
      make_route<CPlatformRechargeResponse>(0x20d3, &player_doc::on_platform_recharge),
      make_route<CGetOnlineRewardResponse>(0x20d5, &player_doc::on_get_repay_reward),
      make_route<CGetLoginNoticeResponse>(0x20d7, &player_doc::on_get_login_notice),
      make_route<CGameRelifeResponse>(0x20d9),
      make_route<CGetFirstRunGiftStateResponse>(0x20db),
      make_route<CBuyBuffResponse>(0x20dd, &player_doc::on_bought<CBuyBuffResponse>),
      make_route<CEndlessNotify>(0x20de, &player_doc::on_endless_notify),
      make_route<CResetEndlessResponse>(0x20e1, &player_doc::on_result_answer<CResetEndlessResponse>),
      make_route<CGetEndlessRankResponse>(0x20e3),
      make_route<CGetEndlessRewardResponse>(0x20e5, &player_doc::on_reward_answer<CGetEndlessRewardResponse>),
      make_route<CRefreshBuffResponse>(0x20e7),
      make_route<CPlayerPKAutoStartResponse>(0x20e9),
      make_route<CPlayerPKAutoStartRequest>(0x20ea),
      make_route<CPlayerPKAutoStartResponse>(0x20ec, &player_doc::on_result_answer<CPlayerPKAutoStartResponse>),
      make_route<CJumpEndlessLayerResponse>(0x20ef, &player_doc::on_reward_answer<CJumpEndlessLayerResponse>),
      make_route<CGetMailInfoResponse>(0x20f1, &player_doc::on_get_mail_info),
      make_route<CSetMailStateResponse>(0x20f3, &player_doc::on_set_mail_state),
      make_route<CGetQAInfoResponse>(0x20f5),
      make_route<CSetQAInfoResponse>(0x20f7),
      make_route<CRewardResultResponse>(0x20f9, &player_doc::on_result_answer<CRewardResultResponse>),
      make_route<CGetOnlineRewardResponse>(0x20fb, &player_doc::on_reward_answer<CGetOnlineRewardResponse>),
      make_route<CGetOnlineRewardResponse>(0x20fd, &player_doc::on_get_zhuanpan_reward),
      make_route<CGetZoneYuenanResponse>(0x20ff, &player_doc::on_get_zone_yuenan_info),
      make_route<CGetOnlineRewardResponse>(0x2101, &player_doc::on_reward_answer<CGetOnlineRewardResponse>),
      make_route<CItemChangeNotify>(0x2102, &player_doc::on_item_change_notify),
      make_route<CGetActivityRewardResponse>(0x2105, &player_doc::on_comsuption_activity),
      make_route<CExchangeItemResponse>(0x2107, &player_doc::on_bought<CExchangeItemResponse>),
      make_route<CNewMailResponse>(0x2108, &player_doc::on_new_mail_response),
      make_route<CPayNotify>(0x2109, &player_doc::on_pay_notify),
      make_route<CPayConfirmResponse>(0x210b),
      make_route<CAchievementNotify>(0x210c, &player_doc::on_achievement_notify),
      make_route<CGetAchievementResponse>(0x210d, &player_doc::on_get_achievement_info),
      make_route<CGetAchievementRewardResponse>(0x2110, &player_doc::on_reward_answer<CGetAchievementRewardResponse>),
      make_route<CChengHaoNotify>(0x2112, &player_doc::on_chenghao_notify),
      make_route<CGetChengHaoResponse>(0x2114, &player_doc::on_get_chenghao_info),
      make_route<CActiveChengHaoStateResponse>(0x2117),
      make_route<CActiveChengHaoStateResponse>(0x2119),
      make_route<CGetHotConfigFeatureResponse>(0x211b, &player_doc::on_get_hotconfig_feature),
      make_route<CGetHotConfigContextResponse>(0x211d, &player_doc::on_get_hotconfig_context),
      make_route<CHotConfigFeatureNotify>(0x211e, &player_doc::on_hot_config_change),
      make_route<CBindInviteResponse>(0x220d, &player_doc::on_bind_invite_response),
      make_route<CCheckIAPReceiptResponse>(0x220f, &player_doc::on_check_iap_receipt),
      make_route<CResponseHeartBeat>(0xf0f0fe10, &player_doc::on_heart_beat),
      make_route<CInternalReportStep>(0xf0f0fe13),
      make_route<CInternalNetState>(0xf0f0fe14, &player_doc::on_report_net_state),
  };
  // A new row goes in at its place by number, not at the end: 0x205b, for example, belongs between
  // 0x2057 and 0x205c.
  static_assert(ascending(kRoutes), "the table is searched by id");
  return lookup(kRoutes, id);
}

// Sub-types are looked up apart from the top-level ids, so the same number may stand in both
// tables with different meanings. Several sub-types share CGIGameAiMasterNotify, so a receiver has
// to look at the header's id to tell them apart, and dispatch puts the sub-type there for that
// purpose.
const player_doc::route* player_doc::find_game_inside_route(unsigned sub_type) {
  // The battle's windows take these from the broadcast; the document keeps nothing of them.
  static constexpr route kSubRoutes[] = {
      make_route<CGIGameSyncResponse>(GI_GAME_SYNC_RESPONSE),
      make_route<CGIGameSyncNotify>(GI_GAME_SYNC_NOTIFY),
      make_route<CGIGameCheckResponse>(GI_GAME_CHECK_RESPONSE),
      make_route<CGIGameCheckNotify>(GI_GAME_CHECK_NOTIFY),
      make_route<CGIGameOverResponse>(GI_GAME_OVER_RESPONSE),
      make_route<CGIGameOverNotify>(GI_GAME_OVER_NOTIFY, &player_doc::on_gi_game_over_notify),
      make_route<CGIGameGetRankResponse>(GI_GAME_GET_RANK_RESPONSE),
      make_route<CGIGameGetActivityStateResponse>(GI_GAME_GET_ACTIVITY_STATE_RESPONSE),
      make_route<CGIGamePlayerStateNotify>(GI_GAME_PLAYER_STATE_NOTIFY),
      make_route<CGIGameGetRandPlayerResponse>(GI_GAME_GET_RAND_PLAYER_RESPONSE),
      make_route<CGIGameGetActivityRewardResponse>(GI_GAME_GET_ACTIVITY_REWARD_RESPONSE),
      make_route<CGIGamePkWithPlayerResponse>(GI_GAME_PK_WITH_PLAYER_RESPONSE),
      make_route<CGIGameAiMasterNotify>(GI_GAME_AI_MASTER_NOTIFY),
      make_route<CGIGameAiMasterNotify>(GI_GAME_ROLE_DISCONNECT_NOTIFY),
      make_route<CGIGameAiMasterNotify>(GI_GAME_ROLE_RECONNECT_NOTIFY),
      make_route<CGIGameAiMasterNotify>(GI_GAME_ROLE_DISCONNECT_NOTIFY2),
      make_route<CGIGameActivityStateNotify>(GI_GAME_ACTIVITY_STATE_NOTIFY),
  };
  // The rows are written with named constants, so their order follows values defined elsewhere.
  // Renumbering a constant can stop the build here until its row is moved.
  static_assert(ascending(kSubRoutes), "the table is searched by sub-type");
  return lookup(kSubRoutes, sub_type);
}

// The download thread's reports have their own short table, so an id that only the server table
// knows is not handled when it comes from that thread. The net state report goes to the same
// handler as in the server table.
const player_doc::route* player_doc::find_download_route(unsigned id) {
  static constexpr route kDownloadRoutes[] = {
      make_route<CInternalReportStep>(MSGID_INTERNAL_REPORT_STEP),
      make_route<CInternalNetState>(MSGID_INTERNAL_NET_STATE, &player_doc::on_report_net_state),
      make_route<CDownloadProgressNotify>(MSGID_DOWNLOAD_PROGRESS),
  };
  // The same search is used for these few rows, so the order rule holds here too.
  static_assert(ascending(kDownloadRoutes), "the table is searched by id");
  return lookup(kDownloadRoutes, id);
}

// Looks only in the top-level table: 0x2002 gives the name of CLoginResponse, while an envelope id
// gives null and an in-battle sub-type is not searched for. The caller must allow for null.
const char* player_doc::received_class_name(unsigned id) {
  const route* r = find_route(id);
  return r ? r->class_name : nullptr;
}

// Entry for a received package. The header is split off, then an id with a row goes straight to
// dispatch and any other id goes to on_game_special, which unpacks the envelopes and logs the
// rest. The body is read in place, so the package's bytes must stay valid until this returns.
void player_doc::on_receive(tagPackage& package) {
  PHDR header;
  // Goes into decode as the number of bytes available and comes out as the number the header took,
  // so it must be set before the call.
  unsigned consumed = package.length;
  if (header.decode(package.data, consumed) != 0) {
    LOG_WARN("package of %u bytes without a header dropped", package.length);
    return;
  }
  const char* body = package.data + consumed;
  // The subtraction is unsigned and relies on the header never taking more than it was given. If
  // it took 12 bytes of a 20-byte package, the body would be the last 8.
  const unsigned length = package.length - consumed;
  if (const route* r = find_route(header.id)) {
    // A received message may end the wait for its answer, and the 0 keeps its own id in the
    // header. The heartbeat passes 0 as the window message, so its handler still runs but the
    // windows are not told.
    dispatch(*r, header, body, length, true, 0, header.id == MSGID_HEART_BEAT ? 0u : unsigned(WM_SERVER_MESSAGE));
  } else {
    on_game_special(header, body, length);
  }
}

// Works like on_receive but with the download table and no envelopes: an id without a row is
// logged and dropped here.
void player_doc::on_download(tagPackage& package) {
  PHDR header;
  unsigned consumed = package.length;
  if (header.decode(package.data, consumed) != 0) {
    LOG_WARN("download report of %u bytes without a header dropped", package.length);
    return;
  }
  const route* r = find_download_route(header.id);
  if (!r) {
    LOG_WARN("download report 0x%x dropped", header.id);
    return;
  }
  // The false leaves a pending wait alone, so a download report cannot end the wait for a server's
  // answer. The windows get the same window message as for server messages and must tell the two
  // apart by the header's id.
  dispatch(*r, header, package.data + consumed, package.length - consumed, false, 0, WM_SERVER_MESSAGE);
}

// Takes one message through its whole life: build, decode, end the wait, update the document, tell
// the windows, destroy. The result is false only when decoding fails; a row without a handler, or
// a message that is not broadcast, still gives true.
bool player_doc::dispatch(const route& r, PHDR& header, const char* body, unsigned length, bool end_wait,
                          unsigned rewritten_id, unsigned message) {
  // The message is built in the document's one buffer, which holds a single message at a time. A
  // handler or window must not cause another dispatch on this document while it still uses the
  // message, because the new one would be built over it.
  CMessageBody* msg = r.construct(buffer_);
  // Storage from placement new is not destroyed by itself, so this guard calls the destructor on
  // every way out, including the early return. The call goes through the base class and therefore
  // needs its destructor to be virtual to release what the derived class holds.
  struct destroy_at_end {
    CMessageBody* m;
    ~destroy_at_end() { m->~CMessageBody(); }
  } guard{msg};
  // Nothing else happens until decoding succeeds. A refused message may be half filled, so it
  // reaches neither the handler nor the windows, and the pending wait is left as it was.
  const int decoded = msg->decode(body, length);
  if (decoded != 0) {
    LOG_WARN("message 0x%x (%s, %u bytes) refused: %s", header.id, r.class_name, length,
             protocol::codec_result_name(decoded));
    return false;
  }
  // This comes before the id can be rewritten, since the wait is ended by the received id, and
  // before the handler, so a wait the handler starts is not ended by this call. The cast makes
  // high ids negative: 0xf0f0fe10 becomes -252641776.
  if (end_wait) CCNotificationLayer::instance()->cancel_wait_response(int(header.id));
  // The handler runs before the broadcast so that a window reading the document on this message
  // finds it updated. It still sees the received id; for a sub-message that is the envelope's.
  if (r.handler) (this->*r.handler)(header, msg);
  // The change is made in the caller's header, which keeps the new id after the return. 0 means no
  // change, so a sub-type of 0 would leave the envelope's id in place.
  if (rewritten_id) header.id = rewritten_id;
  // Both pointers travel as long, which must be wide enough for a pointer. The header belongs to
  // the caller and the message is destroyed when dispatch returns, so a receiver that needs the
  // data later must copy it.
  if (message) CCNotifyAllMessageWnd(message, reinterpret_cast<long>(&header), reinterpret_cast<long>(msg));
  return true;
}

// Unpacks an in-battle envelope: checks its head, reads the sub-type and the payload length, and
// passes on just the payload. Ids that are neither envelope end here with a log entry.
void player_doc::on_game_special(PHDR& header, const char* body, unsigned length) {
  const bool notice = header.id == MSGID_GAME_INSIDE_NOTIFY;
  if (!notice && header.id != MSGID_GAME_INSIDE_RESPONSE) {
    LOG_INFO("message 0x%x (%u bytes) not taken", header.id, length);
    return;
  }
  // The answer's head has a leading word before the sub-type.
  const unsigned head = notice ? kNotifyHead : kResponseHead;
  // This must come before the reads and the subtraction below: a short body would be read past its
  // end, and length - head would wrap to a huge unsigned value.
  if (length < head) {
    LOG_WARN("envelope 0x%x of %u bytes, shorter than its head", header.id, length);
    return;
  }
  // Counting back from the end of the head suits both layouts. With a head of 10 the sub-type is
  // at offset 4 and the length at 8; with a head of 6 they are at 0 and 4.
  const unsigned sub_type = wire::get32(body + head - 6);
  const unsigned payload = wire::get16(body + head - 2);
  // The declared length may not exceed what follows the head: in an answer of 30 bytes, 20 is
  // accepted and 21 refused. A smaller value is accepted, and the bytes after the payload are
  // ignored because only the declared length is passed on.
  if (payload > length - head) {
    LOG_WARN("envelope 0x%x of sub-type %u: length %u past its %u bytes", header.id, sub_type, payload, length - head);
    return;
  }
  _on_game_inside_message(header, sub_type, body + head, payload, notice);
}

// Returns 0 when the sub-message was decoded and delivered and 1 when its sub-type is unknown or
// decoding failed, the reverse of dispatch's true and false. On success the header holds the
// sub-type instead of the envelope's id, unless the sub-type is 0.
int player_doc::_on_game_inside_message(PHDR& header, unsigned sub_type, const char* payload, unsigned length,
                                        bool notice) {
  // The sub-type alone picks the class. Whether it came in an answer or a notice affects only
  // which window message is sent.
  const route* r = find_game_inside_route(sub_type);
  if (!r) {
    LOG_INFO("in-battle sub-type %u of 0x%x not taken", sub_type, header.id);
    return 1;
  }
  // No wait ends on a sub-message.
  const bool done = dispatch(*r, header, payload, length, false, sub_type,
                             notice ? WM_GAME_INSIDE_NOTIFY : WM_GAME_INSIDE_RESPONSE);
  return done ? 0 : 1;
}
