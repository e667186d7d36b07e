#pragma once
// Where the tests find the project's files, and scratch directories of their own.
#include <string>

namespace testing_support {

// The checkout's top directory (data/sample, tests/peers live below it).
std::string source_dir();
// The build directory of this configuration.
std::string binary_dir();
// A new empty directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // path() + "/" + relative
  std::string file(const std::string& relative) const;

 private:
  std::string path_;
};

}  // namespace testing_support
