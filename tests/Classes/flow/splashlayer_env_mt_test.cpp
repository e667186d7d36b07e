// The start-up scene's environment check on real files in a fresh writable
// tree, and its answers to the channel SDK's login results, through the shell's
// inner queue as the SDK delivers them.
#include <gtest/gtest.h>

#include <string>

#include "Classes/flow/splashlayer.h"
#include "tests/Classes/flow/splash_fixture.h"
#include "platform/engine/director.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/test_paths.h"

namespace {

using splash_test::SplashTest;


std::string table(const std::string& items) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>" + items + "</root>\n";
}

class SplashEnvironmentTest : public SplashTest {};

TEST_F(SplashEnvironmentTest, VersionTablesAreReconciled) {
  struct Row {
    const char* name;
    bool marker;               // etc/version_table1.xml in the update tree
    std::string downloaded;    // etc/version_table.xml in the update tree ("" none)
    // -1 means that the table in use has no such id.
    int expected_id0, expected_id10;
    bool rebuilt;              // the update tree was emptied
  };
  // The packaged table has version 1 for both ids, so a 7 for id 10 can only come from the
  // downloaded table and shows which of the two was taken.
  const Row rows[] = {
      {"no marker: the packaged table is written there and used", false,
       table("<item id=\"0\" v=\"0x1\"/><item id=\"10\" v=\"0x7\"/>"), 1, 1, false},
      {"a downloaded id 0 lower than the packaged one: rebuilt, packaged", true,
       table("<item id=\"0\" v=\"0x0\"/><item id=\"10\" v=\"0x7\"/>"), 1, 1, true},
      {"a downloaded table that does not load: packaged", true, "<root><item", 1, 1, false},
      {"a downloaded table without id 0 is kept", true, table("<item id=\"10\" v=\"0x7\"/>"), -1, 7, false},
      {"a downloaded table as new as the package is kept", true,
       table("<item id=\"0\" v=\"0x1\"/><item id=\"10\" v=\"0x7\"/>"), 1, 7, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    start();
    const std::string marker = update_file("etc/version_table1.xml");
    const std::string sentinel = update_file("ui/left_over.xml");
    // The files go in after start() and before check_environment(), since the check is what reads
    // them. The sentinel belongs to no table or list, so it disappears only when the whole update
    // tree is emptied.
    write_file(sentinel, "<left/>");
    // The bare root element differs from any real table, which lets the end of the loop tell an
    // untouched marker from a rewritten one.
    if (row.marker) write_file(marker, "<root/>");
    if (!row.downloaded.empty()) write_file(update_file("etc/version_table.xml"), row.downloaded);

    check_environment();
    EXPECT_EQ(row.expected_id0, local_version(0));
    EXPECT_EQ(row.expected_id10, local_version(10));
    EXPECT_EQ(row.rebuilt, !file_exists(sentinel));
    EXPECT_TRUE(file_exists(update_file("ui/100001.xml"))) << "the move-file list is copied";
    EXPECT_EQ(read_file(testing_support::source_dir() + "/data/sample/ui/100008.xml"),
              read_file(update_file("ui/100008.xml")));
    const std::string written = read_file(marker);
    // The marker receives the packaged table in three cases: it was absent, the tree was rebuilt,
    // or the downloaded table did not load. The last case is recognised by its exact text, so this
    // literal must stay equal to the one in the row.
    if (!row.marker || row.rebuilt || row.downloaded == "<root><item") {
      EXPECT_NE(std::string::npos, written.find("<item id=\"37\" v=\"0x1\" />")) << "the packaged table: " << written;
    } else {
      EXPECT_EQ("<root/>", written) << "a kept table leaves the marker alone";
    }
    // The framework calls these once per test, so the loop calls them itself to give each row a
    // new launch. The SetUp after the last row is matched by the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(SplashEnvironmentTest, ALocalTableWithoutId0NeverRaisesTheUpdateBox) {
  account_server("<root><item id='0' v='9'/></root>");
  start();
  // Marker and downloaded table together make the check keep a table that has no id 0. The
  // server's 9 then has no local version to differ from, and the road must reach the preload
  // without a box.
  write_file(update_file("etc/version_table1.xml"), "<root/>");
  write_file(update_file("etc/version_table.xml"), table("<item id=\"10\" v=\"0x7\"/>"));
  check_environment();
  sdk_result(2);
  ASSERT_TRUE(frames_until([&] { return splash->phase() >= SplashLayer::kLoadSingleton; }));
  EXPECT_EQ(-1, splash->update_box());
  EXPECT_FALSE(splash->application_differs());
}

// How often the bridge called the SDK's login while the capture ran.
int login_calls(testing_support::StderrCapture& err) {
  const std::string text = err.text();
  int n = 0;
  // Counts the bridge's log lines for the call in the captured standard error, stepping one
  // character past each match.
  for (std::size_t at = text.find("login ()V"); at != std::string::npos; at = text.find("login ()V", at + 1)) ++n;
  return n;
}

TEST_F(SplashEnvironmentTest, LoginFailuresAreRetriedFiveTimesAndCancelsWithoutLimit) {
  start();
  check_environment();
  {
    testing_support::StderrCapture err;
    // Seven failures are reported: the first five each lead to a new login call, the last two to
    // none.
    for (int i = 0; i < 7; ++i) sdk_result(5, i == 0 ? "network down" : nullptr);
    frames(5);
    EXPECT_EQ(5, login_calls(err)) << "a failed login is retried 5 times in all";
  }
  EXPECT_EQ(SplashLayer::kLoginRetries, splash->login_retries());
  {
    testing_support::StderrCapture err;
    // The failure count is already used up here, yet each of the seven cancels still leads to a
    // login call, and the count stays where it was.
    for (int i = 0; i < 7; ++i) sdk_result(6);
    frames(5);
    EXPECT_EQ(7, login_calls(err)) << "a cancelled login is retried every time";
  }
  EXPECT_EQ(SplashLayer::kLoginRetries, splash->login_retries());
  EXPECT_FALSE(splash->logged_in());
}

TEST_F(SplashEnvironmentTest, Result100OnThisChannelOpensAndClosesTheExitBox) {
  start();
  check_environment();
  sdk_result(100);
  frames(3);
  const int box = splash->message_box();
  ASSERT_NE(0, box);
  EXPECT_NE(std::string::npos, engine::Director::instance()->dumpScene().find("CMessagebox"));
  // The same result works as a switch: the first opens the box, the second closes it and the id
  // returns to 0.
  sdk_result(100);
  frames(3);
  EXPECT_EQ(0, splash->message_box());
  EXPECT_EQ(0, splash->login_retries()) << "only the channel of the exit page counts result 100 as a failure";
}

TEST_F(SplashEnvironmentTest, TheExitPageEndsTheDirectorAndExitsWithStatus0) {
  start();
  sdk_result(12);
  frames(2);
  // The fixture's exit handler collects the status instead of ending the process. The whole vector
  // is compared, so a second exit would fail too.
  EXPECT_EQ(std::vector<int>{0}, exits);
}

}  // namespace
