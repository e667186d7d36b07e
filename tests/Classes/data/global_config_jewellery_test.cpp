/*
 * Checks that load_jewellery_table stores layers, lines and slots at the index the file gives
 * them, and rejects and logs an index outside its range. Both tests load the same table.
 * expect_all_unset describes the empty state, which must hold before the first load and again
 * after a load that fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

const char* const jewellery_table =
    "<root><layer>"
    "<item lv='2' attr_bit='4' attr_value='300'>"
    "  <lines><line id='1' attr_bit='2' attr_value='40' pos0='1' pos1='2' pos2='3' pos3='0x0b'/>"
    "    <line id='6' attr_value='-1'/><line id='-1' attr_value='-1'/></lines>"
    "  <jewellery><item pos='0' item='12001'/><item pos='11' item='12043'/><item pos='12' item='-1'/></jewellery>"
    "</item>"
    "<item lv='10' attr_value='-1'><jewellery><item pos='0' item='-1'/></jewellery></item>"
    "<item lv='-1' attr_value='-1'/>"
    "</layer></root>";

// Layers and lines mark the unset state with -1, because 0 is a valid lv and a valid line id. A
// slot holds an item number and uses 0.
void expect_all_unset(const global_config_t& config) {
  for (const jewellery_layer& layer : config.jewellery_layers) {
    EXPECT_EQ(layer.lv, -1);
    for (const jewellery_line& line : layer.lines) EXPECT_EQ(line.id, -1);
    for (int slot : layer.slots) EXPECT_EQ(slot, 0);
  }
}

TEST(GlobalConfigJewellery, LayersLinesAndSlots) {
  config_tree tree;
  tree.put_package("etc/jewellery_table.xml", jewellery_table);
  global_config_t config;
  expect_all_unset(config);
  config_log log;
  ASSERT_TRUE(config.load_jewellery_table("jewellery_table.xml"));
  const std::string warnings = log.text();
  for (const char* line : {"jewellery line 6 is outside 0..5", "jewellery line -1 is outside 0..5",
                           "jewellery position 12 is outside 0..11", "jewellery layer 10 is outside 0..9",
                           "jewellery layer -1 is outside 0..9"}) {
    EXPECT_NE(warnings.find(line), std::string::npos) << line << warnings;
  }
  const jewellery_layer& layer = config.jewellery_layers[2];
  EXPECT_EQ(layer.lv, 2);
  EXPECT_EQ(layer.attr_value, 300);
  EXPECT_EQ(layer.lines[1].id, 1);
  // The file writes pos3 as 0x0b, so this also shows that hexadecimal values are read.
  EXPECT_EQ(layer.lines[1].pos3, 11);
  EXPECT_EQ(layer.lines[0].id, -1);
  EXPECT_EQ(layer.lines[5].id, -1) << "line 6 is rejected";
  EXPECT_EQ(layer.slots[0], 12001);
  EXPECT_EQ(layer.slots[11], 12043);
  EXPECT_EQ(config.jewellery_layers[9].lv, -1) << "layer 10 is rejected";
  // The rejected layer 10 brought item -1 for position 0. A 0 here shows that its contents did not
  // end up in the last valid layer.
  EXPECT_EQ(config.jewellery_layers[9].slots[0], 0);
  EXPECT_EQ(config.jewellery_layers[0].lv, -1);
  EXPECT_STREQ(config.file_states[14].md5, "") << "no digest";
}

TEST(GlobalConfigJewellery, AFileThatDoesNotParseLeavesEveryLayerUnset) {
  config_tree tree;
  tree.put_package("etc/jewellery_table.xml", jewellery_table);
  global_config_t config;
  ASSERT_TRUE(config.load_jewellery_table("jewellery_table.xml"));
  // The update copy is read in place of the good package copy, and its item element is never
  // closed, so parsing fails. The layer filled by the first load must be gone all the same.
  tree.put_update("etc/jewellery_table.xml", "<root><layer><item lv='1'></layer>");
  EXPECT_FALSE(config.load_jewellery_table("jewellery_table.xml"));
  expect_all_unset(config);
}

}  // namespace
