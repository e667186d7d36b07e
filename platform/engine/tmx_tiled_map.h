#pragma once
// A tiled map read from a TMX file (the XML of the Tiled editor). Headless, it
// keeps what the game reads of it: the map and tile sizes, one child node per
// tile layer (in file order, z 0, 1, ...) and the object groups.
//
// An object is a dictionary of strings: its attributes (name, type, x, y,
// width, height, ...) and then its properties, which take precedence over an
// attribute of the same name. The x and y attributes are turned from the
// editor's top-down rows into the engine's bottom-up points; x and y given as
// properties are kept as written.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/node.h"

namespace engine {

class TMXLayer : public Node {
 public:
  TMXLayer(std::string name, Size tiles) : name_(std::move(name)), tiles_(tiles) {}
  const std::string& getLayerName() const { return name_; }
  // The layer's size in tiles.
  const Size& getLayerSize() const { return tiles_; }
  const char* typeName() const override { return "TMXLayer"; }
  std::string describe() const override { return name_; }

 private:
  std::string name_;
  Size tiles_;
};

class TMXTiledMap : public Node {
 public:
  using Object = std::map<std::string, std::string>;
  struct ObjectGroup {
    std::string name;
    std::vector<Object> objects;
  };

  // Null, with a log line, when the file is missing or is not a TMX map.
  static TMXTiledMap* create(const std::string& file);

  // The map's size in tiles, and one tile's size in points; the content size is
  // their product.
  const Size& getMapSize() const { return mapSize_; }
  const Size& getTileSize() const { return tileSize_; }
  TMXLayer* layerNamed(const std::string& name) const;
  // Null when the map has no group of that name.
  const ObjectGroup* objectGroupNamed(const std::string& name) const;
  const std::vector<ObjectGroup>& getObjectGroups() const { return groups_; }

  const std::string& getFile() const { return file_; }
  const char* typeName() const override { return "TMXTiledMap"; }
  std::string describe() const override { return file_; }

 private:
  bool load(const std::string& file);

  std::string file_;
  Size mapSize_;
  Size tileSize_;
  std::vector<ObjectGroup> groups_;
};

}  // namespace engine
