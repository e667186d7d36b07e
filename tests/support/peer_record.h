#pragma once
// The record files of the test peers: one flat JSON object per line, written
// and flushed as things happen, so a test can read them while the peer runs.
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// One line of a record file: a flat JSON object of integers and strings.
class PeerRecord {
 public:
  // False, leaving `out` unchanged, for a line that is not such an object.
  static bool parse(const std::string& line, PeerRecord* out);

  std::string event() const { return has("event") ? text("event") : std::string(); }
  bool has(const std::string& key) const { return fields_.count(key) != 0; }
  // Both throw std::out_of_range for a missing key; text() of a number gives
  // its digits, number() of a string throws std::invalid_argument.
  const std::string& text(const std::string& key) const;
  long long number(const std::string& key) const;

 private:
  struct Value {
    bool is_number = false;
    long long number = 0;
    std::string text;
  };
  std::map<std::string, Value> fields_;
};

// The complete lines of a record file in order (all, or those of one event).
// A last line without its newline is still being written and is left out; a
// malformed line throws std::runtime_error. A missing file holds no records.
std::vector<PeerRecord> read_peer_records(const std::string& path, const std::string& event = "");
// Reads the file every few milliseconds until it holds `count` records of
// `event` or `timeout` has passed; returns what it holds then.
std::vector<PeerRecord> wait_for_peer_records(const std::string& path, const std::string& event,
                                              size_t count, std::chrono::milliseconds timeout);

}  // namespace testing_support
