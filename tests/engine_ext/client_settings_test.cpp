/*
 * Feeds settings text and a settings file to the parser and reads the values back as text and as
 * numbers, with a fallback for what is absent or not numeric.
 */
#include "engine_ext/client_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_paths.h"

namespace {

// Numbers follow the C prefixes, so 017 reads as 8 + 7 = 15. An empty value counts as present, yet
// as a number it gives the fallback.
TEST(ClientSettingsTest, ReadsNameValueLinesAndSkipsTheRest) {
  client_settings s;
  s.load_text(
      "# comment\n"
      "network_key = Rq8pLm2ZkW5tBn7H\r\n"
      "  code=0x6b4e  \n"
      "lock = 52917\n"
      "octal = 017\n"
      "not a setting\n"
      "= no name\n"
      "empty =\n"
      "lock = 1\n");  // first one wins
  EXPECT_EQ("Rq8pLm2ZkW5tBn7H", s.text("network_key"));
  EXPECT_EQ(0x6b4e, s.number("code", 0));
  EXPECT_EQ(52917, s.number("lock", 0));
  EXPECT_EQ(15, s.number("octal", 0));
  EXPECT_TRUE(s.has("empty"));
  EXPECT_EQ(-1, s.number("empty", -1));
  EXPECT_FALSE(s.has("not a setting"));
  EXPECT_EQ("fallback", s.text("absent", "fallback"));
  EXPECT_EQ(7, s.number("network_key", 7));  // not a number
}

TEST(ClientSettingsTest, TheShippedFileHoldsTheKeys) {
  client_settings s;
  ASSERT_TRUE(s.load(testing_support::source_dir() + "/data/sample/settings.ini"));
  EXPECT_EQ(16u, s.text("network_key").size());
  EXPECT_EQ(16u, s.text("resource_key").size());
  // A failed load also drops the settings read earlier.
  EXPECT_FALSE(s.load("/nonexistent/settings.ini"));
  EXPECT_FALSE(s.has("network_key"));
}

}  // namespace
