/*
 * Writes and reads message fields one after another through a cursor that each call moves past its
 * field. The return value is the number of bytes moved, and 0 means the arguments were refused and
 * the cursor stayed put. Fields carry no type mark, so a reader must decode them in the order and
 * widths they were encoded. No buffer end is passed in; room for a field is the caller's to
 * ensure.
 */
#include "message_queue/code_engine.h"

namespace {

// Both levels are tested because both are followed: the cursor's own address and the place it
// points to.
bool usable(char** cursor) { return cursor != nullptr && *cursor != nullptr; }

}  // namespace

int CCodeEngine::encode_int8(char** cursor, unsigned char value) {
  if (!usable(cursor)) return 0;
  wire::put8(*cursor, value);
  *cursor += 1;
  return 1;
}

int CCodeEngine::decode_int8(char** cursor, unsigned char* out) {
  if (!usable(cursor) || !out) return 0;
  *out = wire::get8(*cursor);
  *cursor += 1;
  return 1;
}

int CCodeEngine::encode_int16(char** cursor, unsigned short value) {
  if (!usable(cursor)) return 0;
  wire::put16(*cursor, value);
  *cursor += 2;
  return 2;
}

int CCodeEngine::decode_int16(char** cursor, unsigned short* out) {
  if (!usable(cursor) || !out) return 0;
  *out = wire::get16(*cursor);
  *cursor += 2;
  return 2;
}

int CCodeEngine::encode_int32(char** cursor, unsigned int value) {
  if (!usable(cursor)) return 0;
  wire::put32(*cursor, value);
  *cursor += 4;
  return 4;
}

int CCodeEngine::decode_int32(char** cursor, unsigned int* out) {
  if (!usable(cursor) || !out) return 0;
  *out = wire::get32(*cursor);
  *cursor += 4;
  return 4;
}

int CCodeEngine::encode_int64(char** cursor, unsigned long long value) {
  if (!usable(cursor)) return 0;
  wire::put64(*cursor, value);
  *cursor += 8;
  return 8;
}

// Checked like its siblings, so a null argument is refused rather than followed.
int CCodeEngine::decode_int64(char** cursor, unsigned long long* out) {
  if (!usable(cursor) || !out) return 0;
  *out = wire::get64(*cursor);
  *cursor += 8;
  return 8;
}

int CCodeEngine::encode_string(char** cursor, const char* text, unsigned short capacity) {
  if (!usable(cursor) || !text || capacity == 0) return 0;
  const std::size_t length = std::strlen(text);
  // A count of length + 1 would wrap to 0 and send the text as empty.
  if (length > wire::kMaxStringLength) return 0;
  // The capacity can limit the count, so the bytes written follow n and not the text's length.
  const unsigned n = wire::string_count(length, capacity);
  wire::put16(*cursor, static_cast<uint16_t>(n));
  // A count of 0 is sent as the two count bytes alone; a count of 6 takes 8 bytes in all.
  if (n > 0) wire::put_string_text(*cursor + 2, text, n);
  *cursor += 2 + n;
  return static_cast<int>(2 + n);
}

int CCodeEngine::decode_string(char** cursor, char* out, unsigned short capacity) {
  if (!usable(cursor) || !out || capacity == 0) return 0;
  const unsigned n = wire::get16(*cursor);
  if (n == 0) {
    out[0] = '\0';
  } else {
    // The count sent may exceed the caller's capacity, so both are handed over. The cursor still
    // moves by the full count below, which keeps the next field aligned.
    wire::get_string_text(out, capacity, *cursor + 2, n);
  }
  *cursor += 2 + n;
  return static_cast<int>(2 + n);
}

// Raw bytes go out without a count in front, so both sides must agree on the length beforehand.
// Zero or a negative length is refused before it could turn into a huge size.
int CCodeEngine::encode_memory(char** cursor, char* data, int length) {
  if (!usable(cursor) || !data || length <= 0) return 0;
  std::memcpy(*cursor, data, static_cast<std::size_t>(length));
  *cursor += length;
  return length;
}

int CCodeEngine::decode_memory(char** cursor, char* out, int length) {
  if (!usable(cursor) || !out || length <= 0) return 0;
  std::memcpy(out, *cursor, static_cast<std::size_t>(length));
  *cursor += length;
  return length;
}
