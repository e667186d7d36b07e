/*
 * Turns a relative file name into a path by trying the search directories in order, and reads
 * whole files. Directories are stored with a closing slash so that paths can be built by plain
 * joining. Cached answers depend on the assets root and the search list, so a change to either
 * empties the cache.
 */
#include "platform/engine/file_utils.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

namespace engine {

FileUtils* FileUtils::instance() {
  static FileUtils* utils = new FileUtils();
  return utils;
}

std::string FileUtils::withSlash(const std::string& dir) {
  // An empty path stays empty: a slash would turn it into the filesystem root, while resolveDir
  // needs it to mean the assets directory itself.
  if (dir.empty() || dir.back() == '/') return dir;
  return dir + "/";
}

void FileUtils::setAssetsRoot(const std::string& dir) {
  assets_ = withSlash(dir.empty() ? "." : dir);
  cache_.clear();
}

void FileUtils::setWritablePath(const std::string& dir) { writable_ = withSlash(dir.empty() ? "." : dir); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  search_.clear();
  for (const std::string& p : paths) search_.push_back(withSlash(p));
  cache_.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  const std::string p = withSlash(path);
  if (front) {
    search_.insert(search_.begin(), p);
  } else {
    search_.push_back(p);
  }
  cache_.clear();
}

std::string FileUtils::resolveDir(const std::string& searchPath) const {
  if (!searchPath.empty() && searchPath[0] == '/') return searchPath;
  return assets_ + searchPath;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) {
  if (filename.empty() || filename[0] == '/') return filename;
  auto hit = cache_.find(filename);
  if (hit != cache_.end()) return hit->second;
  for (const std::string& dir : search_) {
    // With assets "data/" and search path "img/", "a.png" is tried as "data/img/a.png"; a search
    // path of "/sd/" leaves the assets root out.
    const std::string candidate = resolveDir(dir) + filename;
    if (isFileExist(candidate)) {
      // Only hits are cached, so a file that appears later is still found.
      cache_[filename] = candidate;
      return candidate;
    }
  }
  return filename;
}

bool FileUtils::isFileExist(const std::string& path) const {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::getFileData(const std::string& path, std::vector<unsigned char>& out) const {
  out.clear();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  // fread returns 0 both at the end and on an error, and ferror tells them apart. After an error
  // out keeps the bytes read so far.
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

void FileUtils::reset() {
  assets_ = "./";
  writable_ = "./";
  search_.assign(1, "");
  cache_.clear();
}

}  // namespace engine
