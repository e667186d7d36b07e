#pragma once
// The description of a set of hot files: a text and the names of the files,
// read from an `etc` element of a configuration file
// (<etc desc="..."><item f="name"/>...</etc>). No table of the client holds one.
#include <tinyxml2.h>

#include <string>
#include <vector>

struct hot_config_t {
  std::string desc;
  std::vector<std::string> files;  // in file order

  // Replaces both from the element: its `desc` attribute (empty when absent)
  // and the `f` attribute of each `item` child (an item without one, or with
  // an empty one, names no file and is passed over). False, with nothing
  // changed, for a null element.
  bool load_hotfile(const tinyxml2::XMLElement* etc);
};
