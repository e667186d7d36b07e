#pragma once
// Field lists: each message class and record states its wire layout once, as a
// member function template `fields(F& f)` that four visitors walk:
//   protocol::Writer   encodes, never past the capacity it was given;
//   protocol::Reader   decodes, never past the length it was given;
//   protocol::Sizer    counts the bytes the Writer would write;
//   protocol::Printer  writes the body as one line of text, for logs and tests.
// encode, decode, encoded_size() and describe() all follow from the one list.
//
// A complete example, a record and a message that carries a list of it:
//
//   // member_t: u32 uid; str[36] name; u16 (member s16) x; u16 n, then u32[n] of capacity 6
//   struct member_t {
//     unsigned uid;
//     char name[36];
//     short x;
//     unsigned short count;
//     unsigned words[6];
//
//     template <class F> void fields(F& f) {
//       f.u32(uid);
//       f.str(name);            // the capacity comes from the array
//       f.u16(x);               // the wire width is the call; the member may differ
//       f.array16(count, words);
//     }
//     DECLARE_RECORD(member_t);
//   };
//
//   // CExampleResponse: u32 result; u32 flags; if flags & 0x1: member_t leader;
//   // if flags & 0x2: list of member_t; u32 L; bytes[L] of capacity 512
//   struct CExampleResponse : CMessageBody {
//     unsigned result = 0;
//     unsigned flags = 0;
//     member_t leader = {};
//     std::vector<member_t> members;     // a record list: s16 count, owned here
//     unsigned length = 0;
//     char payload[512] = {};
//
//     template <class F> void fields(F& f) {
//       f.u32(result);
//       f.u32(flags);                    // read before the sections it selects
//       if (flags & 0x1) f.record(leader);
//       if (flags & 0x2) f.list(members);
//       f.u32(length);
//       f.bytes(payload, length);        // L comes from the member read above
//     }
//     DECLARE_MESSAGE(CExampleResponse);
//   };
//
//   // and in the .cpp, once per class, where the four visitors are instantiated:
//   DEFINE_RECORD(member_t)
//   DEFINE_MESSAGE(CExampleResponse)
//
// The operations of a field list (F is the visitor; every member may be of any
// integer or enum type unless said otherwise):
//   f.u8(m) f.u16(m) f.u32(m) f.u64(m)   unsigned wire fields; a narrower wire
//                                        takes the low bits, a wider member
//                                        gets the value zero-extended
//   f.s16(m) f.s32(m)                    signed wire fields (same bytes); a wider
//                                        member gets the value sign-extended.
//                                        A short member sent as u32 is f.u32(m):
//                                        the encoder sign-extends it, the
//                                        decoder keeps the low 16 bits
//   f.str(char (&)[C])                   string field of capacity C
//   f.bytes(block[K], length)            bytes[L]: exactly `length` bytes (an
//                                        earlier member), at most K
//   f.fixed(T (&)[K])                    T[K]: all K elements, no count
//   f.array16(n, T (&)[K])               u16 n, then T[n] of capacity K
//   f.array16(n, a, protocol::clamp_count) the same, the encoder first lowering
//                                        n to K (the member keeps the lowered
//                                        value), as the group records do
//   f.array_s16(n, a)                    u16 count compared as signed 16 bits
//   f.array_s32(n, a)                    u32 count compared as signed 32 bits
//   f.list(container)                    list of T: s16 count, then the records
//                                        (std::vector, std::list: anything with
//                                        size, iteration and emplace_back)
//   f.record(r)                          an embedded record, inline
// Elements of fixed arrays, counted arrays and lists are integers at their own
// width, strings (char[C]) or records.
//
// Flag-selected sections and selector switches are plain `if` and `switch` on
// a member read earlier: the decoder has just stored it, the others read it.
// Code that runs only when decoding tests `f.decoding` (a constant):
//   if (f.decoding) unsent = 0;           // a decode-only effect
//   if (f.decoding) f.u32(w); else f.u16(w);  // a layout read wider than written
// Nothing else in a field list may change the object: the Sizer and the
// Printer walk it for const callers.
//
// The bounds, applied centrally here:
// - Decoding never reads past its length. A short body, a string or block
//   running past the end, a count above the array's capacity, or a list count
//   above the bytes left fails the whole decode; the first failure is kept.
// - A signed count (array_s16, array_s32, list) that reads negative carries no
//   elements, and the count member is set to 0 so that it agrees with them.
// - Encoding never writes past its capacity; a count above the capacity, a
//   block longer than its array, or a list of more than 32767 records (its
//   count would read negative) fails the encode.
//
// Records (plain structures embedded in messages) take DECLARE_RECORD; their
// encode(buf, len) works like a message's, and decode(buf, len) returns the
// bytes consumed, or 0 when it failed (null buffer, zero length, short data).
// An enclosing field list walks an embedded record through its visit()
// functions, so a record's layout is compiled once, in its own .cpp, and a
// failure inside it fails the enclosing decode.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "message_queue/code_engine.h"

