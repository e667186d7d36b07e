/*
 * Checks log_imp_t by writing lines under a stopped clock and comparing the resulting files, or
 * captured standard output, byte for byte. The fixture pins the time zone and clock, points the
 * log at a directory that does not exist yet and switches the levels on, so a test states just
 * what it changes. The file name carries the date, which lets tests move the clock to force a
 * change of file. Directory and file appear at the first line that goes to file, and several tests
 * rely on that delay.
 */
#include "message_queue/log_imp.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/message_queue/time_zone_fixture.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using testing_support::kMarch1st2015At8;

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

// Whether this process holds an open descriptor on the file.
bool is_open_here(const std::string& path) {
  // On Linux each entry here is a symbolic link to the open file, so comparing link targets with
  // the path finds a descriptor the log still holds. The path must be spelled as the kernel
  // reports it.
  for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
    // With an error code, a link that cannot be read yields an empty path and the search goes on
    // instead of throwing.
    std::error_code ec;
    if (fs::read_symlink(fd.path(), ec) == fs::path(path)) return true;
  }
  return false;
}

class LogImp : public testing_support::PinnedTimeZone {
 protected:
  // The base SetUp runs first, before the clock is set. The 42 is microseconds and shows up as
  // ".000042" in the line heads. dir_ is named but not created, so a test can prove that nothing
  // was written by its absence.
  void SetUp() override {
    PinnedTimeZone::SetUp();
    stand_clock_at(kMarch1st2015At8, 42);
    dir_ = tmp_.file("log");
    log_.set_path((dir_ + "/").c_str());
    log_.set_filename("main");
    // Counts through the level constants, so it needs them to be consecutive from HEX up to FATAL.
    for (unsigned level = LOG_LEVEL_HEX; level <= LOG_LEVEL_FATAL; ++level) log_.enable_log_level(level, true);
  }
  std::string file(const char* date) const { return dir_ + "/main-" + date + ".log"; }

  // Members are destroyed in reverse order, so log_ goes before the directory it writes into.
  testing_support::TempDir tmp_;
  std::string dir_;
  log_imp_t log_;
};

TEST_F(LogImp, LineHeadIsExact) {
  ASSERT_EQ(log_._logwarn("/src/game/battle/B.cpp", 123, "hp %d of %s", 7, "boss"), 0);
  EXPECT_EQ(read_file(file("2015-03-01")), "[20150301 08:00:00.000042][WARN ][B.cpp:123] hp 7 of boss\n");
}

// The clock stands still, so the seven lines differ in the level name alone. Names of four letters
// are padded to five ("INFO ", "WARN "), while NOTICE keeps its six.
TEST_F(LogImp, EachLevelPrintsItsStoredName) {
  using Call = int (log_imp_t::*)(const char*, unsigned, const char*, ...);
  struct Case {
    Call call;
    const char* name;
  } const cases[] = {
      {&log_imp_t::_logtrace, "TRACE"}, {&log_imp_t::_logdebug, "DEBUG"},   {&log_imp_t::_loginfo, "INFO "},
      {&log_imp_t::_lognotice, "NOTICE"}, {&log_imp_t::_logwarn, "WARN "}, {&log_imp_t::_logerror, "ERROR"},
      {&log_imp_t::_logfatal, "FATAL"},
  };
  std::string expected;
  for (const Case& c : cases) {
    EXPECT_EQ((log_.*c.call)("x.cpp", 9, "%s", "text"), 0) << c.name;
    expected += std::string("[20150301 08:00:00.000042][") + c.name + "][x.cpp:9] text\n";
  }
  EXPECT_EQ(read_file(file("2015-03-01")), expected);
}

