/*
 * Reads resource files through the search paths, from the app package alone or from the writable
 * directory alone, and undoes their cipher and packing. The key is fetched from the client
 * settings at each decipher call, so the settings must be loaded before an enciphered file is
 * read. Deciphering and unpacking build their result in a buffer of their own and hand it over
 * only on success, which lets a caller pass the same vector as input and output.
 */
#include "engine_ext/file_reader.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine_ext/client_settings.h"
#include "message_queue/lzma86.h"
#include "message_queue/xtea.h"
#include "platform/android/system_log.h"
#include "platform/engine/file_utils.h"

namespace {

constexpr const char* kTag = "file_reader";
constexpr std::size_t kKeySize = 16;

// The canonical form of an existing path, or empty.
std::string real_path(const std::string& path) {
  char resolved[PATH_MAX];
  // realpath resolves links and ".." parts, and fails for a path that does not exist.
  return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

}  // namespace

bool CCFileReader::resource_key(char key[16]) {
  const std::string text = client_settings::instance().text("resource_key");
  // The copy below reads exactly 16 bytes, so a shorter text must stop here. The size counts
  // bytes, not letters.
  if (text.size() != kKeySize) {
    system_log(LOG_PRIO_ERROR, kTag, "the setting resource_key is missing or not %zu characters", kKeySize);
    return false;
  }
  std::memcpy(key, text.data(), kKeySize);
  return true;
}

int CCFileReader::decrypt(std::vector<unsigned char>& out, const unsigned char* in, std::size_t n) {
  char key[kKeySize];
  // The cipher takes unsigned lengths; a larger size would be cut short by the casts below.
  if (!in || n > UINT_MAX || !resource_key(key)) return 1;
  std::vector<unsigned char> plain(CXTEA::GetSafeDecryptOutBufferLength(unsigned(n)));
  const unsigned m = CXTEA::Decrypt(reinterpret_cast<const char*>(in), unsigned(n),
                                    reinterpret_cast<char*>(plain.data()), unsigned(plain.size()), key);
  if (m == 0) return 1;
  plain.resize(m);
  // The swap comes last because in may point into out, as it does in getCrpytFileData.
  out.swap(plain);
  return 0;
}

int CCFileReader::decompress(std::vector<unsigned char>& out, const unsigned char* in, std::size_t n) {
  std::vector<char> unpacked;
  const int rc = lzma86_decode(in, n, unpacked, kMaxUnpackedSize);
  if (rc != LZMA86_OK) return rc;
  out.assign(unpacked.begin(), unpacked.end());
  return rc;
}

bool CCFileReader::getCrpytFileData(const std::string& name, std::vector<unsigned char>& out, int flags) {
  engine::FileUtils* files = engine::FileUtils::instance();
  const std::string path = files->fullPathForFilename(name);
  if (!files->getFileData(path, out)) return false;
  if ((flags & kDecipher) && decrypt(out, out.data(), out.size()) != 0) {
    system_log(LOG_PRIO_WARN, kTag, "%s does not decipher; read as it is", path.c_str());
  }
  if (flags & kUnpack) {
    if (const int rc = decompress(out, out.data(), out.size())) {
      system_log(LOG_PRIO_WARN, kTag, "%s does not unpack (%d); read as it is", path.c_str(), rc);
    }
  }
  // True says only that the file was read; a failed decipher or unpack step shows in the log
  // alone.
  return true;
}

bool CCFileReader::getZipFileData(const std::string& name, std::vector<unsigned char>& out) {
  return engine::FileUtils::instance()->getFileData(getDefaultResRootPath() + name, out);
}

std::string CCFileReader::getDefaultResRootPath() { return engine::FileUtils::instance()->getAssetsRoot(); }

bool CCFileReader::getFileDataFromPackage(const std::string& name, std::vector<unsigned char>& out) {
  engine::FileUtils* files = engine::FileUtils::instance();
  for (const std::string& dir : files->getSearchPaths()) {
    // Absolute entries are passed over, while an empty entry stands for the assets root itself.
    // Entry and name are joined as they are, so an entry needs its own closing slash.
    if (!dir.empty() && dir[0] == '/') continue;
    const std::string path = getDefaultResRootPath() + dir + name;
    if (files->isFileExist(path)) return files->getFileData(path, out);
  }
  out.clear();
  return false;
}

bool CCFileReader::getFileDataWriteablePath(const std::string& name, std::vector<unsigned char>& out) {
  engine::FileUtils* files = engine::FileUtils::instance();
  out.clear();
  const std::string path = real_path(files->fullPathForFilename(name));
  std::string root = real_path(files->getWritablePath());
  if (path.empty() || root.empty()) return false;
  // The closing slash keeps sibling directories apart: "/data/files2/a" begins with "/data/files"
  // but not with "/data/files/".
  if (root.back() != '/') root += '/';
  if (path.compare(0, root.size(), root) != 0) return false;
  return files->getFileData(path, out);
}
