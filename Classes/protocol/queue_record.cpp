/*
 * Puts an encoded message body behind a fixed-size head in one buffer. Both public functions
 * encode the body first and write the head last, so a failed body leaves no head behind.
 */
#include "Classes/protocol/queue_record.h"

#include "Classes/protocol/field_list.h"
#include "message_queue/code_engine.h"
#include "message_queue/package_header.h"

namespace protocol {

namespace {

// Encodes the body behind a head of `head` bytes; the caller then writes the head.
int encode_behind(char* buf, unsigned& len, unsigned head, CMessageBody& body) {
  if (!buf) return kCodecNoBuffer;
  // Tested before the subtraction below: with len 4 and an 8-byte head, the unsigned difference
  // would wrap to a huge room.
  if (len < head) {
    len = 0;
    return kCodecNoRoom;
  }
  unsigned body_len = len - head;
  if (int r = body.encode(buf + head, body_len)) {
    len = 0;
    return r;
  }
  len = head + body_len;
  return kCodecOk;
}

}  // namespace

int encode_queue_record(char* buf, unsigned& len, unsigned channel, unsigned id, CMessageBody& body) {
  if (int r = encode_behind(buf, len, kQueueRecordHeadSize, body)) return r;
  wire::put32(buf, channel);
  wire::put32(buf + 4, id);
  return kCodecOk;
}

int encode_report_package(char* buf, unsigned& len, unsigned id, CMessageBody& body) {
  if (int r = encode_behind(buf, len, PHDR::kSize, body)) return r;
  PHDR header;
  // len already counts head and body here.
  header.length = len;
  header.id = id;
  unsigned room = PHDR::kSize;
  header.encode(buf, room);
  return kCodecOk;
}

}  // namespace protocol
