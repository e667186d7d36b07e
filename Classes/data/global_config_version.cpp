// Version tables (which version of each table the client holds), their writer,
// and the account server's version-check answer with its channel list.
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "message_queue/thread_log.h"
#include "platform/engine/engine_log.h"

namespace {

// Reads and writes the table of versions the client holds, and parses the version-check answer
// with its channels. load_version1_table reads a file into a buffer and passes the text to
// load_version1_str, which does the parsing. Both public writers end in write_whole_file.
constexpr int version_answer_buffer = 65280;

// Writes all of `text` to a new file at `path`; 1, or 0 (logged) on failure.
int write_whole_file(const char* path, const char* data, std::size_t length) {
  FILE* f = path ? std::fopen(path, "w+") : nullptr;
  if (!f) {
    engine::log("write_version_table open file faild. %s", path ? path : "(null)");
    return 0;
  }
  const bool written = std::fwrite(data, 1, length, f) == length;
  // The file is closed even after a short write, so the handle is not leaked. The result of fclose
  // counts too, because buffered data may reach the disk only then, and a full disk can show up
  // here.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    engine::log("write_version_table write file failed. %s", path);
    return 0;
  }
  return 1;
}

}  // namespace

bool global_config_t::load_version_table(const char* name, const char* dir) {
  config_xml file;
  if (!open_table(name, file, digest::keep, dir)) return false;
  // Cleared only once the file is open, so a failed load keeps the earlier versions. If an id
  // repeats, its first entry stays.
  version_table.clear();
  for (const tinyxml2::XMLElement* e : children_named(file.root(), "item")) {
    const int id = attr_int(e, "id");
    version_table.try_emplace(id, version_item_simple{id, attr_int(e, "v")});
  }
  return true;
}

int global_config_t::write_version_table(const char* path) const {
  // Built whole in memory, so any number of entries fits.
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\t<root>\n";
  char line[64];
  for (const auto& [id, item] : version_table) {
    // With 32-bit values the longest line has 44 characters, so it fits the buffer and n is the
    // true length. A v of -1 is written as 0xffffffff.
    const int n = std::snprintf(line, sizeof line, "\t\t<item id=\"%d\" v=\"0x%x\" /> \n", item.id,
                                static_cast<unsigned>(item.v));
    text.append(line, static_cast<std::size_t>(n));
  }
  text += "\t</root>\n";
  return write_whole_file(path, text.data(), text.size());
}

int global_config_t::write_config_file(const char* path, const char* data, unsigned len) const {
  // Null data is accepted only with length 0, which writes an empty file.
  if (!data && len > 0) return 0;
  return write_whole_file(path, data ? data : "", len);
}

bool global_config_t::load_version1_str(const char* text) {
  if (!text) return false;
  config_xml answer;
  if (!answer.parse(text, std::string::npos)) {
    LOG_ERROR("init loading [%s] failed", text);
    return false;
  }
  const tinyxml2::XMLElement* root = answer.root();
  version_check.clear();
  for (const tinyxml2::XMLElement* e : children_named(root, "item")) {
    version_item item{};
    copy_text(item.f, e->Attribute("f"));
    copy_text(item.d, e->Attribute("d"));
    item.id = attr_int(e, "id");
    item.v = attr_int(e, "v");
    copy_text(item.c, e->Attribute("c"));
    version_check.try_emplace(item.id, item);
  }
  for (const tinyxml2::XMLElement* e : children_named(child(root, "channel"), "item")) {
    const char* code = e->Attribute("code");
    const char* name = e->Attribute("name");
    const char* url = e->Attribute("url");
    version_channels.push_back({code ? code : "", name ? name : "", url ? url : ""});
  }
  return true;
}

bool global_config_t::load_version1_table(const char* path, char* buf, int len) {
  std::vector<char> own;
  if (!buf) {
    // The caller's len is ignored when there is no buffer. The vector is declared outside this
    // block because buf points into it until parsing ends.
    own.resize(version_answer_buffer);
    buf = own.data();
    len = version_answer_buffer;
  }
  if (len <= 0) return false;
  FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return false;
  const std::size_t n = std::fread(buf, 1, static_cast<std::size_t>(len), f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  // The text must leave room for its NUL: a full buffer may be a cut file.
  if (failed || n >= static_cast<std::size_t>(len)) return false;
  buf[n] = '\0';
  return load_version1_str(buf);
}
