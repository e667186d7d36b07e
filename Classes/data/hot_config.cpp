/*
 * Replaces a hot-file description from its element, clearing the old names first so that repeated
 * loads don't pile up.
 */
#include "Classes/data/hot_config.h"

#include "Classes/data/config_reader.h"

bool hot_config_t::load_hotfile(const tinyxml2::XMLElement* etc) {
  if (!etc) return false;
  const char* text = attr_text(etc, "desc");
  desc = text ? text : "";
  files.clear();
  for (const tinyxml2::XMLElement* item : children_named(etc, "item")) {
    const char* name = attr_text(item, "f");
    if (name && *name) files.emplace_back(name);
  }
  return true;
}