TEST_F(LogImp, LevelsBelowTheEnabledOnesWriteNothing) {
  for (unsigned level = LOG_LEVEL_HEX; level < LOG_LEVEL_WARN; ++level) log_.enable_log_level(level, false);
  EXPECT_EQ(log_._logtrace("f.cpp", 1, "no"), -1);
  EXPECT_EQ(log_._logdebug("f.cpp", 1, "no"), -1);
  EXPECT_EQ(log_._loginfo("f.cpp", 1, "no"), -1);
  EXPECT_EQ(log_._lognotice("f.cpp", 1, "no"), -1);
  const char bytes[4] = {1, 2, 3, 4};
  // The dump obeys the level mask as well: HEX was switched off by the loop above.
  EXPECT_EQ(log_._logbuffer("f.cpp", 1, bytes, 4), -1);
  EXPECT_FALSE(fs::exists(dir_)) << "a refused line opens no file";
  EXPECT_EQ(log_._logerror("f.cpp", 2, "yes"), 0);
  EXPECT_EQ(lines_of(read_file(file("2015-03-01"))).size(), 1u);
  EXPECT_EQ(log_.check_log_level(LOG_LEVEL_NOTICE), -1);
  EXPECT_EQ(log_.check_log_level(LOG_LEVEL_WARN), 0);
  EXPECT_EQ(log_.check_log_level(40), -1);
  log_.enable_log_level(40, true);
  // Three bits are left, 6, 7 and 8, for WARN, ERROR and FATAL. Enabling level 40 changed nothing,
  // so a level out of range must be turned away before it reaches the mask.
  EXPECT_EQ(log_.level_mask(), 0x1C0u);
}

// What follows the last slash is kept, so "dir/" gives an empty name and a path without a slash
// stays whole.
TEST_F(LogImp, SourcePathsPrintTheirBaseName) {
  const struct {
    const char* path;
    const char* printed;
  } cases[] = {{"a/b/N.cpp", "N.cpp"}, {"N.cpp", "N.cpp"}, {"/abs/N.h", "N.h"}, {"dir/", ""}, {"", ""}};
  for (const auto& c : cases) {
    log_.truncate_file_name(c.path);
    EXPECT_STREQ(log_.source_file(), c.printed) << c.path;
  }
}

TEST_F(LogImp, ScreenOutputIsPlainTextOnStandardOutput) {
  log_.enable_print_file(false);
  log_.enable_print_screen(true);
  testing_support::StdoutCapture out;
  // The percent signs arrive as an argument. If the finished line were used as a format a second
  // time, "%s" and "%n" would look for arguments that do not exist.
  log_._loginfo("s.cpp", 5, "%s", "100%s %n");
  EXPECT_EQ(out.text(), "[20150301 08:00:00.000042][INFO ][s.cpp:5] 100%s %n\n");
  EXPECT_FALSE(fs::exists(dir_));
}

// The cut takes the end of the message but keeps the newline. Without it, "after" would run on
// from the long line and the file would hold one line instead of two.
TEST_F(LogImp, ALineLongerThanTheBufferIsCut) {
  const std::string text(20000, 'x');
  ASSERT_EQ(log_._logerror("f.cpp", 1, "%s", text.c_str()), 0);
  ASSERT_EQ(log_._logerror("f.cpp", 2, "after"), 0);
  std::vector<std::string> lines = lines_of(read_file(file("2015-03-01")));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size() + 1, size_t(log_base_t::kLineBufferSize - 1)) << "line and newline fill the buffer";
  EXPECT_EQ(lines[0].substr(lines[0].size() - 3), "xxx");
  EXPECT_EQ(lines[1], "[20150301 08:00:00.000042][ERROR][f.cpp:2] after");
}

TEST_F(LogImp, TheFirstLineAfterMidnightGoesToTheNewDaysFile) {
  // 08:00 plus 16 hours is midnight, so one second less with 999999 microseconds is the last
  // instant of 1 March.
  stand_clock_at(kMarch1st2015At8 + 16 * 3600 - 1, 999999);  // 23:59:59.999999
  log_._logwarn("f.cpp", 1, "late");
  stand_clock_at(kMarch1st2015At8 + 16 * 3600);  // 00:00:00 on 2 March
  log_._logwarn("f.cpp", 2, "early");
  EXPECT_EQ(read_file(file("2015-03-01")), "[20150301 23:59:59.999999][WARN ][f.cpp:1] late\n");
  EXPECT_EQ(read_file(file("2015-03-02")), "[20150302 00:00:00.000000][WARN ][f.cpp:2] early\n");
  // Changing files must close the old one, or a long-running process would gain a descriptor a
  // day.
  EXPECT_FALSE(is_open_here(file("2015-03-01")));
  EXPECT_TRUE(is_open_here(file("2015-03-02")));
}

