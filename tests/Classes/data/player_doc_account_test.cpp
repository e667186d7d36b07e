// The account file "account.dat": what the document reads from it at
// construction (only the first 512 bytes, each line cut to its field, a
// missing line ending the parse), the exact bytes it writes, and the
// developer flags word with its access code.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "engine_ext/client_settings.h"
#include "platform/engine/file_utils.h"
#include "tests/support/test_paths.h"

namespace {

// Points the engine's writable path at a temporary directory, so every document built in a test
// reads and writes its account file there. The path and the client settings live in shared
// instances and are put back afterwards, or they would carry over into later tests.
class AccountFileTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::FileUtils::instance()->setWritablePath(writable_.path()); }
  void TearDown() override {
    engine::FileUtils::instance()->reset();
    client_settings::instance().clear();
  }
  // Binary mode keeps the newlines as given. The temporary stream closes at the end of the
  // statement, so the file is complete before a document reads it.
  void write_file(const std::string& bytes) {
    std::ofstream(writable_.file("account.dat"), std::ios::binary) << bytes;
  }
  // A missing file and an empty one both give an empty string.
  std::string read_file() {
    std::ifstream in(writable_.file("account.dat"), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  testing_support::TempDir writable_;
};

// The lines are, in order, server id, user id, channel id, extra text, settings word and developer
// flags. A channel line that is present but blank becomes tarvo, while an absent one leaves the
// channel empty. User ids are cut to 63 bytes, channel and extra text to 35.
TEST_F(AccountFileTest, ReadsTheLinesItFindsEachCutToItsField) {
  struct Row {
    const char* name;
    bool file;
    std::string bytes;
    int server_id;
    std::string user_id, channel_id, extra_text;
    unsigned settings_word;
    int developer_flags;
    std::string account_name;
  };
  const std::string u70(70, 'u'), c40(40, 'c'), e40(40, 'e');
  // Lines 1 to 4 fill exactly 512 bytes, so line 5 starts past them.
  const std::string filler(512 - 3 - 2 - 2 - 1, 'x');
  const Row rows[] = {
      {"no file", false, "", 0, "", "", "", 0, 0, ""},
      {"all six lines", true, "12\nu1042\nyyb\nnote\n5\n1800273921\n", 12, "u1042", "yyb", "note", 5, 1800273921,
       "u1042_yyb"},
      {"only line 1", true, "12\n", 12, "", "", "", 0, 0, ""},
      {"a missing line ends the parse", true, "3\nu7\nqq\n", 3, "u7", "qq", "", 0, 0, "u7_qq"},
      {"an empty channel becomes tarvo", true, "4\nu9\n\n\n1\n0\n", 4, "u9", "tarvo", "", 1, 0, "u9_tarvo"},
      {"last line without its newline", true, "8\nu5\nab\nx\n2\n7", 8, "u5", "ab", "x", 2, 7, "u5_ab"},
      {"lines longer than their fields", true, "1\n" + u70 + "\n" + c40 + "\n" + e40 + "\n9\n0\n", 1,
       std::string(63, 'u'), std::string(35, 'c'), std::string(35, 'e'), 9, 0, std::string(63, 'u')},
      {"bytes past 512 ignored", true, "77\nu\nc\n" + filler + "\n6\n3\n", 77, "u", "c", std::string(35, 'x'), 0, 0,
       "u_c"},
      {"empty file", true, "", 0, "", "", "", 0, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this the rows that expect no file would read the one of an earlier row.
    std::remove(writable_.file("account.dat").c_str());
    if (row.file) write_file(row.bytes);
    // Construction does the reading, so the file has to be in place before this line.
    player_doc doc;
    EXPECT_EQ(row.server_id, doc.login.server_id);
    EXPECT_EQ(row.server_id, doc.login.pay_server) << "the copy of the server id";
    EXPECT_EQ(row.user_id, doc.login.user_id);
    EXPECT_EQ(row.channel_id, doc.login.channel_id);
    EXPECT_EQ(row.extra_text, doc.login.extra_text);
    EXPECT_EQ(row.settings_word, doc.data.settings_word);
    EXPECT_EQ(row.developer_flags, doc.developer_flags);
    EXPECT_EQ(row.account_name, doc.login.account_name);
  }
}

TEST_F(AccountFileTest, WritesTheSixLinesExactly) {
  // The old text is there to show that saving truncates the file instead of overwriting its
  // beginning.
  write_file("old contents that are longer than the new ones, all of them replaced\n");
  player_doc doc;
  doc.login.server_id = 12;
  copy_field(doc.login.user_id, "u1042");
  copy_field(doc.login.channel_id, "tarvo");
  // An empty text still takes its line; dropping it would move the settings word and the flags up
  // by one.
  copy_field(doc.login.extra_text, "");
  doc.data.settings_word = 5;
  // The flags are set in hexadecimal here but written in decimal.
  doc.developer_flags = 0x6b4e0011;
  ASSERT_TRUE(doc.save_account_data());
  EXPECT_EQ("12\nu1042\ntarvo\n\n5\n1800273937\n", read_file());

  // A second document checks that the reader accepts what the writer produced, including the blank
  // fourth line.
  player_doc again;
  EXPECT_EQ(12, again.login.server_id);
  EXPECT_STREQ("u1042_tarvo", again.login.account_name);
  EXPECT_EQ(0x6b4e0011, again.developer_flags);
}

// The channel SDK's texts go into the file line by line: one with a line
// break would move the developer flags line, so it is refused and the file
// keeps its six lines.
TEST_F(AccountFileTest, AChannelAccountWithALineBreakIsRefusedAndTheFileKeepsItsLines) {
  struct Row {
    const char* name;
    std::string user_id, channel_id;
  };
  const Row rows[] = {
      {"newline in the user id", "u9\n\n\n0\n1800273937", "tarvo"},
      {"carriage return in the user id", "u9\r1800273937", "tarvo"},
      {"newline in the channel id", "u9", "yyb\n\n0\n1800273937"},
      {"carriage return in the channel id", "u9", "yyb\r"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::remove(writable_.file("account.dat").c_str());
    player_doc doc;
    doc.login.server_id = 12;
    // A good account goes in first, so that a refusal can be seen to change neither id, even when
    // only one of the two is bad.
    ASSERT_TRUE(doc.set_channel_account("u1042", "tarvo"));
    EXPECT_FALSE(doc.set_channel_account(row.user_id.c_str(), row.channel_id.c_str()));
    EXPECT_STREQ("u1042", doc.login.user_id) << "the previous account kept";
    EXPECT_STREQ("tarvo", doc.login.channel_id);
    EXPECT_STREQ("u1042_tarvo", doc.login.account_name);
    ASSERT_TRUE(doc.save_account_data());
    EXPECT_EQ("12\nu1042\ntarvo\n\n0\n0\n", read_file());
    player_doc again;
    EXPECT_EQ(0, again.developer_flags);
    EXPECT_STREQ("u1042_tarvo", again.login.account_name);
  }
}

TEST_F(AccountFileTest, AnUnwritableFileIsReportedNotHidden) {
  // The directory does not exist, so the file cannot be created. Construction must still succeed,
  // as it does for a missing file.
  engine::FileUtils::instance()->setWritablePath(writable_.file("no/such/dir"));
  player_doc doc;
  EXPECT_FALSE(doc.save_account_data());
}

// The upper 16 bits of the flags must equal the setting: 0x12340004 matches 0x1234. The low half
// carries the switches and never opens the lock, and without a setting no flags do.
TEST_F(AccountFileTest, TheDebugLockOpensOnlyWithTheAccessCodeOfTheSettings) {
  struct Row {
    const char* name;
    const char* setting;  // null: absent
    int flags;
    bool open;
  };
  const Row rows[] = {
      {"the code in the high half", "0x6b4e", 0x6b4e0001, true},
      {"another high half", "0x6b4e", 0x6b4f0001, false},
      {"the code in the low half", "0x6b4e", 0x00006b4e, false},
      {"no flags", "0x6b4e", 0, false},
      {"no setting", nullptr, 0x6b4e0001, false},
      {"a code of our own", "0x1234", 0x12340004, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    client_settings::instance().clear();
    if (row.setting) client_settings::instance().set("developer_access_code", row.setting);
    player_doc doc;
    // Set after construction, which has already taken the flags from the account file.
    doc.developer_flags = row.flags;
    EXPECT_EQ(row.open, doc.is_debug_authorization());
  }
}

// Bit 0 decides the first switch, which goes to 0 without it unless keep is true. Bits 1 and 2
// together clear the second switch and the open levels, but only while the first switch is on. Bit
// 4 works without the switch and sets 0x20000 in the player flags.
TEST_F(AccountFileTest, DeveloperFlagsOpenTheDebugSwitchesOnlyBehindTheLock) {
  struct Row {
    const char* name;
    int flags;
    bool keep;
    int debug0_before;
    int debug0, debug1, level;
    unsigned player_flags;
  };
  const int lock = 0x6b4e0000;
  const Row rows[] = {
      {"no flags: the switch goes off", 0, false, 52917, 0, 52917, 10, 0},
      {"no flags, kept: the configuration's value stays", 0, true, 52917, 52917, 52917, 10, 0},
      {"bit 0 turns the switch on", lock | 0x1, false, 0, 1, 52917, 10, 0},
      {"bits 1 and 2 with the switch on", lock | 0x7, false, 0, 1, 0, 0, 0},
      {"bits 1 and 2 need the switch", lock | 0x6, false, 0, 0, 52917, 10, 0},
      {"bit 4 marks the player", lock | 0x10, false, 0, 0, 52917, 10, 0x20000},
      {"the lock closed: nothing", 0x6b4f0017, false, 0, 0, 52917, 10, 0},
  };
  client_settings::instance().set("developer_access_code", "0x6b4e");
  // This is the shared instance that check_me_state changes, so each row sets both switches and
  // the levels again before its document is built.
  global_config_t* config = singleton_t<global_config_t>::instance();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    config->custom.debug0 = row.debug0_before;
    config->custom.debug1 = 52917;
    config->open_levels.assign({open_level{10010, 10, 0, 0}, open_level{10020, 10, 0, 0}});
    player_doc doc;
    doc.developer_flags = row.flags;
    doc.check_me_state(row.keep);
    EXPECT_EQ(row.debug0, config->custom.debug0);
    EXPECT_EQ(row.debug1, config->custom.debug1);
    for (const open_level& entry : config->open_levels) EXPECT_EQ(row.level, entry.lv);
    EXPECT_EQ(row.player_flags, doc.player_flags);
  }

  // As the account file gives them at construction.
  config->custom.debug0 = 0;
  // The low half 0x11 holds bits 0 and 4, so construction alone must turn the switch on and mark
  // the player, with no call to check_me_state here.
  write_file("1\nu\nc\n\n0\n" + std::to_string(lock | 0x11) + "\n");
  player_doc doc;
  EXPECT_EQ(1, config->custom.debug0);
  EXPECT_EQ(0x20000u, doc.player_flags);
  // Drops the changed switches and levels, so that later users of the instance do not inherit
  // them.
  singleton_t<global_config_t>::destroy();
}

}  // namespace
