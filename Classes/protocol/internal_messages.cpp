/*
 * Supplies bodies that the client's threads exchange: the empty message's codec, ready-made sound
 * commands, and the table tying each body class to a channel, id and direction. The makers fill a
 * CSoundCmd through one helper. The message registry copies the table's rows when it is built, and
 * its lookups then find these classes.
 */
#include "Classes/protocol/internal_messages.h"

#include "Classes/protocol/message_tables.h"

DEFINE_MESSAGE(CInternalSetServer)
DEFINE_MESSAGE(CInternalSetUser)
DEFINE_MESSAGE(CRequestHeartBeat)
DEFINE_MESSAGE(CResponseHeartBeat)
DEFINE_MESSAGE(CInternalReportStep)
DEFINE_MESSAGE(CInternalNetState)
DEFINE_MESSAGE(CDownloadProgressNotify)
DEFINE_MESSAGE(CDownloadItemRequest)
DEFINE_MESSAGE(CSoundCmd)
DEFINE_MESSAGE(CInternalLoginRequest)
DEFINE_MESSAGE(CInternalLoginResponse)
DEFINE_MESSAGE(CInternalLoginUseSignature)
DEFINE_MESSAGE(CSSServerReportRequest)
DEFINE_MESSAGE(CSSServerReportResponse)

int CNullMessageBody::encode(char*, unsigned int& len) {
  // Set even when the buffer is null, which is still success here, unlike for other bodies.
  len = 0;
  return 0;
}

// With no fields to read, null or zero-length input succeeds too.
int CNullMessageBody::decode(const char*, unsigned int) { return 0; }

const char* sound_format_extension(unsigned format) {
  static const char* const kExtensions[] = {"wav", "mp3", "ogg"};
  // 2 gives "ogg", 3 gives null; a negative index converts to a huge unsigned one and also gives
  // null.
  return format < 3 ? kExtensions[format] : nullptr;
}

namespace {

CSoundCmd sound(unsigned command, int id, unsigned format, unsigned flag) {
  CSoundCmd c;
  c.command = command;
  c.sound_id = id;
  c.format = format;
  c.flag = flag;
  return c;
}

}  // namespace

// command, sound id, format index, flag
CSoundCmd CSoundCmd::play_music(int id, bool loop) { return sound(SOUND_PLAY_MUSIC, id, 1, loop); }
// The format slot carries the release value here, not a file format: stop_music(1) yields command
// 2, id 0, format 1, flag 1.
CSoundCmd CSoundCmd::stop_music(unsigned release) { return sound(SOUND_STOP_MUSIC, 0, release, 1); }
CSoundCmd CSoundCmd::play_effect(int id, bool loop) { return sound(SOUND_PLAY_EFFECT, id, 0, loop); }
CSoundCmd CSoundCmd::stop_effect(int id) { return sound(SOUND_STOP_EFFECT, id, 0, 0); }
// Id 0 fills the unused slot; -1 would make the processor ignore the command.
CSoundCmd CSoundCmd::stop_all_effect() { return sound(SOUND_STOP_ALL_EFFECT, 0, 0, 0); }
CSoundCmd CSoundCmd::preload_effect(int id) { return sound(SOUND_PRELOAD_EFFECT, id, 0, 0); }
CSoundCmd CSoundCmd::release_effect(int id) { return sound(SOUND_RELEASE_EFFECT, id, 0, 0); }
CSoundCmd CSoundCmd::release_all() { return sound(SOUND_RELEASE_ALL, 0, 0, 0); }
CSoundCmd CSoundCmd::play_effect2(int id) { return sound(SOUND_PLAY_EFFECT2, id, 0, 0); }

namespace {

using protocol::inbound;
using protocol::outbound;

// Direction, id and channel together identify a row, so the heartbeat id can name different
// classes outbound and inbound on channel 1. Row order is free, since the registry sorts.
constexpr protocol::MessageClass kInternalMessages[] = {
    outbound<CInternalSetServer>(CHANNEL_GAME, MSGID_INTERNAL_SET_SERVER),
    outbound<CInternalSetServer>(CHANNEL_ACCOUNT, MSGID_INTERNAL_SET_SERVER),
    outbound<CInternalSetServer>(CHANNEL_THIRD, MSGID_INTERNAL_SET_SERVER),
    outbound<CInternalSetUser>(CHANNEL_GAME, MSGID_INTERNAL_SET_USER),
    outbound<CRequestHeartBeat>(CHANNEL_GAME, MSGID_HEART_BEAT),
    outbound<CNullMessageBody>(CHANNEL_GAME, MSGID_NULL_MESSAGE),
    outbound<CNullMessageBody>(CHANNEL_SOUND, MSGID_NULL_MESSAGE),
    outbound<CDownloadItemRequest>(CHANNEL_DOWNLOAD, MSGID_DOWNLOAD_ITEM),
    outbound<CSoundCmd>(CHANNEL_SOUND, MSGID_SOUND_COMMAND),
    // The network thread's reports and the heartbeat answer come through its
    // ring (channel 1), the download thread's through its own (channel 5).
    inbound<CResponseHeartBeat>(CHANNEL_GAME, MSGID_HEART_BEAT),
    inbound<CInternalReportStep>(CHANNEL_GAME, MSGID_INTERNAL_REPORT_STEP),
    inbound<CInternalNetState>(CHANNEL_GAME, MSGID_INTERNAL_NET_STATE),
    inbound<CInternalReportStep>(CHANNEL_DOWNLOAD, MSGID_INTERNAL_REPORT_STEP),
    inbound<CInternalNetState>(CHANNEL_DOWNLOAD, MSGID_INTERNAL_NET_STATE),
    inbound<CDownloadProgressNotify>(CHANNEL_DOWNLOAD, MSGID_DOWNLOAD_PROGRESS),
};

}  // namespace

protocol::MessageTable protocol::internal_message_table() { return table(kInternalMessages); }
