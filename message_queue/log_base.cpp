/*
 * Builds each log line in one reused buffer and sends it to standard output, a file or both. log_i
 * puts the head first, finish_line adds the text and newline, and write_line hands the result to
 * the outputs that are switched on. The file is opened on the first write and then kept open.
 * Opening and the head are virtual, so a derived logger can change them and keep the rest of the
 * path.
 */
#include "message_queue/log_base.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "message_queue/time_helpers.h"

namespace {

// A null text becomes an empty one, and a text that is too long is cut to capacity - 1 characters.
void copy_text(char* to, size_t capacity, const char* from) {
  std::snprintf(to, capacity, "%s", from ? from : "");
}

bool path_exists(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0;
}

}  // namespace

log_base_t::log_base_t() : line_buffer_(new char[kLineBufferSize]) { line_buffer_[0] = '\0'; }

log_base_t::~log_base_t() {
  close();
  delete[] line_buffer_;
}

int log_base_t::set_path(const char* directory) {
  copy_text(directory_, sizeof(directory_), directory);
  size_t n = std::strlen(directory_);
  // The path "/" becomes empty here, and open_file then builds "/name.ext" from it.
  if (n > 0 && directory_[n - 1] == '/') directory_[n - 1] = '\0';
  return 0;
}

int log_base_t::ensure_path() {
  // An empty directory is the root ("/name-..."), which always exists.
  if (directory_[0] == '\0' || path_exists(directory_)) return 0;
  // EEXIST counts as success because another process may create the directory between the check
  // and this call.
  if (::mkdir(directory_, 0777) == 0 || errno == EEXIST) return 0;
  return -1;
}

int log_base_t::set_filename(const char* name) {
  copy_text(file_name_, sizeof(file_name_), name);
  return 0;
}

int log_base_t::set_fileext(const char* extension) {
  copy_text(extension_, sizeof(extension_), extension);
  return 0;
}

int log_base_t::enable_print_screen(bool on) {
  print_screen_ = on;
  return 0;
}

int log_base_t::enable_print_file(bool on) {
  print_file_ = on;
  return 0;
}

int log_base_t::finish_line(int head_length, const char* format, va_list args) {
  // Room for the text, then the newline and the NUL.
  const int capacity = int(line_buffer_size_);
  if (head_length > capacity - 2) head_length = capacity - 2;
  // The size leaves one byte for the newline. A head of 22 bytes gives 8169, so at most 8168
  // characters and a NUL are stored, ending at 8190.
  int text = std::vsnprintf(line_buffer_ + head_length, size_t(capacity - head_length - 1), format, args);
  if (text < 0) text = 0;
  int end = head_length + text;
  // vsnprintf returns the length the whole text would have had. For 9000 characters after a head
  // of 22, end would be 9022 and is pulled back to 8190, with the newline there and the NUL at
  // 8191.
  if (end > capacity - 2) end = capacity - 2;
  line_buffer_[end] = '\n';
  line_buffer_[end + 1] = '\0';
  return end + 1;
}

void log_base_t::write_line(int length) {
  if (print_screen_) handle_print_screen_i(length);
  if (print_file_) handle_print_file_i(length);
}

int log_base_t::log_i(const char* format, va_list args) {
  int head = format_log_head_i(line_buffer_, line_buffer_size_);
  write_line(finish_line(head, format, args));
  return 0;
}

void log_base_t::handle_print_screen_i(int length) { std::fwrite(line_buffer_, 1, size_t(length), stdout); }

void log_base_t::handle_print_file_i(int length) {
  if (open_file() != 0 || !file_) return;
  std::fwrite(line_buffer_, 1, size_t(length), file_);
  // Flushing after each line keeps finished lines from being lost in the stream's buffer if the
  // process dies.
  std::fflush(file_);
  close_file();
}

int log_base_t::close() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  return 0;
}

// After a failed seek or position read file_ is still set, so the caller has to close it on -1.
long log_base_t::open_at_end(const char* path) {
  file_ = std::fopen(path, "ab+");
  if (!file_) return -1;
  if (std::fseek(file_, 0, SEEK_END) != 0) return -1;
  return std::ftell(file_);
}

// If none of the 999 names works, the file stays under its own name and the caller's next open
// finds it again.
void log_base_t::move_aside(const char* path, const char* stem, const char* suffix) {
  char numbered[512];
  for (int n = 1; n <= 999; ++n) {
    std::snprintf(numbered, sizeof(numbered), "%s%03d%s", stem, n, suffix);
    if (path_exists(numbered)) continue;
    if (std::rename(path, numbered) == 0) return;
  }
}

int log_base_t::open_file() {
  // Asking for the position tests whether the open stream is still usable; if not, it is closed
  // and opened anew.
  if (file_ && std::ftell(file_) >= 0) return 0;
  close();
  ensure_path();
  char path[512];
  std::snprintf(path, sizeof(path), "%s/%s.%s", directory_, file_name_, extension_);
  if (open_at_end(path) >= 0) return 0;
  // A file whose position cannot be read goes aside; a new one takes its name.
  close();
  char stem[512];
  char suffix[16];
  std::snprintf(stem, sizeof(stem), "%s/%s", directory_, file_name_);
  std::snprintf(suffix, sizeof(suffix), ".%s", extension_);
  move_aside(path, stem, suffix);
  return open_at_end(path) >= 0 ? 0 : (close(), -1);
}

int log_base_t::close_file() { return 0; }

int log_base_t::format_log_head_i(char* buffer, unsigned size) {
  char when[20] = "";
  get_string_datetime(get_current_timeval().tv_sec, when, sizeof when);
  int n = std::snprintf(buffer, size, "[%s] ", when);
  // snprintf reports the uncut length, so a cut head is counted as size - 1, the characters really
  // stored.
  return n < int(size) ? n : int(size) - 1;
}