namespace protocol {

// Results of encode and decode. 0 and 1 are the contract's own; the others
// tell why a body was refused.
enum CodecResult : int {
  kCodecOk = 0,
  kCodecNoBuffer = 1,       // null buffer, or a zero length to decode
  kCodecTruncated = 2,      // the body ends before its layout does
  kCodecOverCapacity = 3,   // a count or block length above its member's capacity
  kCodecNoRoom = 4,         // the body does not fit the caller's buffer
  kCodecListTooLong = 5,    // a record list too long for its signed 16-bit count
};
const char* codec_result_name(int result);

struct ClampCount {};
inline constexpr ClampCount clamp_count{};

class Writer;
class Reader;
class Sizer;
class Printer;

namespace detail {

// The three forms of count in front of a counted array.
struct CountU16 {
  using Wire = uint16_t;
  static constexpr long long kMax = 65535;
  static long long elements(Wire raw) { return raw; }
};
struct CountS16 {
  using Wire = uint16_t;
  static constexpr long long kMax = 32767;
  static long long elements(Wire raw) { return static_cast<int16_t>(raw); }
};
struct CountS32 {
  using Wire = uint32_t;
  static constexpr long long kMax = 2147483647;
  static long long elements(Wire raw) { return static_cast<int32_t>(raw); }
};

template <class W>
inline void put(char* p, W value) {
  using U = std::make_unsigned_t<W>;
  const U v = static_cast<U>(value);
  if constexpr (sizeof(U) == 1) wire::put8(p, v);
  if constexpr (sizeof(U) == 2) wire::put16(p, v);
  if constexpr (sizeof(U) == 4) wire::put32(p, v);
  if constexpr (sizeof(U) == 8) wire::put64(p, v);
}

template <class W>
inline W get(const char* p) {
  if constexpr (sizeof(W) == 1) return static_cast<W>(wire::get8(p));
  if constexpr (sizeof(W) == 2) return static_cast<W>(wire::get16(p));
  if constexpr (sizeof(W) == 4) return static_cast<W>(wire::get32(p));
  if constexpr (sizeof(W) == 8) return static_cast<W>(wire::get64(p));
}

// The integer type of an integer or enum member.
template <class M, bool = std::is_enum_v<M>>
struct IntegerOf { using type = M; };
template <class M>
struct IntegerOf<M, true> { using type = std::underlying_type_t<M>; };
template <class M>
using Integer = typename IntegerOf<M>::type;

// The value of an integer or enum member as a wide signed number.
template <class M>
inline long long as_number(const M& m) {
  if constexpr (std::is_enum_v<M>) {
    return static_cast<long long>(static_cast<std::underlying_type_t<M>>(m));
  } else {
    return static_cast<long long>(m);
  }
}

// Checks a count member against its capacity on the encode side: the number
// of elements to visit, or -1 when the body cannot be encoded. A clamped
// count is lowered to the capacity (through `lower` when the caller may write).
template <class Kind, class N>
inline long long encode_count(N& member, std::size_t capacity, bool clamp, bool lower) {
  long long n = as_number(member);
  if (n > static_cast<long long>(capacity)) {
    if (!clamp) return -1;
    if (lower) member = static_cast<N>(capacity);
    n = static_cast<long long>(capacity);
  }
  if (n < 0) return std::is_same_v<Kind, CountU16> ? -1 : 0;  // a signed count: no elements
  return n;
}

}  // namespace detail

// What the four visitors share: the composite forms, built on each visitor's
// own scalar, text, block, count and group operations.
template <class D>
class FieldVisitor {
 public:
  template <class M> void u8(M& m) { self().template scalar<uint8_t>(m); }
  template <class M> void u16(M& m) { self().template scalar<uint16_t>(m); }
  template <class M> void u32(M& m) { self().template scalar<uint32_t>(m); }
  template <class M> void u64(M& m) { self().template scalar<uint64_t>(m); }
  template <class M> void s16(M& m) { self().template scalar<int16_t>(m); }
  template <class M> void s32(M& m) { self().template scalar<int32_t>(m); }

