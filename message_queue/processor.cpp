/*
 * Holds one settings object for the process and configures each processor's log from it.
 * InitInstance builds a name from the shared path and the id, and init_log splits it and sets
 * outputs and levels. The settings are read at that point, so call set() before InitInstance.
 */
#include "message_queue/processor.h"

#include <atomic>
#include <cstdio>
#include <cstring>


namespace {

std::atomic<CProcessorSettings*> g_settings{nullptr};

// The lowest level a name enables; 0 for a name that is none of them.
unsigned lowest_level(const char* name) {
  // Order matters: the index is added to LOG_LEVEL_HEX, so INFO gives LOG_LEVEL_HEX + 3.
  static const char* const kNames[] = {"HEX", "TRACE", "DEBUG", "INFO", "NOTICE", "WARN", "ERROR", "FATAL"};
  for (unsigned i = 0; i < sizeof(kNames) / sizeof(kNames[0]); ++i) {
    if (name && std::strcmp(name, kNames[i]) == 0) return LOG_LEVEL_HEX + i;
  }
  return 0;
}

}  // namespace

CProcessorSettings* CProcessorSettings::shareSettings() {
  CProcessorSettings* settings = g_settings.load();
  if (settings) return settings;
  auto* fresh = new CProcessorSettings();  // value-initialised: all zero
  // On failure the exchange loads the winner's pointer into settings, which is what gets returned
  // below.
  if (g_settings.compare_exchange_strong(settings, fresh)) return fresh;
  delete fresh;  // another thread made it first
  return settings;
}

// Pointers obtained earlier from shareSettings dangle after this; a repeated call deletes null,
// which does nothing.
void CProcessorSettings::shutDown() { delete g_settings.exchange(nullptr); }

void CProcessorSettings::set(const char* path, const char* level, uint32_t flag_bits) {
  std::snprintf(log_path, sizeof(log_path), "%s", path ? path : "");
  std::snprintf(level_name, sizeof(level_name), "%s", level ? level : "");
  flags = flag_bits;
}

CProcessorBase::~CProcessorBase() = default;

int CProcessorBase::InitInstance() {
  CThreadBase::InitInstance();
  const CProcessorSettings* settings = CProcessorSettings::shareSettings();
  char name[300];
  // Path "logs/" and id 3 give "logs/_03", later split into "logs/" and "_03".
  std::snprintf(name, sizeof(name), "%s_%02d", settings->log_path, id_);
  init_log(name, settings->flags & CProcessorSettings::kLogToFile, settings->flags & CProcessorSettings::kLogToScreen,
           settings->level_name);
  return 0;
}

int CProcessorBase::init_log(const char* name, int file_flag, int screen_flag, const char* level_name) {
  if (!name || name[0] == '\0') {
    std::fputs("init_log: path is empty", stdout);
    return -1;
  }
  const char* slash = std::strrchr(name, '/');
  if (slash) {
    char directory[256];
    std::snprintf(directory, sizeof(directory), "%.*s", int(slash - name + 1), name);
    log_.set_path(directory);
    log_.set_filename(slash + 1);
  } else {
    log_.set_path("./");
    log_.set_filename(name);
  }
  log_.enable_print_file(file_flag != 0);
  log_.enable_print_screen(screen_flag != 0);
  const unsigned lowest = lowest_level(level_name);
  for (unsigned level = LOG_LEVEL_HEX; level <= LOG_LEVEL_FATAL; ++level) {
    // Without the zero test an unknown name would enable every level, since each is at least 0.
    log_.enable_log_level(level, lowest != 0 && level >= lowest);
  }
  return 0;
}