// The three dates are all the first of a month, and two of them are both in March, so comparing
// the day, or even day and month, would miss a change. The step of 366 days crosses 29 February
// 2016.
TEST_F(LogImp, ADateOnTheSameDayOfMonthStillStartsANewFile) {
  log_._logwarn("f.cpp", 1, "march");
  stand_clock_at(kMarch1st2015At8 + 31 * 86400);  // 1 April
  log_._logwarn("f.cpp", 2, "april");
  stand_clock_at(kMarch1st2015At8 + 366 * 86400);  // 1 March 2016
  log_._logwarn("f.cpp", 3, "next year");
  EXPECT_EQ(lines_of(read_file(file("2015-03-01"))).size(), 1u);
  EXPECT_EQ(lines_of(read_file(file("2015-04-01"))).size(), 1u);
  EXPECT_EQ(lines_of(read_file(file("2016-03-01"))).size(), 1u);
}

// The line count is estimated from the size at 128 bytes a line: 64000128 / 128 = 500001 is over
// the default of 500000, while 64000127 / 128 rounds down to 500000 and stays. The limit in bytes
// works separately, and both are exceeded by one more than the limit, not by reaching it.
TEST_F(LogImp, AnOversizedFileMovesAsideWhenOpened) {
  struct Case {
    const char* what;
    off_t size;                     // of the day's file before the first write (sparse)
    std::vector<int> taken;         // numbered names that exist already
    int size_limit;                 // 0 keeps the default
    int moved_to;                   // 0: the file stays
  } const cases[] = {
      {"a file at the line estimate stays", 64000127, {}, 0, 0},
      {"one byte more is 500001 estimated lines", 64000128, {}, 0, 1},
      {"the first free number is taken", 64000128, {1, 2}, 0, 3},
      {"over the size limit", 1001, {}, 1000, 1},
      {"at the size limit stays", 1000, {}, 1000, 0},
      {"over 2^31 - 1 bytes", off_t(1) << 31, {}, 0, 1},
  };
  for (const Case& c : cases) {
    testing_support::TempDir tmp;
    // A fresh log for each case, because the size is looked at when the file is opened.
    log_imp_t log;
    log.set_path(tmp.path().c_str());
    log.set_filename("net");
    log.enable_log_level(LOG_LEVEL_WARN, true);
    if (c.size_limit) log.set_max_file_size(c.size_limit);
    // 2^31 bytes would count as 16777216 lines and trip the line limit too, hiding whether the
    // size limit works.
    if (c.size > 64000128) log.set_max_file_line(INT_MAX);  // only the size limit may act
    const std::string plain = tmp.file("net-2015-03-01.log");
    std::fclose(std::fopen(plain.c_str(), "w"));
    // Extending with truncate gives the file its length without writing the data, so even the 2
    // GiB case is quick.
    ASSERT_EQ(truncate(plain.c_str(), c.size), 0);
    // The "_00" prefix fits numbers of one digit, which the cases keep to.
    for (int n : c.taken) std::fclose(std::fopen(tmp.file("net-2015-03-01_00" + std::to_string(n) + ".log").c_str(), "w"));

    ASSERT_EQ(log._logwarn("f.cpp", 1, "line"), 0) << c.what;
    const std::string line = "[20150301 08:00:00.000042][WARN ][f.cpp:1] line\n";
    if (c.moved_to == 0) {
      // A file that stays is appended to, so it grows by exactly one line.
      EXPECT_EQ(fs::file_size(plain), uintmax_t(c.size) + line.size()) << c.what;
    } else {
      const std::string moved = tmp.file("net-2015-03-01_00" + std::to_string(c.moved_to) + ".log");
      // The old content is recognised by its size under the numbered name, and the plain name
      // starts again with the new line alone.
      EXPECT_EQ(fs::file_size(moved), uintmax_t(c.size)) << c.what;
      EXPECT_EQ(read_file(plain), line) << c.what;
    }
  }
}

