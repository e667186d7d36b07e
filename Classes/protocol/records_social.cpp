/*
 * Supplies the definitions behind DECLARE_RECORD for the social records. It also holds the player
 * summary's constructor, which zeroes the numbers but leaves the name unset.
 */
#include "Classes/protocol/records_social.h"

DEFINE_RECORD(player_kernel_simple)
DEFINE_RECORD(player_active_info)
DEFINE_RECORD(friend_info)
DEFINE_RECORD(player_rank_item)
DEFINE_RECORD(player_endless_rank_item)
DEFINE_RECORD(pk_auto_detail_item)
DEFINE_RECORD(daily_task_info)
DEFINE_RECORD(player_notice_item)
DEFINE_RECORD(group_member_t)
DEFINE_RECORD(normal_group_info)
DEFINE_RECORD(group_step)
DEFINE_RECORD(larage_group_info)

player_kernel_simple::player_kernel_simple()
    : uid(0), A(0), C(0), B(0), D(0), E(0), F(0), G{}, H(0), I(0), J(0), K(0), L(0), M{} {}
