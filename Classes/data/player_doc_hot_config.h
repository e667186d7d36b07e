#pragma once
// The player document's state of the configuration hot update: the game
// server announces per-table digests, the document fetches each changed table
// in chunks, one table at a time, writes it into the update tree and reloads
// the configuration once the queue is empty.
#include <memory>
#include <string>
#include <vector>

#include "Classes/data/config_file_table.h"

struct hot_config_state {
  // A table larger than this is refused rather than allocated.
  static constexpr unsigned kLargestTable = 16u << 20;
  // The document's window timer (of window 0) that asks for the next table.
  static constexpr long kTimer = 3;
  // The milliseconds between the login list and the first request.
  static constexpr unsigned kListDelay = 30;

  std::vector<int> queue;        // table indexes still to fetch, in arrival order
  std::string update_text;       // of the last list (kept, not used)
  int in_progress = 0;
  int start_time = 0;            // frame-clock seconds
  int fetching = -1;             // the table asked for and not yet ended; -1: none
  std::unique_ptr<char[]> chunk; // total + 1 bytes, NUL-terminated
  unsigned chunk_size = 0;       // the table's total
  // The digest the last list announced for each table, checked before writing.
  char announced[config_file_count][36] = {};
};
