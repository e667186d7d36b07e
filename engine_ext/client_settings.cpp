/*
 * Parses "name = value" text into a map and answers lookups from it under one mutex. Loading
 * clears the map first and swaps the parsed one in at the end, so a reader in between gets its
 * fallbacks.
 */
#include "engine_ext/client_settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/android/system_log.h"

namespace {

std::string trim(const std::string& s) {
  const char* blanks = " \t\r\n";
  const std::size_t b = s.find_first_not_of(blanks);
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

}  // namespace

client_settings& client_settings::instance() {
  static client_settings settings;
  return settings;
}

bool client_settings::load(const std::string& path) {
  clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    system_log(LOG_PRIO_ERROR, "settings", "cannot read %s", path.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  load_text(text.str());
  return true;
}

void client_settings::load_text(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    // Only the first "=" splits the line: "a = b=c" gives the name "a" and the value "b=c".
    const std::size_t eq = t.find('=');
    const std::string name = eq == std::string::npos ? std::string() : trim(t.substr(0, eq));
    if (name.empty()) {
      system_log(LOG_PRIO_WARN, "settings", "line %d is not name = value; skipped", number);
      continue;
    }
    // emplace keeps an existing entry, so the first of two lines with one name wins, whereas set
    // overwrites.
    values.emplace(name, trim(t.substr(eq + 1)));
  }
  // Parsing is done before the lock is taken, so readers wait only for the swap.
  std::lock_guard<std::mutex> lock(mutex_);
  values_.swap(values);
}

bool client_settings::has(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_.count(name) != 0;
}

std::string client_settings::text(const std::string& name, const std::string& fallback) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(name);
  return it == values_.end() ? fallback : it->second;
}

long client_settings::number(const std::string& name, long fallback) const {
  // text takes the lock itself; holding it here too would lock a non-recursive mutex twice.
  const std::string value = text(name);
  if (value.empty()) return fallback;
  char* end = nullptr;
  const long v = std::strtol(value.c_str(), &end, 0);
  // Leftover characters reject the whole value: "0x10" gives 16 and "010" gives 8, but "12x" gives
  // the fallback.
  return *end ? fallback : v;
}

void client_settings::set(const std::string& name, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  values_[name] = value;
}

void client_settings::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  values_.clear();
}
