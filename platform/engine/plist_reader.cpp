/*
 * Turns property-list XML into a tree of reference-counted containers. read_plist_file checks the
 * size and loads the bytes, parse_plist checks the document's outer shape, and a Reader then
 * descends recursively: value calls dict and array, which call value for their items. A failure
 * unwinds as null, each level releasing its partly filled container, and the recorded reason
 * reaches the log through refuse.
 */
#include "platform/engine/plist_reader.h"

#include <sys/stat.h>
#include <tinyxml2.h>

#include <cstring>
#include <vector>

#include "platform/android/system_log.h"
#include "platform/engine/dictionary.h"
#include "platform/engine/file_utils.h"

namespace engine {

namespace {

using tinyxml2::XMLElement;

class Reader {
 public:
  // A new value (one reference) or null with the reason kept.
  Object* value(const XMLElement* e, int depth) {
    // The top dictionary is at depth 1 and each item one deeper, so even a plain string inside the
    // 32nd nested container is at depth 33 and is refused.
    if (depth > kPlistMaxDepth) return fail("nested too deeply");
    // Containers count as values too, the top dictionary included; keys do not.
    if (++values_ > kPlistMaxValues) return fail("too many values");
    const char* name = e->Name();
    if (!std::strcmp(name, "dict")) return dict(e, depth);
    if (!std::strcmp(name, "array")) return array(e, depth);
    if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
      if (e->FirstChild()) return fail("a boolean with content");
      return new String(name);
    }
    if (!std::strcmp(name, "string") || !std::strcmp(name, "integer") || !std::strcmp(name, "real") ||
        !std::strcmp(name, "date")) {
      if (e->FirstChildElement()) return fail("markup inside a text value");
      const char* text = e->GetText();
      return new String(text ? text : "");
    }
    return fail("an unknown element");
  }

  const char* reason() const { return reason_; }

 private:
  Object* fail(const char* why) {
    if (!reason_) reason_ = why;
    return nullptr;
  }

  Object* dict(const XMLElement* e, int depth) {
    auto* d = new Dictionary();
    for (const XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
      const XMLElement* v = k->NextSiblingElement();
      // Keys and values are siblings in turn, so a key at the end (v is null) or two keys in a row
      // refuse the whole list. A key with no text passes and is stored under "".
      if (std::strcmp(k->Name(), "key") != 0 || k->FirstChildElement() || !v || !std::strcmp(v->Name(), "key")) {
        d->release();
        return fail("a dictionary entry without a key or a value");
      }
      Object* item = value(v, depth + 1);
      if (!item) {
        d->release();
        return nullptr;
      }
      d->setObject(item, k->GetText() ? k->GetText() : "");
      item->release();
      // Moves onto the value so that the loop's own step lands on the next key: with key, string,
      // key, integer, the passes start at the first and third elements.
      k = v;
    }
    return d;
  }

  Object* array(const XMLElement* e, int depth) {
    auto* a = new Array();
    for (const XMLElement* v = e->FirstChildElement(); v; v = v->NextSiblingElement()) {
      Object* item = value(v, depth + 1);
      if (!item) {
        a->release();
        return nullptr;
      }
      a->addObject(item);
      item->release();
    }
    return a;
  }

  std::size_t values_ = 0;
  const char* reason_ = nullptr;
};

Dictionary* refuse(const char* why) {
  system_log(LOG_PRIO_ERROR, "plist", "property list refused: %s", why);
  return nullptr;
}

}  // namespace

Dictionary* parse_plist(const char* data, std::size_t n) {
  if (!data || n == 0) return refuse("empty");
  if (n > kPlistMaxBytes) return refuse("too large");
  tinyxml2::XMLDocument doc;
  if (doc.Parse(data, n) != tinyxml2::XML_SUCCESS) return refuse("not well-formed XML");
  const XMLElement* root = doc.RootElement();
  const XMLElement* top = root ? root->FirstChildElement() : nullptr;
  if (!root || std::strcmp(root->Name(), "plist") != 0 || !top || std::strcmp(top->Name(), "dict") != 0 ||
      top->NextSiblingElement()) {
    return refuse("the root is not one dictionary in a plist");
  }
  Reader reader;
  Object* value = reader.value(top, 1);
  if (!value) return refuse(reader.reason() ? reader.reason() : "malformed");
  // The root check let through only a "dict" element, for which value returns a Dictionary or
  // null, so the static cast holds.
  return static_cast<Dictionary*>(value);
}

Dictionary* read_plist_file(const std::string& path) {
  // A file too large is refused before it is read.
  struct stat info {};
  // A failed stat is not an error here: getFileData decides whether the file can be read, and
  // parse_plist checks the size again on the bytes it got.
  if (::stat(path.c_str(), &info) == 0 && std::size_t(info.st_size) > kPlistMaxBytes) return refuse("too large");
  std::vector<unsigned char> bytes;
  if (!FileUtils::instance()->getFileData(path, bytes)) {
    system_log(LOG_PRIO_ERROR, "plist", "cannot read %s", path.c_str());
    return nullptr;
  }
  return parse_plist(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace engine
