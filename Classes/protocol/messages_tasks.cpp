/*
 * Ties the task, achievement and title messages to their numeric ids on CHANNEL_GAME. Each row of
 * kTaskMessages joins one message type to an id and a direction, with requests outbound and
 * responses and notices inbound, and task_message_table() hands the rows out as one table. The
 * order of bytes is not kept here but in each type's fields template, so reordering members there
 * leaves the rows as they are.
 */
#include "Classes/protocol/messages_tasks.h"

#include "Classes/protocol/message_tables.h"

// CActiveChengHaoStateResponse is defined once but fills two rows below, 0x2117 and 0x2119, so the
// type alone does not tell which request was answered; the id does.
DEFINE_MESSAGE(CAcceptTaskRequest)
DEFINE_MESSAGE(CAcceptTaskResponse)
DEFINE_MESSAGE(CFinishTaskRequest)
DEFINE_MESSAGE(CFinishTaskResponse)
DEFINE_MESSAGE(CGetTaskRewardRequest)
DEFINE_MESSAGE(CGetTaskRewardResponse)
DEFINE_MESSAGE(CCancelTaskRequest)
DEFINE_MESSAGE(CCancelTaskResponse)
DEFINE_MESSAGE(CTaskStateNotify)
DEFINE_MESSAGE(CDailyTaskinfoNotify)
DEFINE_MESSAGE(CGetAchievementRequest)
DEFINE_MESSAGE(CGetAchievementResponse)
DEFINE_MESSAGE(CAchievementNotify)
DEFINE_MESSAGE(CGetAchievementRewardRequest)
DEFINE_MESSAGE(CGetAchievementRewardResponse)
DEFINE_MESSAGE(CGetChengHaoRequest)
DEFINE_MESSAGE(CGetChengHaoResponse)
DEFINE_MESSAGE(CChengHaoNotify)
DEFINE_MESSAGE(CActiveChengHaoStateRequest)
DEFINE_MESSAGE(CActiveChengHaoStateResponse)
DEFINE_MESSAGE(CShowChengHaoStateRequest)
DEFINE_MESSAGE(CChengHaoShowStateResponse)

namespace {

using protocol::inbound;
using protocol::outbound;

// CChengHaoShowStateResponse has no id: no message of the client uses it.
constexpr protocol::MessageClass kTaskMessages[] = {
    outbound<CFinishTaskRequest>(CHANNEL_GAME, 0x201e),  // answered by 0x2026
    inbound<CFinishTaskResponse>(CHANNEL_GAME, 0x201f),
    outbound<CAcceptTaskRequest>(CHANNEL_GAME, 0x2020),  // answered by 0x2026
    inbound<CAcceptTaskResponse>(CHANNEL_GAME, 0x2021),
    outbound<CGetTaskRewardRequest>(CHANNEL_GAME, 0x2022),  // answered by 0x2026
    inbound<CGetTaskRewardResponse>(CHANNEL_GAME, 0x2023),
    outbound<CCancelTaskRequest>(CHANNEL_GAME, 0x2024),  // answered by 0x2026
    inbound<CCancelTaskResponse>(CHANNEL_GAME, 0x2025),
    inbound<CTaskStateNotify>(CHANNEL_GAME, 0x2026),
    inbound<CDailyTaskinfoNotify>(CHANNEL_GAME, 0x2093),
    inbound<CAchievementNotify>(CHANNEL_GAME, 0x210c),
    inbound<CGetAchievementResponse>(CHANNEL_GAME, 0x210d),
    outbound<CGetAchievementRequest>(CHANNEL_GAME, 0x210e),  // answered by 0x210d
    outbound<CGetAchievementRewardRequest>(CHANNEL_GAME, 0x210f),
    inbound<CGetAchievementRewardResponse>(CHANNEL_GAME, 0x2110),
    inbound<CChengHaoNotify>(CHANNEL_GAME, 0x2112),
    outbound<CGetChengHaoRequest>(CHANNEL_GAME, 0x2113),
    inbound<CGetChengHaoResponse>(CHANNEL_GAME, 0x2114),
    outbound<CActiveChengHaoStateRequest>(CHANNEL_GAME, 0x2116),
    inbound<CActiveChengHaoStateResponse>(CHANNEL_GAME, 0x2117),
    outbound<CShowChengHaoStateRequest>(CHANNEL_GAME, 0x2118),
    inbound<CActiveChengHaoStateResponse>(CHANNEL_GAME, 0x2119),
};

}  // namespace

// The array has static storage duration, so the rows stay valid for the whole run, however long a
// caller keeps the table.
protocol::MessageTable protocol::task_message_table() { return table(kTaskMessages); }
