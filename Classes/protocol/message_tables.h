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

// The battle's sub-messages by sub-type (messages_battle.h), in a registry of
// their own: MessageRegistry::game_inside().
MessageTable game_inside_message_table();

}  // namespace protocol
