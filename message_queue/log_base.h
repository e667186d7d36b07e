#pragma once
// The plain log file writer: one line buffer, a directory, a file name and an
// extension, and the switches for standard output and the file. The levelled
// logger (log_imp.h) builds on it.
#include <cstdarg>
#include <cstdint>
#include <cstdio>

class log_base_t {
 public:
  static constexpr uint32_t kLineBufferSize = 8192;

  log_base_t();
  virtual ~log_base_t();
  log_base_t(const log_base_t&) = delete;
  log_base_t& operator=(const log_base_t&) = delete;

  // Copies the directory and drops one trailing "/". The directory is created
  // when the first line goes to file, never before: a logger that only prints
  // to the screen leaves the disk alone.
  int set_path(const char* directory);
  // Creates the directory (one level, mode 0777) when it does not exist: 0, or
  // -1 when the creation fails.
  int ensure_path();
  int set_filename(const char* name);
  int set_fileext(const char* extension);
  int enable_print_screen(bool on);
  int enable_print_file(bool on);

  // Builds one line (head, text, newline) and writes it. A text too long for
  // the line buffer is cut so that the newline still fits. Returns 0.
  int log_i(const char* format, va_list args);
  // Writes the first length bytes of the line buffer to standard output, as
  // plain text.
  void handle_print_screen_i(int length);
  // Writes them to the log file and flushes it; nothing when no file opens.
  void handle_print_file_i(int length);
  int close();

  const char* directory() const { return directory_; }
  const char* file_name() const { return file_name_; }
  const char* file_extension() const { return extension_; }
  bool print_screen() const { return print_screen_; }
  bool print_file() const { return print_file_; }

 protected:
  // 0 when a file is ready to write.
  virtual int open_file();
  // Runs after every write; the file stays open.
  virtual int close_file();
  // Writes the line head into buffer; returns its length (below size).
  virtual int format_log_head_i(char* buffer, unsigned size);

  // Puts the text after a head of head_length bytes, ends it with a newline
  // and a NUL, cutting the text to the buffer. Returns the line length.
  int finish_line(int head_length, const char* format, va_list args);
  // Sends a finished line to the screen and the file by the two switches.
  void write_line(int length);
  // Opens path for appending ("ab+") and seeks to its end; the position, or -1
  // when the file cannot be opened or its position cannot be read.
  long open_at_end(const char* path);
  // Renames path to the first name stem + "%03d" of n + suffix, n = 1..999,
  // that does not exist; a failed rename goes on with the next n.
  void move_aside(const char* path, const char* stem, const char* suffix);

  FILE* file_ = nullptr;
  char directory_[256] = "";
  char file_name_[64] = "";
  char extension_[8] = "txt";
  char* line_buffer_;
  uint32_t line_buffer_size_ = kLineBufferSize;
  bool print_screen_ = false;
  bool print_file_ = true;
};
