#pragma once
// The levelled per-thread logger: every line carries the local time, the level,
// the source file's base name and line, and goes to a daily file in the log
// directory and, when asked, to standard output. One logger belongs to one
// thread's processor and takes no lock.
#include <sys/time.h>

#include <cstdint>

#include "message_queue/log_base.h"

enum log_level : int {
  LOG_LEVEL_UNDEF = 0,
  LOG_LEVEL_HEX = 1,
  LOG_LEVEL_TRACE = 2,
  LOG_LEVEL_DEBUG = 3,
  LOG_LEVEL_INFO = 4,
  LOG_LEVEL_NOTICE = 5,
  LOG_LEVEL_WARN = 6,
  LOG_LEVEL_ERROR = 7,
  LOG_LEVEL_FATAL = 8,
};

#define LOG_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))

class log_imp_t : public log_base_t {
 public:
  static constexpr int kDefaultMaxFileSize = 2147483647;
  static constexpr int kDefaultMaxFileLine = 500000;
  // The file size at opening divided by this estimates its line count.
  static constexpr int kBytesPerLineEstimate = 128;

  log_imp_t();
  ~log_imp_t() override;

  // One line at the call's level: 0 when written, -1 when the level is off.
  int _logtrace(const char* file, unsigned line, const char* format, ...) LOG_PRINTF_FORMAT(4, 5);
  int _logdebug(const char* file, unsigned line, const char* format, ...) LOG_PRINTF_FORMAT(4, 5);
  int _loginfo(const char* file, unsigned line, const char* format, ...) LOG_PRINTF_FORMAT(4, 5);
  int _lognotice(const char* file, unsigned line, const char* format, ...) LOG_PRINTF_FORMAT(4, 5);
  int _logwarn(const char* file, unsigned line, const char* format, ...) LOG_PRINTF_FORMAT(4, 5);
  int _logerror(const char* file, unsigned line, const char* format, ...) LOG_PRINTF_FORMAT(4, 5);
  int _logfatal(const char* file, unsigned line, const char* format, ...) LOG_PRINTF_FORMAT(4, 5);
  // The family's common body, for callers that hold a va_list.
  int log_v(int level, const char* file, unsigned line, const char* format, va_list args);
  // Hex dump at level 1: an address line, then one line per 16 bytes. -1 when
  // level 1 is off.
  int _logbuffer(const char* file, unsigned line, const char* data, unsigned length);

  // Sets or clears the bit of a level; levels of 32 and above change nothing.
  int enable_log_level(unsigned level, bool on);
  // 0 when the level's bit is set, else -1.
  int check_log_level(int level) const;
  uint32_t level_mask() const { return level_mask_; }
  // The level's name as printed ("HEX  ", "WARN ", ...); "UNDEF" out of range.
  static const char* level_name(int level);

  // Keeps the part of path after its last "/" as the current source file.
  void truncate_file_name(const char* path);
  const char* source_file() const { return source_file_; }

  void set_max_file_size(int bytes) { size_limit_ = bytes; }
  void set_max_file_line(int lines) { line_limit_ = lines; }
  int get_max_file_size() const { return size_limit_; }
  int get_max_file_line() const { return line_limit_; }

  // Creates the directory when no file is open, then shift_file.
  int open_file() override;
  // Makes today's file ready: 0, or 1 when it cannot be opened.
  int shift_file();

 protected:
  int close_file() override;
  int format_log_head_i(char* buffer, unsigned size) override;

 private:
  int write_levelled(int level, const char* file, unsigned line, const char* format, va_list args);
  // Starts the call: source file, line, level name and the time of the line.
  void begin_line(int level, const char* file, unsigned line);
  int shift_file_at(const timeval& now);
  // One line of a hex dump: the prepared head, then the formatted text.
  void write_dump_line(const char* head, int head_length, const char* format, ...) LOG_PRINTF_FORMAT(4, 5);
  // "dir/name-Y-MM-DD" of the file for a date.
  void dated_stem(char* out, size_t size, int date) const;

  uint32_t level_mask_ = 0;
  char source_file_[256] = "";
  int source_line_ = 0;
  const char* current_level_name_;
  // The file's size when it was opened (wider than int: a file may pass 2 GiB).
  int64_t size_at_opening_ = 0;
  int size_limit_ = kDefaultMaxFileSize;
  int line_limit_ = kDefaultMaxFileLine;
  // The open file's whole local date as year * 10000 + month * 100 + day, so
  // that a month or year later on the same day of month still starts a new file.
  int file_date_ = 0;
  // The moment of the line being written: its head and its file agree.
  timeval line_time_{};
};
