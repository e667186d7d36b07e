/*
 * Enciphers and deciphers byte strings in 8-byte blocks. Each call expands the key once into a
 * RoundKeys and then runs the blocks in order, since each step needs the plain and enciphered
 * forms of the block before it. EncryptRoundN builds the padded string in the output buffer and
 * enciphers it there; DecryptRoundN reads the pad count from the first block, copies out just the
 * data and checks the trailer last. The sign of the round count picks the direction.
 */
#include "message_queue/xtea.h"

#include <cstdint>
#include <cstring>

#include "message_queue/thread_random.h"

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr unsigned kTrailer = 7;

uint32_t load_le(const char* p) {
  // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended into the
  // higher bytes of the word. Assembling byte by byte also works at any alignment and on any host
  // byte order.
  const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<uint32_t>(u[0]) | (static_cast<uint32_t>(u[1]) << 8) | (static_cast<uint32_t>(u[2]) << 16) |
         (static_cast<uint32_t>(u[3]) << 24);
}

void store_le(char* p, uint32_t v) {
  p[0] = static_cast<char>(v);
  p[1] = static_cast<char>(v >> 8);
  p[2] = static_cast<char>(v >> 16);
  p[3] = static_cast<char>(v >> 24);
}

// The round keys of one key and round count: round i adds a[i] to y and b[i]
// to z, the published schedule sum + k[sum & 3] and sum' + k[(sum' >> 11) & 3].
class RoundKeys {
 public:
  static constexpr int kMaxTabled = 64;

  RoundKeys(const uint32_t key[4], int rounds) : rounds_(rounds) {
    std::memcpy(key_, key, sizeof key_);
    const int count = rounds < 0 ? -rounds : rounds;
    tabled_ = count <= kMaxTabled;
    // Above 64 rounds the tables stay unfilled, and encipher and decipher work out the schedule
    // anew for each block.
    if (!tabled_) return;
    uint32_t sum = 0;
    for (int i = 0; i < count; ++i) {
      // a_ takes the sum before the step and b_ the sum after it: round 0 gives key_[0] and
      // 0x9E3779B9 + key_[3].
      a_[i] = sum + key_[sum & 3];
      sum += kDelta;
      b_[i] = sum + key_[(sum >> 11) & 3];
    }
  }

  void apply(uint32_t& y, uint32_t& z) const {
    // The package path's 32 rounds get loops of a fixed count, which unroll.
    if (rounds_ == 32) {
      encipher_tabled<32>(y, z);
    } else if (rounds_ == -32) {
      decipher_tabled<32>(y, z);
    } else if (rounds_ > 0) {
      encipher(y, z, rounds_);
    } else if (rounds_ < 0) {
      decipher(y, z, -rounds_);
    }
  }

 private:
  // Each half is changed only by a value mixed from the other half, so subtracting the same value
  // undoes the step.
  static uint32_t mix(uint32_t v) { return ((v << 4) ^ (v >> 5)) + v; }

  template <int kCount>
  void encipher_tabled(uint32_t& y, uint32_t& z) const {
    for (int i = 0; i < kCount; ++i) {
      y += mix(z) ^ a_[i];
      z += mix(y) ^ b_[i];
    }
  }

  template <int kCount>
  void decipher_tabled(uint32_t& y, uint32_t& z) const {
    // Rounds are undone last to first, and z before y, because z was changed last and depends on
    // the y that is still at hand.
    for (int i = kCount - 1; i >= 0; --i) {
      z -= mix(y) ^ b_[i];
      y -= mix(z) ^ a_[i];
    }
  }

  void encipher(uint32_t& y, uint32_t& z, int count) const {
    if (tabled_) {
      for (int i = 0; i < count; ++i) {
        y += mix(z) ^ a_[i];
        z += mix(y) ^ b_[i];
      }
      return;
    }
    uint32_t sum = 0;
    for (int i = 0; i < count; ++i) {
      y += mix(z) ^ (sum + key_[sum & 3]);
      sum += kDelta;
      z += mix(y) ^ (sum + key_[(sum >> 11) & 3]);
    }
  }

  void decipher(uint32_t& y, uint32_t& z, int count) const {
    if (tabled_) {
      for (int i = count - 1; i >= 0; --i) {
        z -= mix(y) ^ b_[i];
        y -= mix(z) ^ a_[i];
      }
      return;
    }
    // This is the sum enciphering ended with, modulo 2^32; stepping it down between the two halves
    // replays the schedule backwards.
    uint32_t sum = kDelta * static_cast<uint32_t>(count);
    for (int i = 0; i < count; ++i) {
      z -= mix(y) ^ (sum + key_[(sum >> 11) & 3]);
      sum -= kDelta;
      y -= mix(z) ^ (sum + key_[sum & 3]);
    }
  }

  int rounds_;
  bool tabled_;
  uint32_t key_[4];
  // Only the first |rounds| entries of a_ and b_ are set, and only while tabled_ is true.
  uint32_t a_[kMaxTabled];
  uint32_t b_[kMaxTabled];
};

RoundKeys key_schedule(const char* key, int rounds) {
  const uint32_t k[4] = {load_le(key), load_le(key + 4), load_le(key + 8), load_le(key + 12)};
  return RoundKeys(k, rounds);
}

struct Block {
  uint32_t y, z;
};

Block load_block(const char* p) { return Block{load_le(p), load_le(p + 4)}; }
void store_block(char* p, Block b) {
  store_le(p, b.y);
  store_le(p + 4, b.z);
}
Block operator^(Block a, Block b) { return Block{a.y ^ b.y, a.z ^ b.z}; }

Block cipher(const RoundKeys& keys, Block b) {
  keys.apply(b.y, b.z);
  return b;
}

}  // namespace

