#include "Classes/runtime/update_tree_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "message_queue/thread_log.h"

namespace {

// A directory descriptor that closes itself.
class dir_fd {
 public:
  explicit dir_fd(int fd) : fd_(fd) {}
  ~dir_fd() {
    if (fd_ >= 0) close(fd_);
  }
  dir_fd(const dir_fd&) = delete;
  dir_fd& operator=(const dir_fd&) = delete;
  void reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// After a refused open of part in dir: a link is said in the log (a missing
// part is the caller's to report).
FILE* refuse(int dir, const std::string& part, const char* path) {
  struct stat st;
  if (fstatat(dir, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
    LOG_ERROR("%s: \"%s\" below the update tree is a symbolic link; not written", path, part.c_str());
  }
  return nullptr;
}

}  // namespace

FILE* open_in_update_tree(const std::string& root, const char* path, bool append) {
  if (root.empty() || std::strncmp(path, root.c_str(), root.size()) != 0) return nullptr;
  dir_fd dir(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return nullptr;
  // Each directory below the root is opened from its parent, never through a link.
  std::string rest(path + root.size());
  std::size_t start = 0;
  for (std::size_t slash; (slash = rest.find('/', start)) != std::string::npos; start = slash + 1) {
    if (slash == start) continue;
    const std::string part = rest.substr(start, slash - start);
    const int next = openat(dir.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) return refuse(dir.get(), part, path);
    dir.reset(next);
  }
  const std::string name = rest.substr(start);
  const int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  const int fd = openat(dir.get(), name.c_str(), flags, 0666);
  if (fd < 0) return refuse(dir.get(), name, path);
  FILE* file = fdopen(fd, append ? "ab+" : "wb+");
  if (!file) close(fd);
  return file;
}
