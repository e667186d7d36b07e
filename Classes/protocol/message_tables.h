#pragma once
// The tables of message classes, one per file of classes. A new file of
// classes adds its function here and to the list in message_registry.cpp.
#include "Classes/protocol/message_registry.h"

namespace protocol {

// Internal thread messages and the sound command (internal_messages.h).
MessageTable internal_message_table();

}  // namespace protocol