  template <std::size_t C>
  void str(char (&text)[C]) {
    static_assert(C >= 1 && C <= 65535, "a string field's capacity is 1 to 65535");
    self().text(text, C);
  }

  template <class B, std::size_t K, class L>
  void bytes(B (&block)[K], const L& length) {
    static_assert(sizeof(B) == 1, "a block is an array of bytes");
    self().block(reinterpret_cast<char*>(block), K, detail::as_number(length));
  }

  template <class T, std::size_t K>
  void fixed(T (&a)[K]) {
    self().open('[', -1);
    for (std::size_t i = 0; i < K && self().ok(); ++i) element(a[i]);
    self().close(']');
  }

  template <class N, class T, std::size_t K>
  void array16(N& n, T (&a)[K]) { counted<detail::CountU16>(n, a, false); }
  template <class N, class T, std::size_t K>
  void array16(N& n, T (&a)[K], ClampCount) { counted<detail::CountU16>(n, a, true); }
  template <class N, class T, std::size_t K>
  void array_s16(N& n, T (&a)[K]) { counted<detail::CountS16>(n, a, false); }
  template <class N, class T, std::size_t K>
  void array_s32(N& n, T (&a)[K]) { counted<detail::CountS32>(n, a, false); }

  template <class R>
  void record(R& r) {
    self().open('{', -1, R::kName);
    r.visit(self());
    self().close('}');
  }

  template <class T>
  void element(T& e) {
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      if constexpr (sizeof(T) == 1) u8(e);
      if constexpr (sizeof(T) == 2) u16(e);
      if constexpr (sizeof(T) == 4) u32(e);
      if constexpr (sizeof(T) == 8) u64(e);
    } else if constexpr (std::is_array_v<T>) {
      static_assert(std::is_same_v<std::remove_extent_t<T>, char>,
                    "an array element that is an array is a string field (char[C])");
      str(e);
    } else {
      record(e);
    }
  }

  // Group markers; only the Printer shows them.
  void open(char, long long, const char* = nullptr) {}
  void close(char) {}

 private:
  D& self() { return static_cast<D&>(*this); }

  template <class Kind, class N, class T, std::size_t K>
  void counted(N& n, T (&a)[K], bool clamp) {
    static_assert(K <= static_cast<unsigned long long>(Kind::kMax), "capacity beyond the count's range");
    static_assert(K <= static_cast<unsigned long long>(std::numeric_limits<N>::max()),
                  "the count member cannot hold the capacity");
    const long long count = self().template count<Kind>(n, K, clamp);
    if (!self().ok()) return;
    self().open('[', count);
    for (long long i = 0; i < count && self().ok(); ++i) element(a[i]);
    self().close(']');
  }
};

class Writer : public FieldVisitor<Writer> {
 public:
  static constexpr bool decoding = false;

  Writer(char* buf, std::size_t capacity) : begin_(buf), p_(buf), end_(buf + capacity) {}
  bool ok() const { return status_ == kCodecOk; }
  int status() const { return status_; }
  std::size_t size() const { return static_cast<std::size_t>(p_ - begin_); }

  template <class W, class M>
  void scalar(M& m) {
    if (!room(sizeof(W))) return;
    detail::put<W>(p_, static_cast<W>(m));
    p_ += sizeof(W);
  }
  void text(const char* t, std::size_t capacity);
  void block(const char* b, std::size_t capacity, long long length);
  template <class Kind, class N>
  long long count(N& member, std::size_t capacity, bool clamp) {
    const long long n = detail::encode_count<Kind>(member, capacity, clamp, true);
    if (n < 0) {
      fail(kCodecOverCapacity);
      return 0;
    }
    scalar<typename Kind::Wire>(member);
    return n;
  }
  template <class List>
  void list(List& l) {
    if (!list_count(l.size())) return;
    for (auto& e : l) {
      if (!ok()) return;
      element(e);
    }
  }

