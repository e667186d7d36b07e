/*
 * Redirects a descriptor into a temporary file; text() restores it and reads the file back, and
 * the destructor calls text() so the descriptor is restored anyway.
 */
#include "tests/support/stdout_capture.h"

#include <unistd.h>

#include <stdexcept>

namespace testing_support {

OutputCapture::OutputCapture(int descriptor, std::FILE* stream) : descriptor_(descriptor), stream_(stream) {
  // Text buffered earlier must still reach the old target.
  std::fflush(stream_);
  std::FILE* scratch = std::tmpfile();
  if (!scratch) throw std::runtime_error("tmpfile failed");
  // The duplicate keeps the file open after fclose.
  file_ = dup(fileno(scratch));
  std::fclose(scratch);
  saved_ = dup(descriptor_);
  dup2(file_, descriptor_);
}

OutputCapture::~OutputCapture() { text(); }

std::string OutputCapture::text() {
  if (saved_ < 0) return text_;
  std::fflush(stream_);
  dup2(saved_, descriptor_);
  close(saved_);
  saved_ = -1;
  char buf[4096];
  // pread takes explicit offsets, as the shared file position stands after the last write.
  for (off_t at = 0;;) {
    ssize_t n = pread(file_, buf, sizeof(buf), at);
    if (n <= 0) break;
    text_.append(buf, size_t(n));
    at += n;
  }
  close(file_);
  return text_;
}

StdoutCapture::StdoutCapture() : OutputCapture(STDOUT_FILENO, stdout) {}

StderrCapture::StderrCapture() : OutputCapture(STDERR_FILENO, stderr) {}

}  // namespace testing_support
