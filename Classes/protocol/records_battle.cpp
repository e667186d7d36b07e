/*
 * Pairs each battle record's DECLARE_RECORD with one DEFINE_RECORD; the wire order stays in the
 * fields templates.
 */
#include "Classes/protocol/records_battle.h"

DEFINE_RECORD(role_sync_item)
DEFINE_RECORD(game_hurt_once)
DEFINE_RECORD(game_step_attack)
DEFINE_RECORD(game_step_hurt)
DEFINE_RECORD(single_game_check)
DEFINE_RECORD(game_rank_item)
DEFINE_RECORD(game_rank_reward_item)
DEFINE_RECORD(game_activity_param)
DEFINE_RECORD(player_score_t)
DEFINE_RECORD(role_sync_once)
