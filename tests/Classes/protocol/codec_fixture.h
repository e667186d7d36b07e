#pragma once
// Helpers for the message and record tests: encoding into a buffer of a given
// room, decoding from an exact heap copy of golden bytes (so that
// AddressSanitizer reports any read past them), and building bodies in zeroed
// storage as the player document's dispatch buffer does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/hex.h"

namespace codec_fixture {

using testing_support::from_hex;
using testing_support::to_hex;

// The encode result and the bytes written (none after a failure).
template <class B>
std::pair<int, std::string> encode(B& body, std::size_t capacity = 1 << 17) {
  std::vector<char> out(capacity == 0 ? 1 : capacity);
  unsigned len = static_cast<unsigned>(capacity);
  const int r = body.encode(out.data(), len);
  return {r, std::string(out.data(), r == 0 ? len : 0)};
}

// Decodes the bytes; a message gives its result, a record the bytes consumed.
template <class B>
auto decode(B& body, const std::string& bytes) {
  std::vector<char> exact(bytes.begin(), bytes.end());
  char none = 0;
  return body.decode(exact.empty() ? &none : exact.data(), static_cast<unsigned>(exact.size()));
}

// The body encodes to exactly the hand-written bytes, and its size counter
// agrees.
template <class B>
void expect_encodes_to(B& body, const std::string& hex) {
  const std::string golden = from_hex(hex);
  auto [r, bytes] = encode(body);
  ASSERT_EQ(r, 0);
  EXPECT_EQ(to_hex(bytes), to_hex(golden));
  EXPECT_EQ(body.encoded_size(), golden.size());
}

// Pieces of hand-written hex for long layouts: a 16-bit or 32-bit field, n
// zero bytes, a piece repeated n times.
inline std::string hex16(unsigned v) {
  char c[8];
  std::snprintf(c, sizeof c, "%04x ", v & 0xffff);
  return c;
}
inline std::string hex32(unsigned v) {
  char c[12];
  std::snprintf(c, sizeof c, "%08x ", v);
  return c;
}
inline std::string zeros(std::size_t n) { return std::string(2 * n, '0') + " "; }
inline std::string repeated(const std::string& hex, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += hex + " ";
  return out;
}

// Both directions against the hand-written bytes: `filled` encodes to them,
// and a fresh body decoded from them reads as `filled` does.
template <class B>
void expect_golden(B& filled, const std::string& hex) {
  expect_encodes_to(filled, hex);
  auto back = std::make_unique<B>();
  ASSERT_EQ(decode(*back, from_hex(hex)), 0);
  EXPECT_EQ(back->describe(), filled.describe());
}

// A body built in storage that held other bytes before, as in the dispatch
// buffer: T() value-initialises, except what a user-written constructor
// leaves alone. `fill` is the byte the storage held.
template <class T>
struct Built {
  explicit Built(unsigned char fill = 0)
      : storage(static_cast<unsigned char*>(::operator new(sizeof(T), std::align_val_t(alignof(T))))) {
    std::memset(storage, fill, sizeof(T));
    body = new (storage) T();
  }
  ~Built() {
    body->~T();
    ::operator delete(storage, std::align_val_t(alignof(T)));
  }
  Built(const Built&) = delete;
  Built& operator=(const Built&) = delete;
  T* operator->() { return body; }
  T& operator*() { return *body; }

  unsigned char* storage;
  T* body;
};

}  // namespace codec_fixture
