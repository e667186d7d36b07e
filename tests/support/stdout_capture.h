#pragma once
// Catches what the process writes to standard output or standard error
// (stdio and the raw descriptor alike) between construction and text().
#include <cstdio>
#include <string>

namespace testing_support {

class OutputCapture {
 public:
  OutputCapture(int descriptor, std::FILE* stream);
  ~OutputCapture();
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;
  // Ends the capture (once) and returns everything written meanwhile.
  std::string text();

 private:
  int descriptor_;
  std::FILE* stream_;
  int saved_ = -1;
  int file_ = -1;
  std::string text_;
};

struct StdoutCapture : OutputCapture {
  StdoutCapture();
};

// The system log's lines (platform/android) go to standard error.
struct StderrCapture : OutputCapture {
  StderrCapture();
};

}  // namespace testing_support
