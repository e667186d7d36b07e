#pragma once
// A scratch app layout for configuration tests: a package ("assets") tree and
// a writable directory with its update tree searched first, as on a device.
#include <string>

#include "message_queue/processor.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/test_paths.h"

class config_tree {
 public:
  config_tree();
  ~config_tree();

  // Writes a file under the package tree or the update tree (directories made
  // as needed) and forgets the engine's cached path answers.
  void put_package(const std::string& relative, const std::string& bytes) const;
  void put_update(const std::string& relative, const std::string& bytes) const;
  // Copies the project's sample configuration files and battle maps into the
  // package tree.
  void copy_sample() const;

  std::string package_path(const std::string& relative) const;
  std::string update_path(const std::string& relative) const;
  const std::string& root() const { return dir_.path(); }

  static std::string read_file(const std::string& path);
  // Lower-case hex MD5 by libtomcrypt, independent of the library's own.
  static std::string md5_hex(const std::string& bytes);
  static std::string sample_dir();

 private:
  testing_support::TempDir dir_;
};

// Gives the test's thread a processor whose log writes warnings and worse (or
// from another lowest level) to standard output, and catches that output.
class config_log {
 public:
  explicit config_log(const char* lowest = "WARN");
  ~config_log();
  // Ends the capture and returns the lines written.
  std::string text() { return out_.text(); }

 private:
  testing_support::TempDir dir_;
  CProcessorBase processor_;
  testing_support::StdoutCapture out_;
};
