#pragma once
// Reading configuration files: the one place that reads a data file's bytes,
// the parsed file that every table loader walks, the integer, float and text
// readers of attributes, and the element walks the tables use.
#include <tinyxml2.h>

#include <cstddef>
#include <string>
#include <vector>

// The bytes of a resource file. The name is resolved along the engine's search
// paths (the writable update tree before the package); `full_path` receives the
// path that was read. False when the file is missing or cannot be read.
bool read_resource_file(const std::string& name, std::string& full_path, std::vector<unsigned char>& bytes);

// Integer text by the "%i" rule: decimal, "0x" hexadecimal or leading-zero
// octal; text that does not begin with a number reads as 0.
int config_int(const char* text);
// Integer text read as decimal only ("017" is 17).
int config_decimal(const char* text);
// Decimal numbers joined by `separator` ("3-1-2"); a text without one is one
// number, and an empty piece reads as 0. A null text gives no numbers.
std::vector<int> config_decimal_list(const char* text, char separator);
// A sum or difference of file values, held to the int range: files may
// hold any numbers, and no answer may overflow.
int clamp_to_int(long long v);
// Float text; text that does not begin with a number reads as 0.
float config_float(const char* text);

// Attribute readers: `absent` when the element or the attribute is missing.
int attr_int(const tinyxml2::XMLElement* e, const char* name, int absent = 0);
int attr_decimal(const tinyxml2::XMLElement* e, const char* name, int absent = 0);
float attr_float(const tinyxml2::XMLElement* e, const char* name, float absent = 0.0f);
// An integer attribute ("%i") as an unsigned key of a table.
inline unsigned attr_key(const tinyxml2::XMLElement* e, const char* name) {
  return static_cast<unsigned>(attr_int(e, name));
}
// The attribute's text, or null.
const char* attr_text(const tinyxml2::XMLElement* e, const char* name);

// Copies at most capacity - 1 bytes of `text` and a NUL, cutting before a
// partial UTF-8 character; a null text gives the empty text.
void copy_text(char* out, std::size_t capacity, const char* text);
template <std::size_t N>
void copy_text(char (&out)[N], const char* text) {
  copy_text(out, N, text);
}

// The first child element of that name; null when `parent` is null.
const tinyxml2::XMLElement* child(const tinyxml2::XMLElement* parent, const char* name);

// A walk over sibling elements, for range-for.
class xml_elements {
 public:
  class iterator {
   public:
    iterator(const tinyxml2::XMLElement* e, const char* next_name) : e_(e), name_(next_name) {}
    const tinyxml2::XMLElement* operator*() const { return e_; }
    iterator& operator++() {
      e_ = e_->NextSiblingElement(name_);
      return *this;
    }
    bool operator!=(const iterator& o) const { return e_ != o.e_; }

   private:
    const tinyxml2::XMLElement* e_;
    const char* name_;
  };
  xml_elements(const tinyxml2::XMLElement* first, const char* next_name) : first_(first), name_(next_name) {}
  iterator begin() const { return iterator(first_, name_); }
  iterator end() const { return iterator(nullptr, name_); }

 private:
  const tinyxml2::XMLElement* first_;
  const char* name_;
};

// The children of `parent` named `name`, in file order.
xml_elements children_named(const tinyxml2::XMLElement* parent, const char* name);
// The first child named `first` and every later sibling element, whatever its
// name: several tables read their rows this way.
xml_elements children_from(const tinyxml2::XMLElement* parent, const char* first);

// One configuration file, read and parsed; its elements live as long as it.
class config_xml {
 public:
  config_xml();
  config_xml(const config_xml&) = delete;
  config_xml& operator=(const config_xml&) = delete;

  // Reads the resource `path` (see read_resource_file) and parses it. On
  // success, when `md5_out` is given, it receives the digest of the raw bytes
  // (33 bytes). A missing, empty or malformed file, or one without a root
  // element, logs "init loading [<full path>] failed" and gives false.
  bool load(const std::string& path, char* md5_out);
  // Parses a text held in memory (no digest). A parse error gives false
  // without logging: the caller says what failed.
  bool parse(const char* text, std::size_t length);

  const tinyxml2::XMLElement* root() const { return doc_.RootElement(); }
  const std::string& path() const { return path_; }

  // True when first <= index < end. Otherwise the row comes from a file that
  // does not fit its table: it is logged as rejected and the caller skips it.
  bool row_in_range(const char* what, int index, int first, int end) const;
  bool row_in_range(const char* what, int index, int count) const { return row_in_range(what, index, 0, count); }
  // True when a rule's declared row count lies in 0..max_rule_rows; otherwise
  // the rule is logged as rejected.
  bool amount_in_range(const char* what, int amount) const;
  static constexpr int max_rule_rows = 65535;
  // The record `e` needs the attribute, or the child element, or the element
  // text named: when it is missing the record is logged as skipped.
  bool has_attribute(const tinyxml2::XMLElement* e, const char* what, const char* attribute) const;
  const tinyxml2::XMLElement* required_child(const tinyxml2::XMLElement* e, const char* what,
                                             const char* name) const;
  // Copies `text` when it fits `capacity` with its NUL; a longer text is
  // logged and not copied, since a cut name or path would name something else.
  // False for a null or a longer text.
  bool copy_whole_text(char* out, std::size_t capacity, const char* text, const char* what) const;
  template <std::size_t N>
  bool copy_whole_text(char (&out)[N], const char* text, const char* what) const {
    return copy_whole_text(out, N, text, what);
  }
  // The text of the required child element `name`; null (logged) when the
  // child or its text is missing.
  const char* required_text(const tinyxml2::XMLElement* e, const char* what, const char* name) const;

 private:
  tinyxml2::XMLDocument doc_;
  std::string path_;
};