 private:
  bool room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - p_) >= n) return true;
    fail(kCodecNoRoom);
    return false;
  }
  bool list_count(std::size_t n);
  void fail(int code);

  char* begin_;
  char* p_;
  char* end_;
  int status_ = kCodecOk;
};

class Reader : public FieldVisitor<Reader> {
 public:
  static constexpr bool decoding = true;

  Reader(const char* buf, std::size_t length) : begin_(buf), p_(buf), end_(buf + length) {}
  bool ok() const { return status_ == kCodecOk; }
  int status() const { return status_; }
  std::size_t consumed() const { return static_cast<std::size_t>(p_ - begin_); }

  template <class W, class M>
  void scalar(M& m) {
    if (!have(sizeof(W))) return;
    m = static_cast<M>(detail::get<W>(p_));
    p_ += sizeof(W);
  }
  void text(char* out, std::size_t capacity);
  void block(char* out, std::size_t capacity, long long length);
  template <class Kind, class N>
  long long count(N& member, std::size_t capacity, bool /*clamp*/) {
    typename Kind::Wire raw = 0;
    scalar<typename Kind::Wire>(raw);
    if (!ok()) return 0;
    long long n = Kind::elements(raw);
    if (n < 0) n = 0;  // a negative count carries no elements
    if (n > static_cast<long long>(capacity)) {
      fail(kCodecOverCapacity);
      return 0;
    }
    member = static_cast<N>(n);
    return n;
  }
  template <class List>
  void list(List& l) {
    const long long n = list_count();
    for (long long i = 0; i < n && ok(); ++i) {
      l.emplace_back();
      element(l.back());
    }
  }

 private:
  bool have(std::size_t n) {
    if (static_cast<std::size_t>(end_ - p_) >= n) return true;
    fail(kCodecTruncated);
    return false;
  }
  long long list_count();
  void fail(int code);

  const char* begin_;
  const char* p_;
  const char* end_;
  int status_ = kCodecOk;
};

class Sizer : public FieldVisitor<Sizer> {
 public:
  static constexpr bool decoding = false;

  bool ok() const { return status_ == kCodecOk; }
  int status() const { return status_; }
  std::size_t size() const { return size_; }

  template <class W, class M>
  void scalar(M&) { size_ += sizeof(W); }
  void text(const char* t, std::size_t capacity);
  void block(const char* b, std::size_t capacity, long long length);
  template <class Kind, class N>
  long long count(N& member, std::size_t capacity, bool clamp) {
    const long long n = detail::encode_count<Kind>(member, capacity, clamp, false);
    if (n < 0) {
      status_ = kCodecOverCapacity;
      return 0;
    }
    size_ += sizeof(typename Kind::Wire);
    return n;
  }
  template <class List>
  void list(List& l) {
    if (l.size() > 32767) {
      status_ = kCodecListTooLong;
      return;
    }
    size_ += 2;
    for (auto& e : l) {
      if (!ok()) return;
      element(e);
    }
  }

 private:
  std::size_t size_ = 0;
  int status_ = kCodecOk;
};

class Printer : public FieldVisitor<Printer> {
 public:
  static constexpr bool decoding = false;

  bool ok() const { return true; }
  const std::string& result() const { return out_; }

  // Shows the member's own value (a short sent as u32 shows as negative).
  template <class W, class M>
  void scalar(M& m) {
    if constexpr (std::is_unsigned_v<detail::Integer<M>>) {
      unsigned_number(static_cast<unsigned long long>(m));
    } else {
      number(detail::as_number(m));
    }
  }
  void text(const char* t, std::size_t capacity);
  void block(const char* b, std::size_t capacity, long long length);
  template <class Kind, class N>
  long long count(N& member, std::size_t capacity, bool) {
    const long long n = detail::as_number(member);
    return n < 0 ? 0 : (n > static_cast<long long>(capacity) ? static_cast<long long>(capacity) : n);
  }
  template <class List>
  void list(List& l) {
    open('[', static_cast<long long>(l.size()));
    for (auto& e : l) element(e);
    close(']');
  }
  void open(char bracket, long long count, const char* name = nullptr);
  void close(char bracket);

