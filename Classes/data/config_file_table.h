#pragma once
// The configuration files by number. The number of a file is its position here
// and also its number in the hot-update exchange with the game server, so the
// order is fixed for good: append, never reorder.

constexpr int config_file_count = 38;

extern const char* const config_file_table[config_file_count];

// The digest of a file's raw bytes as last loaded: 32 lower-case hex digits and
// a NUL; empty until the file is loaded by a loader that keeps digests.
struct config_file_state {
  char md5[36];
};

// The number of a file name by exact comparison; -1 for null or a name that is
// not a configuration file.
int config_file_index(const char* name);
