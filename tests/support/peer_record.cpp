/*
 * Reads the files the peers write, one flat JSON object a line, into records whose fields are
 * looked up by key. wait_for_peer_records() repeats read_peer_records(), which cuts the file into
 * lines and gives each to PeerRecord::parse(), and that drives a FlatJson cursor over the line.
 * The cursor reports bad input by returning false, which ends the parse; the reader turns that
 * into an exception. Nothing is kept between reads.
 */
#include "tests/support/peer_record.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_support {
namespace {

// A cursor over one line of flat JSON: objects of string keys whose values
// are integers or strings, which is all the peers write.
class FlatJson {
 public:
  explicit FlatJson(const std::string& text) : text_(text) {}

  // Steps over blanks and takes c if it is next; otherwise the character stays for another try,
  // which is how parse() tests for ',' and then '}'.
  bool skip(char c) {
    spaces();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool at_end() {
    spaces();
    return pos_ == text_.size();
  }

  // Bytes outside escapes are copied without checking their UTF-8. On false, *out may hold part of
  // the text.
  bool string(std::string* out) {
    if (!skip('"')) return false;
    out->clear();
    while (pos_ < text_.size()) {
      char c = text_[pos_++];
      if (c == '"') return true;
      // The cast matters where char is signed: UTF-8 bytes from 0x80 up would look negative and be
      // refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out->push_back(c);
        continue;
      }
      if (pos_ >= text_.size()) return false;
      char e = text_[pos_++];
      switch (e) {
        case '"': case '\\': case '/': out->push_back(e); break;
        case 'b': out->push_back('\b'); break;
        case 'f': out->push_back('\f'); break;
        case 'n': out->push_back('\n'); break;
        case 'r': out->push_back('\r'); break;
        case 't': out->push_back('\t'); break;
        case 'u': if (!unicode(out)) return false; break;
        default: return false;
      }
    }
    return false;
  }

  bool integer(std::string* digits, long long* value) {
    spaces();
    size_t start = pos_;
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    size_t first_digit = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    // Eighteen digits fit in a long long, so stoll can't overflow; a lone '-' has no digit and
    // fails too.
    if (pos_ == first_digit || pos_ - first_digit > 18) return false;
    *digits = text_.substr(start, pos_ - start);
    *value = std::stoll(*digits);
    return true;
  }

  bool next_is_string() {
    spaces();
    return pos_ < text_.size() && text_[pos_] == '"';
  }

 private:
  void spaces() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r')) ++pos_;
  }

  bool hex4(unsigned* out) {
    if (pos_ + 4 > text_.size()) return false;
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text_[pos_++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= c - '0';
      else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') v |= c - 'A' + 10;
      else return false;
    }
    *out = v;
    return true;
  }

  // \uXXXX (a surrogate pair for code points above the BMP) as UTF-8.
  bool unicode(std::string* out) {
    unsigned cp = 0;
    if (!hex4(&cp)) return false;
    if (cp >= 0xD800 && cp < 0xDC00) {
      unsigned low = 0;
      if (text_.compare(pos_, 2, "\\u") != 0) return false;
      pos_ += 2;
      if (!hex4(&low) || low < 0xDC00 || low >= 0xE000) return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    } else if (cp >= 0xDC00 && cp < 0xE000) {
      return false;
    }
    if (cp < 0x80) {
      out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return true;
  }

  // A reference, so the line must outlive the cursor.
  const std::string& text_;
  size_t pos_ = 0;
};

}  // namespace

// Fills a local record and moves it to *out only when the whole line was valid, so a failed parse
// leaves *out alone. A comma must be followed by another key, so a trailing one fails.
bool PeerRecord::parse(const std::string& line, PeerRecord* out) {
  FlatJson json(line);
  PeerRecord record;
  if (!json.skip('{')) return false;
  if (!json.skip('}')) {
    do {
      std::string key;
      Value value;
      if (!json.string(&key) || !json.skip(':')) return false;
      if (json.next_is_string()) {
        if (!json.string(&value.text)) return false;
      } else {
        // The digits are kept as text as well, so text() works on number fields.
        if (!json.integer(&value.text, &value.number)) return false;
        value.is_number = true;
      }
      // A repeated key keeps its last value.
      record.fields_[key] = value;
    } while (json.skip(','));
    if (!json.skip('}')) return false;
  }
  if (!json.at_end()) return false;
  *out = std::move(record);
  return true;
}

const std::string& PeerRecord::text(const std::string& key) const {
  auto it = fields_.find(key);
  if (it == fields_.end()) throw std::out_of_range("record has no field " + key);
  return it->second.text;
}

long long PeerRecord::number(const std::string& key) const {
  auto it = fields_.find(key);
  if (it == fields_.end()) throw std::out_of_range("record has no field " + key);
  if (!it->second.is_number) throw std::invalid_argument("record field " + key + " is not a number");
  return it->second.number;
}

// A missing file gives no records. Each complete line is parsed before the event filter, so a
// malformed one throws whatever event was asked for.
std::vector<PeerRecord> read_peer_records(const std::string& path, const std::string& event) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  std::string text = content.str();
  std::vector<PeerRecord> records;
  size_t start = 0;
  // Text after the last newline is left for a later read, since the peer may be in the middle of
  // writing it.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = text.substr(start, end - start);
    PeerRecord record;
    if (!PeerRecord::parse(line, &record)) throw std::runtime_error("malformed record line in " + path + ": " + line);
    if (event.empty() || record.event() == event) records.push_back(std::move(record));
  }
  return records;
}

// Reads at least once, even with a zero timeout, and from the top of the file each time. On
// timeout it returns what it has, so the caller must check the size.
std::vector<PeerRecord> wait_for_peer_records(const std::string& path, const std::string& event,
                                              size_t count, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::vector<PeerRecord> records = read_peer_records(path, event);
    if (records.size() >= count || std::chrono::steady_clock::now() >= deadline) return records;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace testing_support
