/*
 * Loads a table of texts and answers lookups from it, as plain text or as the cached sprite frame
 * the text names. Loading never clears the table, so files merge and a later duplicate id replaces
 * the earlier text.
 */
#include "Classes/ui/templates/CCKey2CCString.h"

#include "Classes/ui/templates/ui_xml.h"
#include "message_queue/singleton.h"
#include "platform/engine/sprite_frame_cache.h"

CCKey2CCString* CCKey2CCString::shareInstance() { return singleton_t<CCKey2CCString>::instance(); }

bool CCKey2CCString::loadconfig(const char* path) {
  tinyxml2::XMLDocument doc;
  if (!load_ui_xml(path, doc) || !doc.RootElement()) return false;
  const tinyxml2::XMLElement* list = doc.RootElement()->FirstChildElement();
  if (!list || std::string(list->Name()) != "id2name") return false;
  for (const tinyxml2::XMLElement* e = list->FirstChildElement("item"); e; e = e->NextSiblingElement("item")) {
    texts_[ui_attr_int(e, "id")] = ui_attr_text(e, "str");
  }
  return true;
}

const char* CCKey2CCString::getString(int id) const {
  auto hit = texts_.find(id);
  // The pointer belongs to the table and holds only until that id is loaded again.
  return hit == texts_.end() ? nullptr : hit->second.c_str();
}

engine::SpriteFrame* CCKey2CCString::getSpriteFrame(int id) const {
  const char* name = getString(id);
  return name ? engine::SpriteFrameCache::instance()->spriteFrameByName(name) : nullptr;
}