// A row holds sixteen bytes in groups of four, and its label is the row number, not a byte offset:
// byte 16 starts row 0001. The values have the top bit set, so a signed char widened without care
// would print as FFFFFFEC instead of EC.
TEST_F(LogImp, HexDumpRows) {
  char data[20];
  for (int i = 0; i < 20; ++i) data[i] = char(i + 0xF0 - 4);  // EC .. FF, 00 .. 03: unsigned bytes
  ASSERT_EQ(log_._logbuffer("d/dump.cpp", 77, data, 20), 0);
  ASSERT_EQ(log_._logbuffer("d/dump.cpp", 78, data, 3), 0);
  char address[64];
  // The expected address is made with the same %p, since its form is up to the C library.
  std::snprintf(address, sizeof(address), "%p", static_cast<void*>(data));
  const std::string head = "[20150301 08:00:00.000042][HEX  ][dump.cpp:";
  std::vector<std::string> expected = {
      head + "77]  trace memory address:" + address + " length 20...",
      head + "77]  0000:    EC ED EE EF    F0 F1 F2 F3    F4 F5 F6 F7    F8 F9 FA FB",
      head + "77]  0001:    FC FD FE FF",
      head + "78]  trace memory address:" + address + " length 3...",
      head + "78]  0000:    EC ED EE",
  };
  EXPECT_EQ(lines_of(read_file(file("2015-03-01"))), expected);
}

// A null pointer is accepted with length 0, where there is no byte to read.
TEST_F(LogImp, AnEmptyDumpPrintsTheAddressLineOnly) {
  ASSERT_EQ(log_._logbuffer("dump.cpp", 1, nullptr, 0), 0);
  EXPECT_EQ(lines_of(read_file(file("2015-03-01"))).size(), 1u);
}

TEST_F(LogImp, OnlyTheConfiguredDirectoryIsCreated) {
  testing_support::TempDir cwd;
  const fs::path old_cwd = fs::current_path();
  // The working directory belongs to the whole process, so it is put back below before the
  // temporary one is destroyed and before other tests run.
  fs::current_path(cwd.path());
  {
    log_imp_t provisional;  // the default directory "log" is relative to here
    provisional.set_path("log");
    provisional.set_filename("mainthread");
    provisional.enable_print_file(false);
    provisional.enable_print_screen(true);
    provisional.enable_log_level(LOG_LEVEL_WARN, true);
    testing_support::StdoutCapture out;
    provisional._logwarn("f.cpp", 1, "to the screen only");
  }
  log_._logwarn("f.cpp", 1, "to the configured file");
  fs::current_path(old_cwd);
  EXPECT_TRUE(fs::is_empty(cwd.path())) << "nothing in the current directory";
  EXPECT_TRUE(fs::exists(file("2015-03-01")));
}

// The call returns 0 even though the file could not be opened, so the return code does not tell
// that a line was lost. The failure is not remembered: once the parent exists, the next line
// creates "log" and its file. The lost line is not written later.
TEST_F(LogImp, AFileThatCannotBeOpenedIsTriedAgainAtTheNextLine) {
  const std::string parent = tmp_.file("later");
  log_.set_path((parent + "/log").c_str());  // one level is created, not two
  log_.enable_print_screen(true);
  {
    testing_support::StdoutCapture out;
    EXPECT_EQ(log_._logerror("f.cpp", 1, "lost"), 0);
    EXPECT_NE(out.text().find("lost"), std::string::npos) << "the screen still gets it";
  }
  log_.enable_print_screen(false);
  ASSERT_EQ(mkdir(parent.c_str(), 0777), 0);
  EXPECT_EQ(log_._logerror("f.cpp", 2, "kept"), 0);
  EXPECT_EQ(read_file(parent + "/log/main-2015-03-01.log"), "[20150301 08:00:00.000042][ERROR][f.cpp:2] kept\n");
}

}  // namespace
