/*
 * Builds and tears down the writable tree that shadows packaged files. Creation goes through
 * ensure_path one level at a time, so parents have to be made before their children. Deletion goes
 * through delete_dir, which walks depth first. The two public tree operations reset error_ at
 * their start, and failures in between are read afterwards from get_err_code, because neither
 * returns a status.
 */
#include "Classes/runtime/CEnvHelper.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine_ext/file_reader.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/file_utils.h"

// A parent has to stand before its children, as "bg" before "bg/tmx", since ensure_path makes a
// single level and would fail on a missing parent.
const char* const CEnvHelper::kUpdateDirs[17] = {
    "bg",      "bg/tmx", "bg/tmx/objects", "bg/tmx/objects/building", "bg/tmx/objects/far", "bg/tmx/objects/ground",
    "bg/tmx/objects/plant", "bg/tmx/objects/prop", "etc", "fnt", "item", "luaScript", "maps", "player", "sounds",
    "ui",      "tmp"};

std::string CEnvHelper::get_download_path() const {
  return engine::FileUtils::instance()->getWritablePath() + "update/";
}

void CEnvHelper::check_download_path() {
  error_ = ERR_NONE;
  const std::string root = get_download_path();
  ensure_path(root);
  // The update tree goes first, once, however often the check runs.
  engine::FileUtils* files = engine::FileUtils::instance();
  std::vector<std::string> paths = files->getSearchPaths();
  // The match is on the exact text, trailing slash included, so another spelling of the same
  // directory would stay in the list.
  paths.erase(std::remove(paths.begin(), paths.end(), root), paths.end());
  paths.insert(paths.begin(), root);
  files->setSearchPaths(paths);
  for (const char* dir : kUpdateDirs) ensure_path(root + dir);
}

void CEnvHelper::clear_download_path() {
  error_ = ERR_NONE;
  std::string root = get_download_path();
  root.pop_back();  // "update", not "update/": the tree itself goes
  remove_path(root);
}

int CEnvHelper::copy_script_files(const char* name, const char* path) {
  std::vector<unsigned char> data;
  if (!name || !path || !CCFileReader::getZipFileData(name, data)) {
    engine::log("copy_script_files, read zip file fail");
    return 0;
  }
  engine::log("copy_script_files, read zip file success");
  if (FILE* f = std::fopen(path, "wb+")) {
    engine::log("copy_script_files, open file success");
    // An empty packaged file skips the write but still leaves an empty file at path, because "wb+"
    // creates or truncates it.
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), f) != data.size()) {
      engine::log("copy_script_files, write %s failed", path);
    }
    std::fclose(f);
  }
  return 0;
}

int CEnvHelper::ensure_path(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return 0;
  if (path.size() >= kMaxPath || mkdir(path.c_str(), 0777) != 0) {
    error_ = ERR_CREATE_DIR;
    return -1;
  }
  return 0;
}

bool CEnvHelper::is_dir(const std::string& path) {
  struct stat st;
  // lstat makes a link to a directory count as no directory, so delete_dir removes the link itself
  // and does not descend into its target.
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CEnvHelper::is_file(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CEnvHelper::is_special_dir(const char* name) {
  return name && (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0);
}

std::string CEnvHelper::get_file_path(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

int CEnvHelper::delete_file(const std::string& path) {
  std::remove(path.c_str());
  return 0;
}

// Later failures overwrite earlier ones. If "update/ui" cannot be opened, *error becomes 1, then
// rmdir of the non-empty "update" fails and leaves 2.
int CEnvHelper::delete_dir(const std::string& path, int* error) {
  if (path.size() >= kMaxPath) {
    if (error) *error = ERR_OPEN_DIR;
    return 0;
  }
  if (!is_dir(path)) {
    delete_file(path);  // a file, a link, or nothing at all
    return 0;
  }
  DIR* dir = opendir(path.c_str());
  if (!dir) {
    if (error) *error = ERR_OPEN_DIR;
    return 0;
  }
  while (const dirent* entry = readdir(dir)) {
    // Following "." would recurse into the same directory, and ".." would climb out of the tree
    // being deleted.
    if (is_special_dir(entry->d_name)) continue;
    delete_dir(get_file_path(path, entry->d_name), error);
  }
  closedir(dir);
  if (rmdir(path.c_str()) != 0 && error) *error = ERR_REMOVE_DIR;
  return 0;
}
