#pragma once
// The environment helper: creates, empties and locates the writable update
// tree ("update/" under the writable directory), into which downloads and the
// configuration hot update write, and puts it first in the file search paths so
// that a file there shadows the packaged one of the same relative name.
// Callers make one where they need it; it holds only the last error code.
#include <string>

class CEnvHelper {
 public:
  enum : int {
    ERR_NONE = 0,
    ERR_OPEN_DIR = 1,    // a directory could not be opened (or its path is too long) while deleting
    ERR_REMOVE_DIR = 2,  // a directory could not be removed
    ERR_CREATE_DIR = 3,  // a directory could not be created
  };
  // Paths are built below this length; longer ones are refused.
  static constexpr std::size_t kMaxPath = 4096;
  // The sub-directories of the update tree, in the order they are created.
  static const char* const kUpdateDirs[17];

  // Creates the update tree and makes it the first search path (once: a
  // second check does not add it again). A directory that cannot be created
  // sets ERR_CREATE_DIR and the others are still tried.
  void check_download_path();
  // Deletes the update tree with everything in it.
  void clear_download_path();
  // The writable directory followed by "update/".
  std::string get_download_path() const;
  // Copies the packaged file of the name to path ("wb+"); 0.
  int copy_script_files(const char* name, const char* path);

  // Creates one directory level unless the path exists: 0, or -1 with ERR_CREATE_DIR.
  int ensure_path(const std::string& path);
  // The path, not following a symbolic link, is a directory / a regular file.
  static bool is_dir(const std::string& path);
  static bool is_file(const std::string& path);
  static bool is_special_dir(const char* name);
  // directory, a "/" unless it ends with one, and name.
  static std::string get_file_path(const std::string& directory, const std::string& name);
  // Removes the file, whatever the outcome; 0.
  static int delete_file(const std::string& path);
  // A file is removed; a directory is emptied (recursively) and removed. On
  // failure *error is ERR_OPEN_DIR or ERR_REMOVE_DIR; 0.
  static int delete_dir(const std::string& path, int* error);
  int remove_path(const std::string& path) { return delete_dir(path, &error_); }
  int get_err_code() const { return error_; }
  void _do_for_download_path() {}

 private:
  int error_ = ERR_NONE;
};
