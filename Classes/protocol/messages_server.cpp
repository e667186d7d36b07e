/*
 * Defines the server-to-server bodies and wraps one of them, already encoded, in a developer
 * command.
 */
#include "Classes/protocol/messages_server.h"

DEFINE_MESSAGE(CSSNewItemRequest)
DEFINE_MESSAGE(CSSNewSkillRequest)
DEFINE_MESSAGE(CSSGetPlayerInfoRequest)
DEFINE_MESSAGE(CSSGetPlayerInfoResponse)
DEFINE_MESSAGE(CSSGetPlayerMiscDataResponse)
DEFINE_MESSAGE(CSSUpdateInstanceItemRequest)
DEFINE_MESSAGE(CSSUpdateInstanceItemResponse)
DEFINE_MESSAGE(CSSUpdateTmpAllRequest)
DEFINE_MESSAGE(CSSUpdateTmpAllResponse)
DEFINE_MESSAGE(CSSGetSystemNoticeResponse)
DEFINE_MESSAGE(CSSCurlRequest)
DEFINE_MESSAGE(CSSGetAchievementResponse)
DEFINE_MESSAGE(CSSGetChengHaoResponse)
DEFINE_MESSAGE(CSSMineStateResponse)

int protocol::put_gm_command(CGMCommandRequest& command, unsigned inner_id, CMessageBody& inner) {
  // In: the room; out: the encoded size.
  unsigned len = CGMCommandRequest::kPayloadCapacity;
  // Encoding comes first so that a failure returns before id and length change.
  if (int r = inner.encode(command.payload, len)) return r;
  command.inner_id = inner_id;
  command.length = len;
  return kCodecOk;
}
