// The text tables: every visible text of the game has an id.
#include <algorithm>

#include "Classes/data/global_config.h"

// Loads texts into a map by id, where the first text for an id wins even across several loads, and
// returns them as C strings, with "" for an unknown id.
bool global_config_t::load_string_table(const char* name, bool clean) {
  config_xml file;
  if (!open_table(name, file)) return false;
  for (const tinyxml2::XMLElement* e : children_from(file.root(), "item")) {
    const char* id = e->Attribute("id");
    const char* text = e->GetText();
    if (!id || !text) continue;
    auto [slot, fresh] = strings_.try_emplace(config_int(id), text);
    // A text kept from an earlier entry is not cleaned again.
    if (fresh && clean) {
      std::string& s = slot->second;
      s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '\t' || c == '\n'; }), s.end());
    }
  }
  return true;
}

const char* global_config_t::get_string(unsigned id) const {
  auto it = strings_.find(static_cast<int>(id));
  return it == strings_.end() ? "" : it->second.c_str();
}
