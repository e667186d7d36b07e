#pragma once
// The client's settings: every key, code and address that is configuration
// rather than code. They are read once at start-up from "settings.ini" at the
// top of the app package's assets, never through the search paths, so a
// downloaded update cannot replace them. Lines are "name = value"; "#" starts a
// comment line. Nothing here is ever logged. Any thread may read them (the
// Java side's calls come on threads of their own); a lock keeps a read apart
// from a load.
#include <map>
#include <mutex>
#include <string>

class client_settings {
 public:
  static client_settings& instance();

  // Replaces the settings with the file's; false (settings left empty) when it
  // cannot be read. Malformed lines are skipped with a warning naming the line.
  bool load(const std::string& path);
  // Replaces the settings with the text's lines.
  void load_text(const std::string& text);

  bool has(const std::string& name) const;
  // The value, or fallback when absent.
  std::string text(const std::string& name, const std::string& fallback = std::string()) const;
  // The value read as an integer with C's base rules (0x..., leading 0 octal), or fallback.
  long number(const std::string& name, long fallback) const;

  void set(const std::string& name, const std::string& value);
  void clear();

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> values_;
};
