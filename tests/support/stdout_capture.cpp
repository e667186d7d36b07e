#include "tests/support/stdout_capture.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace testing_support {

StdoutCapture::StdoutCapture() {
  std::fflush(stdout);
  FILE* scratch = std::tmpfile();
  if (!scratch) throw std::runtime_error("tmpfile failed");
  file_ = dup(fileno(scratch));
  std::fclose(scratch);
  saved_ = dup(STDOUT_FILENO);
  dup2(file_, STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture() { text(); }

std::string StdoutCapture::text() {
  if (saved_ < 0) return text_;
  std::fflush(stdout);
  dup2(saved_, STDOUT_FILENO);
  close(saved_);
  saved_ = -1;
  char buf[4096];
  for (off_t at = 0;;) {
    ssize_t n = pread(file_, buf, sizeof(buf), at);
    if (n <= 0) break;
    text_.append(buf, size_t(n));
    at += n;
  }
  close(file_);
  return text_;
}

}  // namespace testing_support
