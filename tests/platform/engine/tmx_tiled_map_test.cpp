/*
 * Writes small tile-map files into a temporary directory, loads them through the map's create call
 * and compares sizes, layers and object groups with the text. Objects come back as
 * string-to-string maps in which attributes and custom properties are merged, so the values are
 * compared as text. The second half feeds in broken files and a path that does not exist and
 * expects a null map.
 */
#include "platform/engine/tmx_tiled_map.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/platform/engine/engine_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using engine::TMXTiledMap;

class TMXTiledMapTest : public engine_test::EngineTest {
 protected:
  // Returns the full path, which create takes directly. The temporary stream has closed the file
  // by the time this returns.
  std::string write(const std::string& name, const std::string& text) {
    std::string path = dir.file(name);
    std::ofstream(path) << text;
    return path;
  }
  testing_support::TempDir dir;
};

TEST_F(TMXTiledMapTest, ReadsSizesLayersAndObjectGroups) {
  // The fixture text carries its edge cases on purpose: the front layer is narrower than the map,
  // and the rock gives x and y both as attributes and as properties.
  std::string path = write("town.tmx",
                           "<?xml version=\"1.0\"?>\n"
                           "<map version=\"1.0\" orientation=\"orthogonal\" width=\"50\" height=\"10\" "
                           "tilewidth=\"32\" tileheight=\"32\">\n"
                           " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\"/>\n"
                           " <layer name=\"ground\" width=\"50\" height=\"10\"><data encoding=\"csv\">1</data></layer>\n"
                           " <layer name=\"front\" width=\"40\" height=\"10\"/>\n"
                           " <objectgroup name=\"tx\">\n"
                           "  <object name=\"tree\" x=\"100\" y=\"20\" width=\"8\" height=\"40\">\n"
                           "   <properties><property name=\"ani\" value=\"54101\"/>"
                           "<property name=\"z\" value=\"7\"/></properties>\n"
                           "  </object>\n"
                           "  <object name=\"rock\" x=\"5\" y=\"300\"><properties>"
                           "<property name=\"x\" value=\"12.5\"/><property name=\"y\" value=\"30\"/>"
                           "</properties></object>\n"
                           " </objectgroup>\n"
                           "</map>\n");
  TMXTiledMap* map = TMXTiledMap::create(path);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getMapSize(), engine::Size(50, 10));
  EXPECT_EQ(map->getTileSize(), engine::Size(32, 32));
  // Map size times tile size: 50 * 32 = 1600 and 10 * 32 = 320.
  EXPECT_EQ(map->getContentSize(), engine::Size(1600, 320));
  ASSERT_NE(map->layerNamed("front"), nullptr);
  // The layer's own width of 40 is kept and not replaced by the map's 50.
  EXPECT_EQ(map->layerNamed("front")->getLayerSize(), engine::Size(40, 10));
  // Layers are ordered as they appear in the file, counting from 0, so the second one gets 1.
  EXPECT_EQ(map->layerNamed("front")->getZOrder(), 1);
  EXPECT_EQ(map->layerNamed("sky"), nullptr);
  EXPECT_EQ(map->objectGroupNamed("npc"), nullptr);

  const TMXTiledMap::ObjectGroup* tx = map->objectGroupNamed("tx");
  ASSERT_NE(tx, nullptr);
  ASSERT_EQ(tx->objects.size(), 2u);
  const TMXTiledMap::Object& tree = tx->objects[0];
  EXPECT_EQ(tree.at("name"), "tree");
  // A custom property is found under its own name, next to attributes such as name and x.
  EXPECT_EQ(tree.at("ani"), "54101");
  EXPECT_EQ(tree.at("z"), "7");
  EXPECT_EQ(tree.at("x"), "100");
  EXPECT_EQ(tree.at("y"), "260");  // 320 - 20 - 40: counted up from the bottom
  const TMXTiledMap::Object& rock = tx->objects[1];
  EXPECT_EQ(rock.count("ani"), 0u);
  // The properties win over the attributes 5 and 300. They are also taken as written: y stays 30
  // and is not turned over against the map height as the tree's attribute was.
  EXPECT_EQ(rock.at("x"), "12.5");
  EXPECT_EQ(rock.at("y"), "30");
}

TEST_F(TMXTiledMapTest, MissingOrMalformedFilesGiveNull) {
  // In order: a tag cut off before it closes, a root element that is not a map, a zero width and a
  // missing tile height.
  const char* const bad[] = {
      "<map width=\"5\" height=\"5\" tilewidth=\"32\"",
      "<tileset width=\"5\" height=\"5\" tilewidth=\"32\" tileheight=\"32\"/>",
      "<map width=\"0\" height=\"5\" tilewidth=\"32\" tileheight=\"32\"/>",
      "<map width=\"5\" height=\"5\" tilewidth=\"32\"/>",
  };
  int n = 0;
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // The counter gives every text its own file, so no case reads what an earlier one wrote.
    EXPECT_EQ(TMXTiledMap::create(write("bad" + std::to_string(n++) + ".tmx", text)), nullptr);
  }
  EXPECT_EQ(TMXTiledMap::create(dir.file("none.tmx")), nullptr);
}

}  // namespace
