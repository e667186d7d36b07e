#pragma once
// The wire codec: big-endian integers of 8, 16, 32 and 64 bits, counted strings
// with a capacity, and raw blocks. Every byte the client exchanges with its
// servers and every message its threads pass to each other goes through these
// rules.
//
// CCodeEngine works on a cursor (char** held by the caller) that each operation
// advances; it knows no buffer end, so the caller guarantees room. The message
// base (Classes/protocol/field_list.h) uses the bounded helpers in namespace wire
// instead, which share the byte order and the string rule with CCodeEngine.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace wire {

// The longest text a string field can carry: its count is 16 bits and counts
// the terminating NUL.
constexpr std::size_t kMaxStringLength = 65534;

inline void put8(char* p, uint8_t v) { p[0] = static_cast<char>(v); }
inline void put16(char* p, uint16_t v) {
  p[0] = static_cast<char>(v >> 8);
  p[1] = static_cast<char>(v);
}
inline void put32(char* p, uint32_t v) {
  p[0] = static_cast<char>(v >> 24);
  p[1] = static_cast<char>(v >> 16);
  p[2] = static_cast<char>(v >> 8);
  p[3] = static_cast<char>(v);
}
// High 32-bit word first: the eight bytes are plain big-endian.
inline void put64(char* p, uint64_t v) {
  put32(p, static_cast<uint32_t>(v >> 32));
  put32(p + 4, static_cast<uint32_t>(v));
}

inline uint8_t get8(const char* p) { return static_cast<uint8_t>(p[0]); }
inline uint16_t get16(const char* p) {
  return static_cast<uint16_t>((static_cast<uint8_t>(p[0]) << 8) | static_cast<uint8_t>(p[1]));
}
inline uint32_t get32(const char* p) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(p[0])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(p[1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(p[2])) << 8) |
         static_cast<uint32_t>(static_cast<uint8_t>(p[3]));
}
inline uint64_t get64(const char* p) {
  return (static_cast<uint64_t>(get32(p)) << 32) | get32(p + 4);
}

// The count n of a string field of capacity C for a text of `length`
// characters: 0 for an empty text, otherwise min(length + 1, C). The caller
// refuses texts longer than kMaxStringLength first.
inline unsigned string_count(std::size_t length, unsigned capacity) {
  if (length == 0) return 0;
  return length + 1 < capacity ? static_cast<unsigned>(length + 1) : capacity;
}

// Writes the n text bytes of a string field (n >= 1): the first n - 1
// characters of `text`, which has at least that many, and a NUL.
inline void put_string_text(char* p, const char* text, unsigned n) {
  std::memcpy(p, text, n - 1);
  p[n - 1] = '\0';
}

// Reads the n text bytes of a string field (n >= 1) into `out` of capacity C:
// min(n, C) bytes, stopping at a NUL in the data and NUL-filling the rest,
// with the last kept position forced to NUL. The caller skips all n bytes.
inline void get_string_text(char* out, unsigned capacity, const char* p, unsigned n) {
  const unsigned m = n < capacity ? n : capacity;
  const void* nul = std::memchr(p, '\0', m);
  const unsigned copied = nul ? static_cast<unsigned>(static_cast<const char*>(nul) - p) : m;
  std::memcpy(out, p, copied);
  std::memset(out + copied, 0, m - copied);
  out[m - 1] = '\0';
}

}  // namespace wire

class CCodeEngine {
 public:
  // Each returns the bytes written or read, or 0 (nothing moved) when the
  // cursor, *cursor or a target is null.
  static int encode_int8(char** cursor, unsigned char value);
  static int decode_int8(char** cursor, unsigned char* out);
  static int encode_int16(char** cursor, unsigned short value);
  static int decode_int16(char** cursor, unsigned short* out);
  static int encode_int32(char** cursor, unsigned int value);
  static int decode_int32(char** cursor, unsigned int* out);
  static int encode_int64(char** cursor, unsigned long long value);
  static int decode_int64(char** cursor, unsigned long long* out);

  // Count and text of a string field of the given capacity (1 to 65535, the
  // NUL included); 2 + n. 0 and nothing written for a null string, a capacity
  // of 0, or a text of 65535 or more characters (its count would wrap).
  static int encode_string(char** cursor, const char* text, unsigned short capacity);
  // 2 + n (all n bytes are skipped even when fewer fit); 2 for an empty
  // field; 0 and nothing read for a null out or a capacity of 0.
  static int decode_string(char** cursor, char* out, unsigned short capacity);

  // A raw block: `length` bytes; 0 when a pointer is null or length <= 0.
  static int encode_memory(char** cursor, char* data, int length);
  static int decode_memory(char** cursor, char* out, int length);
};
