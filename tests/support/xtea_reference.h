#pragma once
// The package cipher rebuilt on libtomcrypt's XTEA block function, an
// implementation independent of ours, for known answers. libtomcrypt reads its
// key and blocks as big-endian words where ours are little-endian, so every
// 4-byte word is reversed on the way in and out.
#include <tomcrypt.h>

#include <string>

namespace testing_support {

class XteaReference {
 public:
  // key: the 16 key bytes (the system's keys are 16-character texts).
  explicit XteaReference(const std::string& key);

  std::string encrypt_block(const std::string& p) const { return run(p, true); }
  std::string decrypt_block(const std::string& c) const { return run(c, false); }
  // C0 = E(P0), Ci = E(Pi ^ Ci-1) ^ Pi-1, over a padded string.
  std::string encrypt(const std::string& padded) const;
  // Pi = D(Ci ^ Pi-1) ^ Ci-1
  std::string decrypt(const std::string& cipher) const;
  // The enciphered form of plain: head byte (pad count in its low 3 bits,
  // 0xa8 above), the pad bytes 0xc3, the data, 7 zero bytes.
  std::string encipher(const std::string& plain) const;

 private:
  std::string run(const std::string& in, bool forward) const;
  mutable symmetric_key key_;  // libtomcrypt 1.18 takes it non-const
};

}  // namespace testing_support
