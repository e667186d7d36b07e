#pragma once
// The system log: one line to standard error with the priority and the tag.

enum SystemLogPriority { LOG_PRIO_VERBOSE = 2, LOG_PRIO_DEBUG, LOG_PRIO_INFO, LOG_PRIO_WARN, LOG_PRIO_ERROR, LOG_PRIO_FATAL };

void system_log(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
