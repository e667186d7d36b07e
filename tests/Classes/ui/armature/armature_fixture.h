#pragma once
// What the armature tests share: the sample data as the app's assets, the
// armature store and caches emptied around every test, and the test thread's
// log caught from standard output.
#include <gtest/gtest.h>

#include <string>

#include "message_queue/processor.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/test_paths.h"

namespace armature_test {

// The folder of the bad armature files.
std::string bad_file(const std::string& name);

// Makes the log of the test's thread print INFO and above to standard output,
// and catches it.
class ThreadLog {
 public:
  ThreadLog();
  ~ThreadLog();
  std::string text() { return out_.text(); }

 private:
  testing_support::TempDir dir_;
  CProcessorBase processor_;
  CProcessorBase* borrowed_;
  testing_support::StdoutCapture out_;
};

class ArmatureTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Adds the sample sheet "<folder>/<name>" (png, plist, xml).
  bool addSheet(const std::string& sheet);
};

}  // namespace armature_test
