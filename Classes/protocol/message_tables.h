#pragma once
// The tables of message classes, one per file of classes. A new file of
// classes adds its function here and to the list in message_registry.cpp.
#include "Classes/protocol/message_registry.h"

namespace protocol {

// Internal thread messages and the sound command (internal_messages.h).
MessageTable internal_message_table();
// Player-info and core messages (messages_player_info.h).
MessageTable player_info_message_table();
// The game-inside envelopes (messages_battle.h).
MessageTable battle_message_table();
// Account-server, login and player-state messages (messages_login.h).
MessageTable login_message_table();
// Battle group, game-state, dungeon and endless-tower messages (messages_group.h).
MessageTable group_message_table();
// Item, equipment and box messages (messages_items.h).
MessageTable item_message_table();
// Soul, skill and general messages (messages_souls.h).
MessageTable soul_message_table();
// Task, achievement and title messages (messages_tasks.h).
MessageTable task_message_table();
// Ranking, social, chat, mail and questionnaire messages (messages_social.h).
MessageTable social_message_table();
// Shop, reward, stamina, mine and activity messages (messages_shop.h).
MessageTable shop_message_table();
// Payment and hot-configuration messages (messages_payment.h).
MessageTable payment_message_table();

// The battle's sub-messages by sub-type (messages_battle.h), in a registry of
// their own: MessageRegistry::game_inside().
MessageTable game_inside_message_table();

}  // namespace protocol
