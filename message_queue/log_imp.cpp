/*
 * Adds levels, source positions and dated files to the plain log writer. A call first passes the
 * level mask; begin_line then stores the source file, line, level name and time in members, from
 * which format_log_head_i builds the head. The base class writes the line and calls open_file,
 * which uses the same stored time to choose the day's file, so a line stamped before midnight goes
 * to that day's file. Since these members and the line buffer are shared by all calls without a
 * lock, calls on one logger must not overlap.
 */
#include "message_queue/log_imp.h"

#include <cstring>
#include <ctime>

#include "message_queue/time_helpers.h"

namespace {

// Printed exactly as stored, trailing blanks included.
const char* const kLevelNames[] = {"UNDEF", "HEX  ", "TRACE", "DEBUG", "INFO ", "NOTICE", "WARN ", "ERROR", "FATAL"};
// Names are found by level number, so the table must stay in the order of the level values.
constexpr int kLevelCount = int(sizeof(kLevelNames) / sizeof(kLevelNames[0]));

// year * 10000 + month * 100 + day of a moment, 0 when the local time fails.
int local_date(time_t t) {
  struct tm tm {};
  if (!localtime_r(&t, &tm)) return 0;
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

}  // namespace

// Only names are set here; the directory and file are made when the first line goes to file.
log_imp_t::log_imp_t() : current_level_name_(kLevelNames[LOG_LEVEL_DEBUG]) {
  set_filename("unname");
  set_fileext("log");
  set_path("log");
  file_date_ = local_date(get_current_timeval().tv_sec);
}

log_imp_t::~log_imp_t() = default;

const char* log_imp_t::level_name(int level) {
  // Zero, negative numbers and numbers past the table all give "UNDEF".
  return level > 0 && level < kLevelCount ? kLevelNames[level] : kLevelNames[0];
}

int log_imp_t::enable_log_level(unsigned level, bool on) {
  // The mask has 32 bits, and shifting by 32 or more is undefined, so such levels are ignored.
  if (level >= 32) return 0;
  if (on) {
    level_mask_ |= 1u << level;
  } else {
    level_mask_ &= ~(1u << level);
  }
  return 0;
}

int log_imp_t::check_log_level(int level) const {
  if (level < 0 || level >= 32) return -1;
  // Returns 0 for an enabled level, not true: callers must compare with 0. Level 3 is tested by
  // the mask's bit of value 8.
  return (level_mask_ >> level) & 1u ? 0 : -1;
}

void log_imp_t::truncate_file_name(const char* path) {
  if (!path) path = "";
  const char* slash = std::strrchr(path, '/');
  // "a/b/c.cpp" is stored as "c.cpp"; a path without a slash is kept whole, up to the size of the
  // field.
  std::snprintf(source_file_, sizeof(source_file_), "%s", slash ? slash + 1 : path);
}

void log_imp_t::begin_line(int level, const char* file, unsigned line) {
  truncate_file_name(file);
  source_line_ = int(line);
  current_level_name_ = level_name(level);
  line_time_ = get_current_timeval();
}

int log_imp_t::write_levelled(int level, const char* file, unsigned line, const char* format, va_list args) {
  // Testing the mask first means that a disabled level costs no clock call and no formatting.
  if (check_log_level(level) != 0) return -1;
  begin_line(level, file, line);
  int head = format_log_head_i(line_buffer_, line_buffer_size_);
  write_line(finish_line(head, format ? format : "", args));
  return 0;
}

// The caller starts and ends args; the list is used up here and must not be read again without a
// new va_start.
int log_imp_t::log_v(int level, const char* file, unsigned line, const char* format, va_list args) {
  return write_levelled(level, file, line, format, args);
}

// Each level needs its own variadic body, because va_start works only in the function that
// received the arguments.
#define LOG_IMP_LEVEL_CALL(name, level)                                        \
  int log_imp_t::name(const char* file, unsigned line, const char* format, ...) { \
    va_list args;                                                              \
    va_start(args, format);                                                    \
    int rc = write_levelled(level, file, line, format, args);                  \
    va_end(args);                                                              \
    return rc;                                                                 \
  }
LOG_IMP_LEVEL_CALL(_logtrace, LOG_LEVEL_TRACE)
LOG_IMP_LEVEL_CALL(_logdebug, LOG_LEVEL_DEBUG)
LOG_IMP_LEVEL_CALL(_loginfo, LOG_LEVEL_INFO)
LOG_IMP_LEVEL_CALL(_lognotice, LOG_LEVEL_NOTICE)
LOG_IMP_LEVEL_CALL(_logwarn, LOG_LEVEL_WARN)
LOG_IMP_LEVEL_CALL(_logerror, LOG_LEVEL_ERROR)
LOG_IMP_LEVEL_CALL(_logfatal, LOG_LEVEL_FATAL)
#undef LOG_IMP_LEVEL_CALL

int log_imp_t::_logbuffer(const char* file, unsigned line, const char* data, unsigned length) {
  if (check_log_level(LOG_LEVEL_HEX) != 0) return -1;
  begin_line(LOG_LEVEL_HEX, file, line);
  char head[1024];
  // The head is kept in its own buffer because every dump line overwrites the line buffer. All
  // rows of one dump therefore carry the same time and source position.
  const int head_length = format_log_head_i(head, sizeof(head));
  write_dump_line(head, head_length, " trace memory address:%p length %u...", static_cast<const void*>(data), length);
  if (!data) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  // The row number is printed, not the byte offset. 20 bytes give row 0000 with 16 bytes and row
  // 0001 with 4; a length of 0 gives no rows.
  for (unsigned row = 0; row * 16u < length; ++row) {
    // Up to four groups of four bytes; the last group holds what is left.
    char groups[96];
    // A full row takes 60 characters, four groups of 6 + 3 * 3, so it fits into groups with its
    // NUL.
    int used = 0;
    for (unsigned i = row * 16u; i < length && i < row * 16u + 16u; ++i) {
      used += std::snprintf(groups + used, sizeof(groups) - size_t(used), i % 4 == 0 ? "    %02X" : " %02X",
                            bytes[i]);
    }
    write_dump_line(head, head_length, " %04X:%s", row, groups);
  }
  return 0;
}

void log_imp_t::write_dump_line(const char* head, int head_length, const char* format, ...) {
  // finish_line expects the head to be at the start of the line buffer already and appends after
  // it.
  std::memcpy(line_buffer_, head, size_t(head_length));
  va_list args;
  va_start(args, format);
  int length = finish_line(head_length, format, args);
  va_end(args);
  write_line(length);
}

int log_imp_t::format_log_head_i(char* buffer, unsigned size) {
  char when[32];
  format_datetime_ex(line_time_, when, sizeof when);
  int n = std::snprintf(buffer, size, "[%s][%s][%s:%d] ", when, current_level_name_, source_file_, source_line_);
  return n < int(size) ? n : int(size) - 1;
}

int log_imp_t::open_file() {
  // The directory is checked only when no file is open, which spares a file system call for each
  // line.
  if (!file_) ensure_path();
  return shift_file_at(line_time_);
}

int log_imp_t::shift_file() { return shift_file_at(get_current_timeval()); }

int log_imp_t::close_file() { return 0; }

void log_imp_t::dated_stem(char* out, size_t size, int date) const {
  // The packed date is split again: 20240307 gives 2024, then 202403 % 100 = 3, then 7, written as
  // "-2024-03-07".
  std::snprintf(out, size, "%s/%s-%d-%02d-%02d", directory_, file_name_, date / 10000, date / 100 % 100, date % 100);
}

int log_imp_t::shift_file_at(const timeval& now) {
  const int today = local_date(now.tv_sec);
  // The size is the one measured at opening and does not grow with writes. Any other date, an
  // earlier one included, leads to a new opening.
  if (file_ && size_at_opening_ <= size_limit_ && today == file_date_) return 0;
  close();
  size_at_opening_ = 0;
  file_date_ = today;

  char stem[512];
  char path[600];
  dated_stem(stem, sizeof(stem), today);
  std::snprintf(path, sizeof(path), "%s.%s", stem, extension_);
  long size = open_at_end(path);
  if (size < 0) {
    // With file_ null again, this line is not written to file and the next one tries to open from
    // the start.
    close();
    return 1;
  }
  size_at_opening_ = size;
  // Lines are not counted but estimated from the size in bytes.
  if (size_at_opening_ <= size_limit_ && size_at_opening_ / kBytesPerLineEstimate <= line_limit_) return 0;

  // Too big to go on with: move it aside under the first free number and
  // start a new, empty file under the plain name.
  close();
  char suffix[16];
  std::snprintf(suffix, sizeof(suffix), ".%s", extension_);
  char numbered_stem[520];
  std::snprintf(numbered_stem, sizeof(numbered_stem), "%s_", stem);
  // unname-2024-03-07.log moves to unname-2024-03-07_001.log, or to the next free number. The
  // stream has to be closed before this, or it would go on writing to the renamed file.
  move_aside(path, numbered_stem, suffix);
  size = open_at_end(path);
  if (size < 0) {
    close();
    return 1;
  }
  // If no rename worked, this is the old file with its old size; when that is above size_limit_,
  // the next line tries the move again.
  size_at_opening_ = size;
  return 0;
}
