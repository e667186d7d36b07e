/*
 * Parses property lists from memory and from files, and checks both what is read and what is
 * refused. Good input gives a dictionary that belongs to the caller, who must release it; refused
 * input gives null. The limits on depth and file size are tested on both sides, so a change that
 * refuses everything would fail too.
 */
#include "platform/engine/plist_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/dictionary.h"
#include "tests/support/test_paths.h"

namespace {

using engine::Dictionary;

Dictionary* parse(const std::string& text) { return engine::parse_plist(text.data(), text.size()); }

// Wraps the given number of dictionaries inside an outer one, so a depth of 2 yields three nested
// dict elements.
std::string nested_dicts(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<key>k</key><dict>";
    close += "</dict>";
  }
  return "<plist><dict>" + open + close + "</dict></plist>";
}

TEST(PlistReader, ReadsDictionariesArraysAndTextValues) {
  Dictionary* d = parse(
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
      "<key>name</key><string>sheet &amp; co</string>"
      "<key>list</key><array><integer>7</integer><real>0.5</real><true/><false/><string/></array>"
      "<key>inner</key><dict><key>when</key><date>2026-12-26T20:00:00Z</date></dict>"
      "</dict></plist>");
  ASSERT_NE(nullptr, d);
  EXPECT_EQ("sheet & co", d->valueForKey("name")->getString());
  auto* list = dynamic_cast<engine::Array*>(d->objectForKey("list"));
  ASSERT_NE(nullptr, list);
  ASSERT_EQ(5u, list->count());
  // Scalars arrive as text whatever their element: numbers are not converted, booleans become
  // their element's name, and an empty string element gives an empty string.
  const char* expected[] = {"7", "0.5", "true", "false", ""};
  for (std::size_t i = 0; i < 5; ++i) {
    auto* s = dynamic_cast<engine::String*>(list->objectAtIndex(i));
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(expected[i], s->getString());
  }
  ASSERT_NE(nullptr, d->dictionaryForKey("inner"));
  EXPECT_EQ("2026-12-26T20:00:00Z", d->dictionaryForKey("inner")->valueForKey("when")->getString());
  EXPECT_EQ(1u, d->retainCount()) << "the caller's reference";
  d->release();
}

TEST(PlistReader, RefusesMalformedInput) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not XML", "frames = {}"},
      {"unclosed", "<plist><dict><key>a</key><string>x</string></plist>"},
      {"no plist root", "<dict><key>a</key><string>x</string></dict>"},
      {"an array at the top", "<plist><array/></plist>"},
      {"two roots in the plist", "<plist><dict/><dict/></plist>"},
      {"a key without a value", "<plist><dict><key>a</key></dict></plist>"},
      {"a value without a key", "<plist><dict><string>x</string></dict></plist>"},
      {"two keys in a row", "<plist><dict><key>a</key><key>b</key><string>x</string></dict></plist>"},
      {"an unknown element", "<plist><dict><key>a</key><data>AAAA</data></dict></plist>"},
      {"markup in a string", "<plist><dict><key>a</key><string><b/>x</string></dict></plist>"},
      {"a boolean with content", "<plist><dict><key>a</key><true>1</true></dict></plist>"},
      {"too deep", nested_dicts(engine::kPlistMaxDepth + 1)},
  };
  for (const Case& c : cases) {
    Dictionary* d = parse(c.text);
    EXPECT_EQ(nullptr, d) << c.name;
    // Reached only when a case was wrongly accepted; the release keeps that failure from leaking
    // as well.
    if (d) d->release();
  }
  // With the outer dictionary this makes exactly kPlistMaxDepth levels, which must still be read.
  // The refused case above has two more.
  Dictionary* deep = parse(nested_dicts(engine::kPlistMaxDepth - 1));
  EXPECT_NE(nullptr, deep) << "just within the depth";
  if (deep) deep->release();
  // A null buffer is refused even though the length claims four bytes.
  EXPECT_EQ(nullptr, engine::parse_plist(nullptr, 4));
  EXPECT_EQ(nullptr, engine::read_plist_file("/nonexistent/sheet.plist"));
}

TEST(PlistReader, RefusesAFileLargerThanTheBoundBeforeReadingIt) {
  testing_support::TempDir dir;
  const std::string path = dir.file("large.plist");
  {
    // The inner block closes the stream, so the full size is on disk before the file is read.
    std::ofstream out(path, std::ios::binary);
    out << "<plist><dict><key>a</key><string>";
    // Seeking past the end before writing leaves a hole, so the file exceeds the bound by its
    // closing tags without that much data being written.
    out.seekp(std::streamoff(engine::kPlistMaxBytes), std::ios::beg);  // a sparse file past the bound
    out << "</string></dict></plist>";
  }
  EXPECT_EQ(nullptr, engine::read_plist_file(path));
  // The same path with small content is read, which shows that the earlier refusal was not about
  // the path.
  std::ofstream(path, std::ios::trunc) << "<plist><dict><key>a</key><string>b</string></dict></plist>";
  engine::Dictionary* small = engine::read_plist_file(path);
  ASSERT_NE(nullptr, small);
  EXPECT_EQ("b", small->valueForKey("a")->getString());
  small->release();
}

}  // namespace
