#pragma once
// Makes the log of the test's thread (its registered processor, or one of its
// own) print INFO and above to standard output, and catches it.
#include <string>

#include "message_queue/processor.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/test_paths.h"

namespace testing_support {

class ThreadLog {
 public:
  ThreadLog();
  ~ThreadLog();
  std::string text() { return out_.text(); }

 private:
  TempDir dir_;
  CProcessorBase processor_;
  CProcessorBase* borrowed_;
  StdoutCapture out_;
};

}  // namespace testing_support
