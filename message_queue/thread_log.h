#pragma once
// Logging from anywhere: the line goes to the log of the calling thread's
// processor, and nowhere when the thread is not registered in the thread
// table. The macros add the source file and line:
//   LOG_WARN("post message to main thread failed");
//   LOG_BUFFER(data, length);
#include "message_queue/log_imp.h"

// The calling thread's logger, or null.
log_imp_t* get_thread_log();
// One line at a level (LOG_LEVEL_TRACE .. LOG_LEVEL_FATAL): 0 when written,
// -1 when the thread has no log or the level is off.
int thread_log(int level, const char* file, unsigned line, const char* format, ...) LOG_PRINTF_FORMAT(4, 5);
// A hex dump at level HEX: 0, or -1 as above.
int thread_log_buffer(const char* file, unsigned line, const void* data, unsigned length);

#define LOG_TRACE(...) thread_log(LOG_LEVEL_TRACE, __FILE__, __LINE__, __VA_ARGS__)
#define LOG_DEBUG(...) thread_log(LOG_LEVEL_DEBUG, __FILE__, __LINE__, __VA_ARGS__)
#define LOG_INFO(...) thread_log(LOG_LEVEL_INFO, __FILE__, __LINE__, __VA_ARGS__)
#define LOG_NOTICE(...) thread_log(LOG_LEVEL_NOTICE, __FILE__, __LINE__, __VA_ARGS__)
#define LOG_WARN(...) thread_log(LOG_LEVEL_WARN, __FILE__, __LINE__, __VA_ARGS__)
#define LOG_ERROR(...) thread_log(LOG_LEVEL_ERROR, __FILE__, __LINE__, __VA_ARGS__)
#define LOG_FATAL(...) thread_log(LOG_LEVEL_FATAL, __FILE__, __LINE__, __VA_ARGS__)
#define LOG_BUFFER(data, length) thread_log_buffer(__FILE__, __LINE__, (data), (length))
