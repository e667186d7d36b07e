/*
 * Parses etc elements from memory and checks that load_hotfile replaces the description and file
 * list of an object already in use.
 */
#include "Classes/data/hot_config.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Classes/data/config_reader.h"

namespace {

TEST(HotConfig, ReadsTheDescriptionAndTheFileNamesOfAnEtcElement) {
  struct Case {
    const char* what;
    const char* xml;
    std::string desc;
    std::vector<std::string> files;
  };
  // Names are kept as written, with or without a directory. Other elements, items without f and
  // items with an empty f add nothing, so five children yield two files.
  const Case cases[] = {
      {"a small element",
       "<etc desc='Spring update'><item f='activityreward.xml'/><note/><item f='etc/shop.xml'/>"
       "<item/><item f=''/></etc>",
       "Spring update",
       {"activityreward.xml", "etc/shop.xml"}},
      {"one without items", "<etc desc='Nothing to fetch'/>", "Nothing to fetch", {}},
      {"one without a description", "<etc><item f='a.xml'/></etc>", "", {"a.xml"}},
  };
  for (const Case& c : cases) {
    config_xml file;
    ASSERT_TRUE(file.parse(c.xml, std::strlen(c.xml))) << c.what;
    hot_config_t hot;
    // Earlier values make a leftover visible, above all where the element has no description or no
    // items.
    hot.desc = "earlier";
    hot.files = {"earlier.xml"};
    EXPECT_TRUE(hot.load_hotfile(file.root())) << c.what;
    EXPECT_EQ(hot.desc, c.desc) << c.what;
    EXPECT_EQ(hot.files, c.files) << c.what << ": replaced, not added to";
  }
  hot_config_t kept;
  kept.files = {"kept.xml"};
  // A null element fails before anything is cleared, so the previous list survives.
  EXPECT_FALSE(kept.load_hotfile(nullptr));
  EXPECT_EQ(kept.files, std::vector<std::string>{"kept.xml"});
}

}  // namespace
