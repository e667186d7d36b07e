#pragma once
// The developer tools (the test scene, the test layers, the notice ticker and
// the start-up scene's test hooks) open only while the account file's
// developer lock is open; nothing in the normal road reaches them.
#include "Classes/data/player_doc.h"
#include "message_queue/singleton.h"

inline bool developer_lock_open() { return singleton_t<player_doc>::instance()->is_debug_authorization(); }
