/*
 * Finds the calling thread's processor through the thread table and hands the line to that
 * processor's own log.
 */
#include "message_queue/thread_log.h"

#include "message_queue/processor.h"
#include "message_queue/thread_table.h"

log_imp_t* get_thread_log() {
  // dynamic_cast passes null through, so an unregistered thread and one whose object is not a
  // CProcessorBase both end with no log.
  auto* processor = dynamic_cast<CProcessorBase*>(get_thread());
  return processor ? &processor->log() : nullptr;
}

int thread_log(int level, const char* file, unsigned line, const char* format, ...) {
  log_imp_t* log = get_thread_log();
  if (!log) return -1;
  va_list args;
  va_start(args, format);
  int rc = log->log_v(level, file, line, format, args);
  va_end(args);
  return rc;
}

int thread_log_buffer(const char* file, unsigned line, const void* data, unsigned length) {
  log_imp_t* log = get_thread_log();
  return log ? log->_logbuffer(file, line, static_cast<const char*>(data), length) : -1;
}
