/*
 * Turns resource bytes into a parsed XML document and gives table loaders tolerant ways to read
 * it. config_xml::load reads the bytes, parses them and keeps the resolved path, which the later
 * checks put in their warnings. The free readers accept null elements and texts, so lookups can be
 * chained without tests between them. The checking methods log a bad record and report it through
 * their result, leaving the caller to skip it.
 */
#include "Classes/data/config_reader.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "message_queue/md5.h"
#include "message_queue/text_helpers.h"
#include "message_queue/thread_log.h"
#include "platform/engine/file_utils.h"

bool read_resource_file(const std::string& name, std::string& full_path, std::vector<unsigned char>& bytes) {
  engine::FileUtils* files = engine::FileUtils::instance();
  full_path = files->fullPathForFilename(name);
  return files->getFileData(full_path, bytes);
}

int config_int(const char* text) {
  int value = 0;
  if (toint(text, &value) != 0) return 0;
  return value;
}

int config_decimal(const char* text) {
  if (!text) return 0;
  // Where long has 64 bits, "3000000000" arrives whole and the tests below cut it to INT_MAX;
  // where it has 32, strtol already stops at the limit.
  const long v = std::strtol(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

std::vector<int> config_decimal_list(const char* text, char separator) {
  std::vector<int> numbers;
  if (!text) return numbers;
  // strtol stops at the separator, so pieces need no cutting. strchr then finds that separator and
  // ++piece steps over it: "5," split at ',' gives 5, then 0 for the empty end.
  for (const char* piece = text;; ++piece) {
    numbers.push_back(config_decimal(piece));
    piece = std::strchr(piece, separator);
    if (!piece) return numbers;
  }
}

int clamp_to_int(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

float config_float(const char* text) { return text ? std::strtof(text, nullptr) : 0.0f; }

const char* attr_text(const tinyxml2::XMLElement* e, const char* name) { return e ? e->Attribute(name) : nullptr; }

// `absent` stands for a missing attribute only; one that is present but holds no number still goes
// through config_int.
int attr_int(const tinyxml2::XMLElement* e, const char* name, int absent) {
  const char* t = attr_text(e, name);
  return t ? config_int(t) : absent;
}

int attr_decimal(const tinyxml2::XMLElement* e, const char* name, int absent) {
  const char* t = attr_text(e, name);
  return t ? config_decimal(t) : absent;
}

float attr_float(const tinyxml2::XMLElement* e, const char* name, float absent) {
  const char* t = attr_text(e, name);
  return t ? config_float(t) : absent;
}

void copy_text(char* out, std::size_t capacity, const char* text) {
  if (capacity == 0) return;
  if (!text) text = "";
  std::size_t n = std::strlen(text);
  if (n >= capacity) {
    // text[n] is the first byte left out. With capacity 4 and "ab" plus a two-byte character, n
    // starts at 3 on the continuation byte and drops to 2, so "ab" is copied.
    n = capacity - 1;
    // Back off to the start of a UTF-8 character: continuation bytes are 10xxxxxx.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(out, text, n);
  out[n] = '\0';
}

const tinyxml2::XMLElement* child(const tinyxml2::XMLElement* parent, const char* name) {
  return parent ? parent->FirstChildElement(name) : nullptr;
}

xml_elements children_named(const tinyxml2::XMLElement* parent, const char* name) {
  return xml_elements(child(parent, name), name);
}

// The null name makes NextSiblingElement accept every element, so callers may meet rows of other
// names.
xml_elements children_from(const tinyxml2::XMLElement* parent, const char* first) {
  return xml_elements(child(parent, first), nullptr);
}

// Entities are translated, and whitespace around element text is kept as part of it.
config_xml::config_xml() : doc_(true, tinyxml2::PRESERVE_WHITESPACE) {}

bool config_xml::load(const std::string& path, char* md5_out) {
  std::vector<unsigned char> bytes;
  // path_ is filled before the outcome is known, so the failure log can name the resolved path.
  const bool read = read_resource_file(path, path_, bytes);
  if (!read || bytes.empty() || !parse(reinterpret_cast<const char*>(bytes.data()), bytes.size())) {
    LOG_ERROR("init loading [%s] failed", path_.c_str());
    return false;
  }
  // The digest is written only after a successful parse, so a failed load leaves the caller's
  // buffer as it was.
  if (md5_out) md5_string(bytes.data(), md5_out, bytes.size());
  return true;
}

bool config_xml::parse(const char* text, std::size_t length) {
  return doc_.Parse(text, length) == tinyxml2::XML_SUCCESS && doc_.RootElement() != nullptr;
}

bool config_xml::row_in_range(const char* what, int index, int first, int end) const {
  if (index >= first && index < end) return true;
  LOG_WARN("%s: %s %d is outside %d..%d, row rejected", path_.c_str(), what, index, first, end - 1);
  return false;
}

// Zero is accepted and gives a rule without rows. The upper bound matters because
// read_amount_rules allocates that many rows straight from the file's number.
bool config_xml::amount_in_range(const char* what, int amount) const {
  if (amount >= 0 && amount <= max_rule_rows) return true;
  LOG_WARN("%s: %s amount %d is outside 0..%d, rule rejected", path_.c_str(), what, amount, max_rule_rows);
  return false;
}

namespace {

void log_skipped(const std::string& path, const tinyxml2::XMLElement* e, const char* what, const char* missing) {
  LOG_WARN("%s: %s on line %d has no %s, skipped", path.c_str(), what, e ? e->GetLineNum() : 0, missing);
}

}  // namespace

// An attribute with empty text counts as present.
bool config_xml::has_attribute(const tinyxml2::XMLElement* e, const char* what, const char* attribute) const {
  if (e && e->Attribute(attribute)) return true;
  log_skipped(path_, e, what, attribute);
  return false;
}

const tinyxml2::XMLElement* config_xml::required_child(const tinyxml2::XMLElement* e, const char* what,
                                                       const char* name) const {
  const tinyxml2::XMLElement* c = child(e, name);
  if (!c) log_skipped(path_, e, what, name);
  return c;
}

const char* config_xml::required_text(const tinyxml2::XMLElement* e, const char* what, const char* name) const {
  const tinyxml2::XMLElement* c = child(e, name);
  // GetText gives null for an empty element such as <a/>, which is then logged like a missing
  // child.
  const char* text = c ? c->GetText() : nullptr;
  if (!text) log_skipped(path_, e, what, name);
  return text;
}

bool config_xml::copy_whole_text(char* out, std::size_t capacity, const char* text, const char* what) const {
  if (!text || capacity == 0) return false;
  const std::size_t n = std::strlen(text);
  if (n >= capacity) {
    LOG_WARN("%s: %s is longer than %d bytes, not copied", path_.c_str(), what, static_cast<int>(capacity - 1));
    return false;
  }
  // n + 1 includes the NUL: a 36-byte field takes up to 35 bytes of text. On every false return
  // `out` stays untouched.
  std::memcpy(out, text, n + 1);
  return true;
}
