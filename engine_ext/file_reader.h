#pragma once
// The system's additions to the engine's file reader: a read with optional
// deciphering and unpacking, reads straight from the app package or only from
// the writable directory, and the resource cipher that enciphered files and
// image heads use. The resource key is the setting "resource_key" (16
// characters); it is never logged.
#include <cstddef>
#include <string>
#include <vector>

class CCFileReader {
 public:
  enum : int {
    kUnpack = 1,    // unpack the bytes with Lzma86
    kDecipher = 2,  // decipher the whole file with the resource key (before unpacking)
  };
  // Unpacked resource files larger than this are refused.
  static constexpr std::size_t kMaxUnpackedSize = 64u << 20;

  // The bytes of the file that the search paths find for the name. Each step
  // the flags ask for replaces the bytes when it succeeds and leaves them as
  // they were when it fails (with a warning). False when the file cannot be read.
  static bool getCrpytFileData(const std::string& name, std::vector<unsigned char>& out, int flags);
  // The bytes of the name in the app package (its assets directory).
  static bool getZipFileData(const std::string& name, std::vector<unsigned char>& out);
  // The app package's assets directory, ending with "/".
  static std::string getDefaultResRootPath();
  // The first file of the name under the assets directory joined with each
  // relative search path (the update tree is not part of the package).
  static bool getFileDataFromPackage(const std::string& name, std::vector<unsigned char>& out);
  // The file the search paths find, only when it lies inside the writable directory.
  static bool getFileDataWriteablePath(const std::string& name, std::vector<unsigned char>& out);

  // Deciphers with the resource key: 0, or 1 when the key is not set or the
  // cipher refuses (out untouched).
  static int decrypt(std::vector<unsigned char>& out, const unsigned char* in, std::size_t n);
  // Lzma86-decodes: the decoder's result (0 done; out untouched otherwise).
  static int decompress(std::vector<unsigned char>& out, const unsigned char* in, std::size_t n);

  // The 16 key bytes, false (with an error line) when the setting is missing
  // or not 16 characters long.
  static bool resource_key(char key[16]);
};
