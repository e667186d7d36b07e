// Decodes random bytes through every registered message class (the registry
// of server and thread messages and that of the battle's sub-messages), and every
// prefix of what a successful decode encodes back: no decode may read past
// its length (each body lies in a heap block of exactly its size), a decoded
// body must encode again, and the size counter must agree with the encoder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Classes/protocol/message_registry.h"

namespace {

using protocol::MessageClass;

void check(bool ok, const MessageClass& c, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s (channel %u, id 0x%x): %s\n", c.name, c.channel, c.id, what);
  std::abort();
}

// Decodes `n` bytes (copied into a block of exactly n bytes) into a new body.
std::unique_ptr<CMessageBody> decode_exact(const MessageClass& c, const char* bytes, std::size_t n, int& result) {
  std::unique_ptr<char[]> exact(new char[n ? n : 1]);
  if (n) std::memcpy(exact.get(), bytes, n);
  std::unique_ptr<CMessageBody> body = c.create();
  result = body->decode(exact.get(), static_cast<unsigned>(n));
  c.describe(*body);
  return body;
}

// Encodes the body, checks the size counter, and decodes every prefix.
void encode_and_cut(const MessageClass& c, CMessageBody& body) {
  const unsigned size = c.encoded_size(body);
  std::vector<char> out(size ? size : 1);
  unsigned len = size;
  check(body.encode(out.data(), len) == 0, c, "a decoded body does not encode");
  check(len == size, c, "the size counter disagrees with the encoder");
  // Long encodings are cut at a sample of places to keep each run short.
  const unsigned step = len > 4096 ? len / 512 : 1;
  for (unsigned k = 0; k < len; k += step) {
    int r = 0;
    decode_exact(c, out.data(), k, r);
  }
}

// The rows of both registries.
std::vector<MessageClass> all_classes() {
  std::vector<MessageClass> all = protocol::MessageRegistry::instance().classes();
  const auto& inside = protocol::MessageRegistry::game_inside().classes();
  all.insert(all.end(), inside.begin(), inside.end());
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::vector<MessageClass> classes = all_classes();
  static bool seeded = false;
  if (!seeded) {
    // The default body of every class, cut at every place.
    seeded = true;
    for (const MessageClass& c : classes) encode_and_cut(c, *c.create());
  }
  if (size < 2) return 0;
  const MessageClass& c = classes[((data[0] << 8) | data[1]) % classes.size()];
  int result = 0;
  std::unique_ptr<CMessageBody> body = decode_exact(c, reinterpret_cast<const char*>(data) + 2, size - 2, result);
  if (result == 0) encode_and_cut(c, *body);
  return 0;
}
