#pragma once
// File utilities: search paths, full-path resolution with a cache, whole-file
// reads, the writable directory and a directory that stands for the app
// package's assets. Relative search paths are taken inside the assets directory.
#include <map>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils* instance();

  // The app package's assets (default: the current directory). Ends with "/".
  void setAssetsRoot(const std::string& dir);
  const std::string& getAssetsRoot() const { return assets_; }
  // The app's writable directory (default: the current directory). Ends with "/".
  void setWritablePath(const std::string& dir);
  const std::string& getWritablePath() const { return writable_; }

  // Each path ends with "/" once stored; the empty path is the assets root.
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return search_; }

  // The first existing file of the name along the search paths; the name itself
  // when it is absolute or found nowhere. Answers are cached until purged.
  std::string fullPathForFilename(const std::string& filename);
  void purgeCachedEntries() { cache_.clear(); }

  bool isFileExist(const std::string& path) const;
  // The whole file; false when it cannot be read.
  bool getFileData(const std::string& path, std::vector<unsigned char>& out) const;

  // Back to the defaults (tests).
  void reset();

 private:
  static std::string withSlash(const std::string& dir);
  std::string resolveDir(const std::string& searchPath) const;

  std::string assets_ = "./";
  std::string writable_ = "./";
  std::vector<std::string> search_{""};
  std::map<std::string, std::string> cache_;
};

}  // namespace engine
