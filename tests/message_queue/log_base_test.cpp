/*
 * Drives log_base_t through a stopped clock and a scratch directory, checking the text it appends
 * and how it makes its directory.
 */
#include "message_queue/log_base.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/message_queue/time_zone_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// log_i takes a va_list, so this variadic wrapper builds one and hands back the return code.
int write(log_base_t& log, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int rc = log.log_i(format, args);
  va_end(args);
  return rc;
}

class LogBase : public testing_support::PinnedTimeZone {};

TEST_F(LogBase, WritesPlainLinesToItsOwnFile) {
  stand_clock_at(testing_support::kMarch1st2015At8);
  testing_support::TempDir tmp;
  log_base_t log;
  EXPECT_STREQ(log.file_extension(), "txt");
  log.set_path((tmp.path() + "/plain/").c_str());
  log.set_filename("base");
  EXPECT_FALSE(std::filesystem::exists(tmp.file("plain"))) << "nothing is created before a line goes to file";
  EXPECT_EQ(write(log, "one %d", 1), 0);
  EXPECT_EQ(write(log, "two"), 0);
  std::ifstream in(tmp.file("plain/base.txt"));
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[2015-03-01 08:00:00] one 1\n[2015-03-01 08:00:00] two\n");
}

// Making "a/b" fails while "a" is missing, because parents are not created. Success is judged by
// the directory being there afterwards, so a repeated call returns 0 too.
TEST_F(LogBase, EnsurePathCreatesOneLevel) {
  testing_support::TempDir tmp;
  log_base_t log;
  log.set_path(tmp.file("a/b").c_str());
  EXPECT_EQ(log.ensure_path(), -1);
  log.set_path(tmp.file("a").c_str());
  EXPECT_EQ(log.ensure_path(), 0);
  EXPECT_EQ(log.ensure_path(), 0) << "an existing directory is fine";
  EXPECT_TRUE(std::filesystem::is_directory(tmp.file("a")));
}

}  // namespace
