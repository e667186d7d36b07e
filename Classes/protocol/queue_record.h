#pragma once
// The two ways a body crosses between the client's threads, with its id:
// - a thread-queue record to a worker (or from the rendering thread to the
//   network thread for a server): u32 channel, u32 message id, then the
//   encoded body, all big-endian;
// - a report package to the rendering thread: a PHDR {package length, 0, 0,
//   id, 0} and the encoded body, read like a package from a server.
// Both take `len` in as the room in `buf` and give the whole size out; a null
// buffer, or a body that does not fit, gives a non-zero protocol::CodecResult
// with `len` 0 and nothing written past the room.
#include "Classes/protocol/message_body.h"

namespace protocol {

constexpr unsigned kQueueRecordHeadSize = 8;
// The application shell's send record: channel, id and body in 8192 bytes,
// which leaves a body 8184 bytes.
constexpr unsigned kSendRecordSize = 8192;
constexpr unsigned kSendRecordBodyRoom = kSendRecordSize - kQueueRecordHeadSize;

int encode_queue_record(char* buf, unsigned& len, unsigned channel, unsigned id, CMessageBody& body);
int encode_report_package(char* buf, unsigned& len, unsigned id, CMessageBody& body);

}  // namespace protocol
