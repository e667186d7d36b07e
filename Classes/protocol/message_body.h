#pragma once
// The base of every message body. A body is a plain set of fields with a fixed
// layout; it carries no message id and no length: the id travels beside it (in
// the package header, the thread-queue record or the envelope's sub-type).
//
// encode(buf, len): on entry `len` is the capacity of `buf`; on success it is
// the encoded size and the result is 0. A null buffer gives 1 and touches
// nothing; a body that does not fit gives a non-zero code and `len` 0, with
// nothing written past the capacity.
// decode(buf, len): 0 when the whole layout was read from the `len` bytes; 1 for
// a null buffer or a zero length; any other failure (a short body, a count or
// length above its member's capacity) a non-zero code of protocol::CodecResult.
// A non-zero result means the body is not to be used: no handler runs on it.
//
// Message classes are declared with the field-list machinery of
// Classes/protocol/field_list.h, which gives these two from one layout.
// The channel a body is sent on, named by the sender beside the message id.
enum : unsigned {
  CHANNEL_SOUND = 0,     // the sound front end's records to the sound processor
  CHANNEL_GAME = 1,      // the game server
  CHANNEL_ACCOUNT = 2,   // the account server
  CHANNEL_THIRD = 3,     // a third server connection
  CHANNEL_DOWNLOAD = 5,  // the download thread
};

class CMessageBody {
 public:
  virtual ~CMessageBody() = default;
  virtual int encode(char* buf, unsigned int& len) = 0;
  virtual int decode(const char* buf, unsigned int len) = 0;
  // Does nothing; the field list's describe() is the readable form of a body.
  virtual void dump() {}
};
