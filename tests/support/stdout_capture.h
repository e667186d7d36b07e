#pragma once
// Catches what the process writes to standard output (stdio and the raw
// descriptor alike) between construction and text().
#include <string>

namespace testing_support {

class StdoutCapture {
 public:
  StdoutCapture();
  ~StdoutCapture();
  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;
  // Ends the capture (once) and returns everything written meanwhile.
  std::string text();

 private:
  int saved_ = -1;
  int file_ = -1;
  std::string text_;
};

}  // namespace testing_support
