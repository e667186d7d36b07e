#pragma once
// A thread object with its own log, and the log settings that every processor
// shares.
#include <cstdint>

#include "message_queue/log_imp.h"
#include "message_queue/thread_base.h"

// The process-wide log settings: created zeroed on first use, deleted by
// shutDown().
struct CProcessorSettings {
  static constexpr uint32_t kLogToFile = 1;
  static constexpr uint32_t kLogToScreen = 2;

  char log_path[256];   // directory prefix of the log files, ending in "/"
  char level_name[36];  // the lowest level written: "HEX", "TRACE", ..., "FATAL"
  uint32_t flags;       // kLogToFile, kLogToScreen

  static CProcessorSettings* shareSettings();
  // Deletes the settings (a later shareSettings starts zeroed again).
  static void shutDown();
  // Copies the three values, cutting texts that do not fit.
  void set(const char* path, const char* level, uint32_t flag_bits);
};

class CProcessorBase : public CThreadBase {
 public:
  CProcessorBase() = default;
  explicit CProcessorBase(int id) : id_(id) {}
  ~CProcessorBase() override;

  // The base registration, then init_log with the name "%s_%02d" of the shared
  // log path and the id, the shared flags and level name.
  int InitInstance() override;

  // Splits name at its last "/" into the directory and the file name ("./"
  // without one), sets the two outputs, and enables the named level and every
  // more severe one (an unknown name: none). 0; -1 for an empty name, which
  // prints "init_log: path is empty" on standard output and changes nothing.
  int init_log(const char* name, int file_flag, int screen_flag, const char* level_name);

  int GetID() const { return id_; }
  int SetID(int id) {
    id_ = id;
    return 0;
  }
  log_imp_t& log() { return log_; }

 private:
  log_imp_t log_;
  int id_ = -1;
};