 private:
  void separate();
  void number(long long v);
  void unsigned_number(unsigned long long v);

  std::string out_;
  bool first_ = true;
};

// The bodies of the DECLARE_ macros' functions, one instantiation per class.
template <class B>
int encode_fields(B& body, char* buf, unsigned int& len) {
  if (!buf) return kCodecNoBuffer;
  Writer w(buf, len);
  body.fields(w);
  if (!w.ok()) {
    len = 0;
    return w.status();
  }
  len = static_cast<unsigned int>(w.size());
  return kCodecOk;
}

template <class B>
int decode_message_fields(B& body, const char* buf, unsigned int len) {
  if (!buf || len == 0) return kCodecNoBuffer;
  Reader r(buf, len);
  body.fields(r);
  return r.status();
}

template <class R>
unsigned decode_record_fields(R& record, const char* buf, unsigned int len) {
  if (!buf || len == 0) return 0;
  Reader r(buf, len);
  record.fields(r);
  return r.ok() ? static_cast<unsigned>(r.consumed()) : 0;
}

template <class B>
unsigned size_of_fields(B& body) {
  Sizer s;
  body.fields(s);
  return s.ok() ? static_cast<unsigned>(s.size()) : 0;
}

template <class B>
std::string text_of_fields(B& body, const char* name) {
  Printer p;
  p.open('{', -1, name);
  body.fields(p);
  p.close('}');
  return p.result();
}

}  // namespace protocol

// In a message class (derived from CMessageBody): declares encode and decode
// (the overrides), encoded_size() (the bytes encode would write, 0 when it
// would fail) and describe() (one line: the class name and the field values).
#define DECLARE_MESSAGE(Class)                                  \
  static constexpr const char* kName = #Class;                  \
  int encode(char* buf, unsigned int& len) override;            \
  int decode(const char* buf, unsigned int len) override;       \
  unsigned encoded_size() const;                                \
  std::string describe() const

// What messages and records define alike.
#define DEFINE_FIELD_LIST_CODEC(Class)                                             \
  int Class::encode(char* buf, unsigned int& len) {                                \
    return ::protocol::encode_fields(*this, buf, len);                             \
  }                                                                                \
  unsigned Class::encoded_size() const {                                           \
    return ::protocol::size_of_fields(const_cast<Class&>(*this));                  \
  }                                                                                \
  std::string Class::describe() const {                                            \
    return ::protocol::text_of_fields(const_cast<Class&>(*this), kName);           \
  }

#define DEFINE_MESSAGE(Class)                                                      \
  DEFINE_FIELD_LIST_CODEC(Class)                                                   \
  int Class::decode(const char* buf, unsigned int len) {                           \
    return ::protocol::decode_message_fields(*this, buf, len);                     \
  }

// In a record: encode (as a message's), decode (bytes consumed, 0 on failure),
// encoded_size(), describe(), and the visits through which an enclosing field list
// walks it.
#define DECLARE_RECORD(Record)                                  \
  static constexpr const char* kName = #Record;                 \
  int encode(char* buf, unsigned int& len);                     \
  unsigned decode(const char* buf, unsigned int len);           \
  unsigned encoded_size() const;                                \
  std::string describe() const;                                  \
  void visit(::protocol::Writer& f);                            \
  void visit(::protocol::Reader& f);                            \
  void visit(::protocol::Sizer& f);                             \
  void visit(::protocol::Printer& f)

#define DEFINE_RECORD(Record)                                                      \
  DEFINE_FIELD_LIST_CODEC(Record)                                                  \
  unsigned Record::decode(const char* buf, unsigned int len) {                     \
    return ::protocol::decode_record_fields(*this, buf, len);                      \
  }                                                                                \
  void Record::visit(::protocol::Writer& f) { fields(f); }                         \
  void Record::visit(::protocol::Reader& f) { fields(f); }                         \
  void Record::visit(::protocol::Sizer& f) { fields(f); }                          \
  void Record::visit(::protocol::Printer& f) { fields(f); }