void xtea(int* block, int* out, int* key, int rounds) {
  const uint32_t k[4] = {static_cast<uint32_t>(key[0]), static_cast<uint32_t>(key[1]),
                         static_cast<uint32_t>(key[2]), static_cast<uint32_t>(key[3])};
  // Both words are read before out is written, which is what lets out be block.
  uint32_t y = static_cast<uint32_t>(block[0]);
  uint32_t z = static_cast<uint32_t>(block[1]);
  RoundKeys(k, rounds).apply(y, z);
  out[0] = static_cast<int>(y);
  out[1] = static_cast<int>(z);
}

unsigned CXTEA::EncryptRoundN(const char* in, unsigned n, char* out, unsigned capacity, const char* key,
                              int rounds) {
  // Pad and framing add at most 15 bytes, so the upper limit on n keeps total from wrapping.
  if (!in || n == 0 || !out || !key || n > 0xFFFFFFFFu - 16) return 0;
  // For n = 5 the pad is 3 and total 16; for n = 8 the pad is 0 and total is again 16.
  const unsigned pad = (8 - n % 8) % 8;
  const unsigned total = n + pad + 8;
  if (capacity < total) return 0;

  // The padded plain string, laid out in the output and then enciphered in
  // place, block by block, keeping the previous plain block aside.
  std::memset(out, 0, capacity);
  uint64_t random = thread_random();
  out[0] = static_cast<char>((static_cast<unsigned>(random) & ~7u) | pad);
  random = thread_random();
  // The pad is at most 7 bytes, so one 64-bit number covers it.
  for (unsigned i = 0; i < pad; ++i) out[1 + i] = static_cast<char>(random >> (8 * i));
  // The data ends 7 bytes before total; those bytes are still zero from the memset and form the
  // trailer.
  std::memcpy(out + 1 + pad, in, n);

  const RoundKeys keys = key_schedule(key, rounds);
  Block previous_plain{0, 0};
  Block previous_cipher{0, 0};
  for (unsigned offset = 0; offset < total; offset += 8) {
    const Block plain = load_block(out + offset);
    const Block enciphered = offset == 0 ? cipher(keys, plain)
                                         : cipher(keys, plain ^ previous_cipher) ^ previous_plain;
    store_block(out + offset, enciphered);
    // store_block has just overwritten this plain block in out, and the next block needs both
    // forms, so they are kept here.
    previous_plain = plain;
    previous_cipher = enciphered;
  }
  return total;
}

unsigned CXTEA::Encrypt(const char* in, unsigned n, char* out, unsigned capacity, const char* key) {
  return EncryptRoundN(in, n, out, capacity, key, 32);
}

// The round count is passed on unchanged, so the caller has to give it with the opposite sign: a
// string made with 32 is read with -32.
unsigned CXTEA::DecryptRoundN(const char* in, unsigned n, char* out, unsigned capacity, const char* key,
                              int rounds) {
  if (!in || n <= 8 || n % 8 != 0 || !key) return 0;
  const RoundKeys keys = key_schedule(key, rounds);
  Block previous_cipher = load_block(in);
  // The first block is deciphered ahead of the loop because its head byte tells where the data
  // starts and how long it is.
  Block previous_plain = cipher(keys, previous_cipher);
  char head[8];
  store_block(head, previous_plain);
  const unsigned pad = static_cast<unsigned char>(head[0]) & 7;
  // n is at least 16 here and pad at most 7, so the subtraction cannot wrap.
  const unsigned plain = n - pad - 8;
  if (plain == 0 || !out || capacity < plain) return 0;

  // The data starts after the head and the pad, at `first` in the padded
  // string; only its bytes reach `out`. Blocks wholly inside the data are
  // stored straight into place, the first and the last through `block`.
  const unsigned first = 1 + pad;
  // With n = 16 and pad 3 the data occupies positions 4 to 8: the first block supplies out[0] to
  // out[3], the second out[4].
  const unsigned end = first + plain;
  char block[8];
  unsigned offset = 0;
  for (;;) {
    if (offset >= first && offset + 8 <= end) {
      store_block(out + (offset - first), previous_plain);
    } else {
      // Clips the block to the data range; a block that holds no data, such as a first one filled
      // by head and 7 pad bytes, gives from = to and copies nothing.
      const unsigned from = offset > first ? offset : first;
      const unsigned to = offset + 8 < end ? offset + 8 : end;
      if (from < to) {
        store_block(block, previous_plain);
        std::memcpy(out + (from - first), block + (from - offset), to - from);
      }
    }
    // Leaving before the next load keeps the last plain block in previous_plain for the trailer
    // check.
    if (offset + 8 >= n) break;
    offset += 8;
    const Block c = load_block(in + offset);
    // Undoes the chaining from the outside in: the previous plain block comes off first, then the
    // cipher, then the previous enciphered block. previous_cipher may change only after this line
    // has used it.
    previous_plain = cipher(keys, c ^ previous_plain) ^ previous_cipher;
    previous_cipher = c;
  }
  // The last 7 bytes of the last block are the trailer.
  store_block(block, previous_plain);
  // Byte 0 of the last block is the final data byte, so the check covers bytes 1 to 7. It comes
  // after the data was written, hence the wipe on failure.
  for (unsigned i = 8 - kTrailer; i < 8; ++i) {
    if (block[i] != 0) {
      std::memset(out, 0, plain);
      return 0;
    }
  }
  return plain;
}

unsigned CXTEA::Decrypt(const char* in, unsigned n, char* out, unsigned capacity, const char* key) {
  return DecryptRoundN(in, n, out, capacity, key, -32);
}
