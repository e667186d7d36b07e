#include "Classes/protocol/field_list.h"

#include <cstdio>
#include <cstring>

namespace protocol {

namespace {

// The count n of a string field for the text held in a character array of
// capacity C: an array without a NUL counts as C characters (cut to C - 1).
unsigned array_string_count(const char* t, std::size_t capacity) {
  return wire::string_count(strnlen(t, capacity), static_cast<unsigned>(capacity));
}

// A record list's count is a signed 16-bit number on the wire.
constexpr std::size_t kMaxListRecords = 32767;

// How many bytes of a block the Printer shows before it cuts.
constexpr long long kShownBlockBytes = 32;

}  // namespace

const char* codec_result_name(int result) {
  switch (result) {
    case kCodecOk: return "ok";
    case kCodecNoBuffer: return "no buffer";
    case kCodecTruncated: return "truncated body";
    case kCodecOverCapacity: return "count or length above capacity";
    case kCodecNoRoom: return "body does not fit the buffer";
    case kCodecListTooLong: return "record list too long";
    default: return "unknown codec result";
  }
}

void Writer::fail(int code) {
  if (status_ == kCodecOk) status_ = code;
  end_ = p_;  // nothing more is written once the body has failed
}

void Writer::text(const char* t, std::size_t capacity) {
  const unsigned n = array_string_count(t, capacity);
  if (!room(2 + n)) return;
  wire::put16(p_, static_cast<uint16_t>(n));
  if (n > 0) wire::put_string_text(p_ + 2, t, n);
  p_ += 2 + n;
}

void Writer::block(const char* b, std::size_t capacity, long long length) {
  if (length < 0 || length > static_cast<long long>(capacity)) return fail(kCodecOverCapacity);
  const std::size_t n = static_cast<std::size_t>(length);
  if (!room(n)) return;
  if (n > 0) std::memcpy(p_, b, n);
  p_ += n;
}

bool Writer::list_count(std::size_t n) {
  if (n > kMaxListRecords) {
    fail(kCodecListTooLong);
    return false;
  }
  unsigned short count = static_cast<unsigned short>(n);
  scalar<uint16_t>(count);
  return ok();
}

void Reader::fail(int code) {
  if (status_ == kCodecOk) status_ = code;
  end_ = p_;  // nothing more is read once the body has failed
}

void Reader::text(char* out, std::size_t capacity) {
  if (!have(2)) return;
  const unsigned n = wire::get16(p_);
  if (n == 0) {
    out[0] = '\0';
    p_ += 2;
    return;
  }
  if (static_cast<std::size_t>(end_ - p_) < 2 + static_cast<std::size_t>(n)) return fail(kCodecTruncated);
  wire::get_string_text(out, static_cast<unsigned>(capacity), p_ + 2, n);
  p_ += 2 + n;
}

void Reader::block(char* out, std::size_t capacity, long long length) {
  if (length < 0 || length > static_cast<long long>(capacity)) return fail(kCodecOverCapacity);
  const std::size_t n = static_cast<std::size_t>(length);
  if (!have(n)) return;
  if (n > 0) std::memcpy(out, p_, n);
  p_ += n;
}

long long Reader::list_count() {
  uint16_t raw = 0;
  scalar<uint16_t>(raw);
  if (!ok()) return 0;
  const long long n = static_cast<int16_t>(raw);
  if (n <= 0) return 0;  // 0x8000 and above read negative: no records
  // Every record takes at least one byte, so a count above the bytes left is
  // refused before anything is allocated.
  if (n > static_cast<long long>(end_ - p_)) {
    fail(kCodecTruncated);
    return 0;
  }
  return n;
}

void Sizer::text(const char* t, std::size_t capacity) { size_ += 2 + array_string_count(t, capacity); }

void Sizer::block(const char*, std::size_t capacity, long long length) {
  if (length < 0 || length > static_cast<long long>(capacity)) {
    status_ = kCodecOverCapacity;
    return;
  }
  size_ += static_cast<std::size_t>(length);
}

void Printer::separate() {
  if (!first_) out_ += ", ";
  first_ = false;
}

void Printer::number(long long v) {
  separate();
  out_ += std::to_string(v);
}

void Printer::unsigned_number(unsigned long long v) {
  separate();
  out_ += std::to_string(v);
}

void Printer::text(const char* t, std::size_t capacity) {
  separate();
  out_ += '"';
  const std::size_t length = strnlen(t, capacity);
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out_ += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out_ += hex;
    }
  }
  out_ += '"';
}

void Printer::block(const char* b, std::size_t capacity, long long length) {
  separate();
  if (length < 0 || length > static_cast<long long>(capacity)) length = static_cast<long long>(capacity);
  out_ += '<' + std::to_string(length) + ':';
  const long long shown = length < kShownBlockBytes ? length : kShownBlockBytes;
  for (long long i = 0; i < shown; ++i) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(b[i]));
    out_ += hex;
  }
  if (shown < length) out_ += "...";
  out_ += '>';
}

void Printer::open(char bracket, long long count, const char* name) {
  separate();
  if (name) out_ += name;
  out_ += bracket;
  if (count >= 0) out_ += std::to_string(count) + ":";
  first_ = true;
}

void Printer::close(char bracket) {
  out_ += bracket;
  first_ = false;
}

}  // namespace protocol
