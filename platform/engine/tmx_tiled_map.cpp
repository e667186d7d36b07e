/*
 * Loads a TMX document into a node with one child per tile layer and a list of object groups.
 * create runs init and then load, and hands out the map only if both succeed. load checks the
 * root's sizes first, because layer sizes and the flipped object heights are derived from them,
 * then walks the root's children in file order. Elements other than layers and object groups are
 * passed over.
 */
#include "platform/engine/tmx_tiled_map.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/engine/file_utils.h"
#include "platform/android/system_log.h"

namespace engine {

namespace {

using tinyxml2::XMLAttribute;
using tinyxml2::XMLElement;

// A map larger than this is not a town background: refuse it before parsing.
constexpr std::size_t kMaxMapBytes = 8u << 20;

// Fails for a missing attribute, a value that is no integer, or one of zero or less; out is
// written only on success.
bool positive_size(const XMLElement* e, const char* w, const char* h, Size* out) {
  int wide = 0, high = 0;
  if (e->QueryIntAttribute(w, &wide) != tinyxml2::XML_SUCCESS ||
      e->QueryIntAttribute(h, &high) != tinyxml2::XML_SUCCESS || wide <= 0 || high <= 0) {
    return false;
  }
  *out = Size(float(wide), float(high));
  return true;
}

TMXTiledMap::Object read_object(const XMLElement* e, float mapHeight) {
  TMXTiledMap::Object object;
  for (const XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) object[a->Name()] = a->Value();
  // The editor counts rows down from the top; the engine counts points up.
  if (object.count("y")) {
    float y = float(std::atof(object["y"].c_str()));
    float high = object.count("height") ? float(std::atof(object["height"].c_str())) : 0.0f;
    // The result is the object's lower edge: in a map 320 points high, y 64 with height 32 becomes
    // 224. Without a height attribute the same y becomes 256. %g keeps six significant digits.
    char text[32];
    std::snprintf(text, sizeof text, "%g", mapHeight - y - high);
    object["y"] = text;
  }
  // Runs after the flip, so a "height" property cannot change the computed y. A property without a
  // name is skipped, and one without a value is stored as "", since a string cannot be assigned
  // from null.
  if (const XMLElement* props = e->FirstChildElement("properties")) {
    for (const XMLElement* p = props->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
      const char* name = p->Attribute("name");
      const char* value = p->Attribute("value");
      if (name) object[name] = value ? value : "";
    }
  }
  return object;
}

}  // namespace

TMXTiledMap* TMXTiledMap::create(const std::string& file) {
  auto* map = new TMXTiledMap();
  // Nothing else holds the map yet and it is not in the autorelease pool, so a failed one is
  // deleted directly.
  if (!map->init() || !map->load(file)) {
    delete map;
    return nullptr;
  }
  map->autorelease();
  return map;
}

bool TMXTiledMap::load(const std::string& file) {
  std::string path = FileUtils::instance()->fullPathForFilename(file);
  std::vector<unsigned char> bytes;
  if (!FileUtils::instance()->getFileData(path, bytes)) {
    system_log(LOG_PRIO_ERROR, "tmx", "cannot read %s", file.c_str());
    return false;
  }
  if (bytes.size() > kMaxMapBytes) {
    system_log(LOG_PRIO_ERROR, "tmx", "%s is too large", file.c_str());
    return false;
  }
  // The document owns the text that Name, Value and Attribute return. It ends with this call, so
  // whatever the map keeps has to be copied into strings.
  tinyxml2::XMLDocument doc;
  if (doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS) {
    system_log(LOG_PRIO_ERROR, "tmx", "%s is not well-formed XML", file.c_str());
    return false;
  }
  const XMLElement* root = doc.RootElement();
  if (!root || std::strcmp(root->Name(), "map") != 0 || !positive_size(root, "width", "height", &mapSize_) ||
      !positive_size(root, "tilewidth", "tileheight", &tileSize_)) {
    system_log(LOG_PRIO_ERROR, "tmx", "%s is not a map with positive sizes", file.c_str());
    return false;
  }
  file_ = file;
  // Tiles times points per tile: 20 by 10 tiles of 32 by 32 give 640 by 320.
  setContentSize(Size(mapSize_.width * tileSize_.width, mapSize_.height * tileSize_.height));
  const float mapHeight = getContentSize().height;

  int z = 0;
  for (const XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    if (std::strcmp(e->Name(), "layer") == 0) {
      Size tiles;
      // A layer without a positive size of its own takes the map's.
      if (!positive_size(e, "width", "height", &tiles)) tiles = mapSize_;
      auto* layer = new TMXLayer(e->Attribute("name") ? e->Attribute("name") : "", tiles);
      layer->init();
      layer->setContentSize(Size(tiles.width * tileSize_.width, tiles.height * tileSize_.height));
      // z advances for tile layers only, so an object group between two layers leaves no gap.
      addChild(layer, z++);
      // Gives up the reference from construction; the map holds the layer as its child.
      layer->release();
    } else if (std::strcmp(e->Name(), "objectgroup") == 0) {
      ObjectGroup group;
      group.name = e->Attribute("name") ? e->Attribute("name") : "";
      for (const XMLElement* o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
        group.objects.push_back(read_object(o, mapHeight));
      }
      groups_.push_back(std::move(group));
    }
  }
  return true;
}

TMXLayer* TMXTiledMap::layerNamed(const std::string& name) const {
  for (Node* child : getChildren()) {
    // Children of other types are skipped, and of several layers with the same name the first in
    // child order is returned.
    auto* layer = dynamic_cast<TMXLayer*>(child);
    if (layer && layer->getLayerName() == name) return layer;
  }
  return nullptr;
}

// The pointer leads into groups_, so it must not be used after the map is destroyed.
const TMXTiledMap::ObjectGroup* TMXTiledMap::objectGroupNamed(const std::string& name) const {
  for (const ObjectGroup& group : groups_) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

}  // namespace engine
