/*
 * Reads a whole file into memory and parses it into the caller's document. The attribute readers
 * fall back to 0 or an empty text, so callers need no test for absent attributes.
 */
#include "Classes/ui/templates/ui_xml.h"

#include <cstdio>
#include <vector>

#include "platform/engine/file_utils.h"

bool load_ui_xml(const char* path, tinyxml2::XMLDocument& doc, bool* unreadable) {
  if (unreadable) *unreadable = false;
  engine::FileUtils* files = engine::FileUtils::instance();
  std::vector<unsigned char> bytes;
  // An empty file counts as unreadable, not as a parse error.
  if (!path || !files->getFileData(files->fullPathForFilename(path), bytes) || bytes.empty()) {
    if (unreadable) *unreadable = true;
    return false;
  }
  return doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) == tinyxml2::XML_SUCCESS;
}

int ui_attr_int(const tinyxml2::XMLElement* e, const char* name) {
  const char* text = e->Attribute(name);
  int value = 0;
  // Only the leading number counts: "12px" gives 12.
  if (text && std::sscanf(text, "%d", &value) != 1) value = 0;
  return value;
}

float ui_attr_float(const tinyxml2::XMLElement* e, const char* name) { return e->FloatAttribute(name, 0); }

// The text belongs to the document, so copy it before the document goes.
const char* ui_attr_text(const tinyxml2::XMLElement* e, const char* name) {
  const char* text = e->Attribute(name);
  return text ? text : "";
}
