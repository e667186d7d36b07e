#pragma once
// The player document's request operations that only put their arguments into
// the body and post it on the game server's channel: one row each,
//
//   REQUEST(operation, parameters, id, message class, sends, waits for)
//
// "sends" are the values of the body's integer fields in their wire order (a
// field left out keeps its 0; an argument the server does not take is not
// named); "waits for" is the answer id the overlay's wait is started for
// before posting, 0 for none. player_doc.h declares the operations from this
// table and player_doc_requests.cpp defines them; the operations that decide
// something before they send are written out there.
#define PLAYER_DOC_REQUESTS(REQUEST)                                                                            \
  /* player data */                                                                                             \
  REQUEST(get_player_info, (unsigned uid, unsigned parts), 0x2006, CGetPlayerInfoRequest, (uid, parts), 0)      \
  REQUEST(get_player_misc_data, (unsigned uid, unsigned parts), 0x209A, CGetPlayerInfoRequest, (uid, parts), 0) \
  REQUEST(set_game_state, (int state), 0x205B, CGameSetGameStateRequest, (state), 0)                            \
  /* items, equipment, skills, souls and generals */                                                            \
  REQUEST(update_item, (int item, int a, int b), 0x200A, CUpdateItemRequest, (item, a, b), 0)                   \
  REQUEST(sp_item, (int item, int a), 0x200C, CGlyphItemRequest, (item, a), 0)                                  \
  REQUEST(slot_item, (int item, int a, int), 0x200E, CSlotItemRequest, (item, 0, a), 0x200F)                    \
  REQUEST(compose_item, (int item, int amount), 0x2032, CComposeItemRequest, (item, amount), 0x2033)            \
  REQUEST(update_skill, (int skill, int a, int b), 0x2016, CUpdateSkillRequest, (skill, a, b), 0)               \
  REQUEST(get_reserve_soul, (), 0x2010, CNewSoulRequest, (25, 0), 0)                                            \
  REQUEST(commit_soul_use_money, (), 0x2010, CNewSoulRequest, (1, 3), 0x2011)                                   \
  REQUEST(move_soul, (int soul, int a, int b, int c), 0x2014, CMoveSoulRequest, (soul, a, b, c), 0x2015)        \
  REQUEST(compose_soul, (int soul), 0x20BA, CSoulComposeRequest, (soul), 0)                                     \
  REQUEST(decompose_soul, (int soul), 0x20B8, CSoulDecomposeRequest, (soul), 0)                                 \
  REQUEST(charm_general, (int general, int a), 0x202C, CCharmGeneralRequest, (general, a), 0x202D)              \
  REQUEST(set_general_state, (int general, int state), 0x202E, CSetGeneralStateRequest, (general, state),       \
          0x202F)                                                                                               \
  REQUEST(open_rand_box, (int box), 0x2094, COpenRandBoxRequest, (box), 0x2095)                                 \
  REQUEST(open_normal_box, (int box), 0x2098, COpenNormalBoxRequest, (box), 0x2099)                             \
  REQUEST(commit_box, (int box, int choice), 0x2095, CCommitRandBoxRequest, (box, choice), 0x2097)              \
  REQUEST(get_exchange_item, (int id), 0x2106, CExchangeItemRequest, (id), 0x2107)                              \
  /* tasks */                                                                                                   \
  REQUEST(refresh_xx, (int kind), 0x2083, CRefreshXXRequest, (kind), 0)                                         \
  REQUEST(refresh_daily_task, (), 0x2083, CRefreshXXRequest, (1), 0)                                            \
  /* rewards and offers */                                                                                      \
  REQUEST(get_online_reward, (int id), 0x2034, CGetOnlineRewardRequest, (id), 0x2035)                           \
  REQUEST(get_register_reward, (int id), 0x2036, CGetOnlineRewardRequest, (id), 0x2037)                         \
  REQUEST(get_daily_reward, (int id), 0x2038, CGetOnlineRewardRequest, (id), 0x2039)                            \
  REQUEST(get_daily_reward_state, (int id), 0x203A, CGetDailyRewardStateRequest, (id), 0)                       \
  REQUEST(get_7day_reward, (int id), 0x203C, CGetOnlineRewardRequest, (id), 0x203D)                             \
  REQUEST(get_exp_ext_reward, (int id), 0x2046, CGetExpExtRewardRequest, (id), 0x2047)                          \
  REQUEST(get_first_recharge_reward, (int id), 0x20A8, CGetOnlineRewardRequest, (id), 0x20A9)                   \
  REQUEST(open_new_player_sp, (int id), 0x20AA, CGetOnlineRewardRequest, (id), 0)                               \
  REQUEST(get_new_player_sp_reward, (int id), 0x20AC, CGetOnlineRewardRequest, (id), 0x20AD)                    \
  REQUEST(get_level_reward, (int id), 0x20AE, CGetOnlineRewardRequest, (id), 0x20AF)                            \
  REQUEST(get_vip_once_reward, (int id), 0x20B0, CGetOnlineRewardRequest, (id), 0x20B1)                         \
  REQUEST(get_chongzhi_reward, (int id), 0x20B2, CGetOnlineRewardRequest, (id), 0x20B3)                         \
  REQUEST(get_repay_reward, (int id), 0x20D4, CGetOnlineRewardRequest, (id), 0x20D5)                            \
  REQUEST(get_daily_activity_reward, (int id), 0x20F8, CGetOnlineRewardRequest, (id), 0x20F9)                   \
  REQUEST(get_three_star_treasure_box_reward, (int id), 0x20FA, CGetOnlineRewardRequest, (id), 0x20FB)          \
  REQUEST(get_zhuanpan_reward, (int id), 0x20FC, CGetOnlineRewardRequest, (id), 0x20FD)                         \
  REQUEST(get_zone_sq_reward, (int id), 0x20FE, CGetZoneYuenanRequest, (id), 0x20FF)                            \
  REQUEST(get_reward_share, (int a, int b), 0x2100, CGetZoneYuenanRewardRequest, (a, b), 0x2101)                \
  REQUEST(get_consumption_activity, (int a, int b), 0x2104, CGetZoneYuenanRewardRequest, (a, b), 0x2105)        \
  REQUEST(get_honor2_request, (int id), 0x2081, CRixinyisanRequest, (id), 0x2082)                               \
  REQUEST(get_coin_yaoqianshu, (), 0x2034, CGetOnlineRewardRequest, (0), 0x2035)                                \
  REQUEST(get_coin_jubaopen, (), 0x206D, CGetOnlineRewardRequest, (0), 0x206E)                                  \
  REQUEST(get_coin_wajinkuang, (), 0x2070, CGetOnlineRewardRequest, (0), 0x2071)                                \
  /* mine, merchant, stamina and dungeon entries */                                                             \
  REQUEST(work_for_wajinkuang, (int mine), 0x2075, CWorkForKuangRequest, (mine), 0x2076)                        \
  REQUEST(get_trader_items, (int a, int b), 0x206F, CGetStoreItemsRequest, (a, b), 0)                           \
  REQUEST(refresh_trader_items, (int a, int b), 0x2071, CGetStoreItemsRequest, (a, b), 0x2072)                  \
  REQUEST(buy_treader_item, (int a, int b), 0x201A, CBuyGoodsRequest, (b, a), 0x201B)                           \
  REQUEST(buy_tili, (int n), 0x2085, CBuyTiliRequest, (n), 0x2086)                                              \
  REQUEST(get_hour_tili, (int n), 0x20CC, CGethourTiliRequest, (n), 0)                                          \
  REQUEST(buy_jinyin_fuben, (int n), 0x20A1, CBuyJinyinFubenRequest, (n), 0x20A2)                               \
  REQUEST(buy_mowang_fuben, (int n), 0x20A3, CBuyJinyinFubenRequest, (n), 0x20A4)                               \
  REQUEST(refresh_jinjicang_amount, (), 0x20B4, CBuyJinyinFubenRequest, (0), 0x20B5)                            \
  REQUEST(refresh_jinjicang_cd, (), 0x20B6, CBuyJinyinFubenRequest, (0), 0x20B7)                                \
  REQUEST(clean_guaji_cd, (int n), 0x20D0, CBuyJinyinFubenRequest, (n), 0x20D1)                                 \
  REQUEST(get_first_run_gift_state, (int n), 0x20DA, CBuyJinyinFubenRequest, (n), 0)                            \
  REQUEST(start_hang, (int map), 0x2060, CGuajiRequest, (map), 0)                                               \
  /* groups, arena, endless tower and ranks */                                                                  \
  REQUEST(new_group, (int kind, int map), 0x204C, CGameNewGroupRequest, (kind, map), 0)                         \
  REQUEST(enter_group, (int group), 0x2050, CGameEnterGroupRequest, (group), 0x2051)                            \
  REQUEST(leave_group, (int group), 0x2052, CGameLeaveGroupRequest, (group), 0)                                 \
  REQUEST(kick_player, (unsigned uid), 0x20E8, CPlayerPKAutoStartRequest, (uid), 0)                             \
  REQUEST(invite_join_group, (), 0x20EB, CPlayerPKAutoStartRequest, (0), 0)                                     \
  REQUEST(relife, (int a, int b), 0x20D8, CGameRelifeRequest, (a, b), 0)                                        \
  REQUEST(buy_buff, (int buff), 0x20DC, CBuyBuffRequest, (buff), 0x20DD)                                        \
  REQUEST(refresh_buff, (), 0x20E6, CRefreshBuffRequest, (0), 0x20E7)                                           \
  REQUEST(reset_endless, (), 0x20E0, CResetEndlessRequest, (0), 0x20E1)                                         \
  REQUEST(jump_endless, (), 0x20ED, CResetEndlessRequest, (0), 0x20EF)                                          \
  REQUEST(get_rank_endless, (), 0x20E2, CResetEndlessRequest, (0), 0)                                           \
  REQUEST(get_rank_endless_reward, (), 0x20E4, CResetEndlessRequest, (0), 0x20E5)                               \
  REQUEST(get_rank_day, (), 0x2073, CGetRankDayRequest, (0), 0x2074)                                            \
  REQUEST(get_pk_near_rank, (), 0x20C2, CGetRankDayRequest, (0), 0)                                             \
  REQUEST(get_pk_reward, (int n), 0x20C4, CGetRankDayRequest, (n), 0x20C5)                                      \
  /* friends, mail, questionnaire, titles and achievements */                                                   \
  REQUEST(get_friend, (), 0x2065, CGetFriendInfoRequest, (0), 0)                                                \
  REQUEST(add_friend, (unsigned uid), 0x2067, CAddFriendRequest, (uid), 0)                                      \
  REQUEST(delete_friend, (unsigned uid), 0x2069, CDeleteFriendRequest, (uid), 0)                                \
  REQUEST(momo_friend, (unsigned uid), 0x206B, CMomoFriendRequest, (uid), 0)                                    \
  REQUEST(set_mail_state, (int mail, int state), 0x20F2, CSetMailStateRequest, (mail, state), 0)                \
  REQUEST(get_qa_info, (), 0x20F4, CResetEndlessRequest, (0), 0)                                                \
  REQUEST(get_active_chenghao, (int title), 0x2116, CActiveChengHaoStateRequest, (title), 0)                    \
  REQUEST(get_showchenghaostate, (int title, int show), 0x2118, CShowChengHaoStateRequest, (title, show),       \
          0x2119)                                                                                               \
  REQUEST(get_achievement_reward, (int, int b), 0x210F, CGetAchievementRewardRequest, (b), 0x2110)              \
  /* configuration hot update */                                                                                \
  REQUEST(get_hot_config_feature, (), 0x211A, CGetDailyRewardStateRequest, (0), 0)
