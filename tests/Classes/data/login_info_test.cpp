// The login record: its reset values, the account name within its field, and
// the cut copies into fixed fields.
#include "Classes/data/login_info.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LoginInfo, ResetZeroesAllButTheLoginValueAndTheTwoFlags) {
  login_info info;
  // The fill pattern makes a byte that reset misses show up in the comparison at the end.
  std::memset(&info, 0x5a, sizeof info);
  info.reset();
  EXPECT_EQ(0x7FFFFFFF, info.login_value);
  EXPECT_EQ(1, info.guest_flag);
  EXPECT_EQ(1, info.auto_login);
  login_info expected;
  // The expected record starts as zero bytes, padding included, because memcmp compares padding as
  // well as fields.
  std::memset(&expected, 0, sizeof expected);
  expected.login_value = 0x7FFFFFFF;
  expected.guest_flag = 1;
  expected.auto_login = 1;
  EXPECT_EQ(0, std::memcmp(&expected, &info, sizeof info));
}

// The name holds 63 bytes and a NUL. With 57 bytes of user id, the underscore and the five of
// tarvo make exactly 63; with 58 the final o is lost and the result is false. A 63-byte user id
// leaves no room even for the underscore.
TEST(LoginInfo, AccountNameIsUserIdUnderscoreChannelCutToItsField) {
  struct Row {
    const char* name;
    std::string user_id, channel_id;
    std::string account_name;
    bool fits;
  };
  const std::string long_user(63, 'u');  // the longest user id the field holds
  const Row rows[] = {
      {"plain", "10442", "tarvo", "10442_tarvo", true},
      {"empty channel", "10442", "", "10442_", true},
      {"exactly 63 bytes", std::string(57, 'u'), "tarvo", std::string(57, 'u') + "_tarvo", true},
      {"one byte over", std::string(58, 'u'), "tarvo", std::string(58, 'u') + "_tarv", false},
      {"longest user id and channel", long_user, std::string(35, 'c'), long_user, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    login_info info;
    info.reset();
    // Both inputs must fit their own fields, or the row would test a cut made here instead of the
    // one in make_account_name.
    ASSERT_TRUE(copy_field(info.user_id, row.user_id.c_str()));
    ASSERT_TRUE(copy_field(info.channel_id, row.channel_id.c_str()));
    EXPECT_EQ(row.fits, info.make_account_name());
    EXPECT_EQ(row.account_name, std::string(info.account_name));
    EXPECT_EQ('\0', info.account_name[sizeof info.account_name - 1]);
  }
}

// Eight bytes take seven characters and a NUL, so an eighth character is dropped and reported with
// false. The bytes after a short text are zeroed, and null counts as an empty text that fits.
TEST(LoginInfo, CopyFieldCutsToTheFieldAndClearsItsRest) {
  char field[8];
  std::memset(field, 'x', sizeof field);
  EXPECT_TRUE(copy_field(field, "abc"));
  EXPECT_EQ(0, std::memcmp("abc\0\0\0\0\0", field, sizeof field));
  EXPECT_TRUE(copy_field(field, "1234567"));
  EXPECT_STREQ("1234567", field);
  EXPECT_FALSE(copy_field(field, "12345678"));
  EXPECT_STREQ("1234567", field);
  EXPECT_TRUE(copy_field(field, "line\nnext", 4)) << "a length ends the text before its NUL";
  EXPECT_STREQ("line", field);
  EXPECT_TRUE(copy_field(field, nullptr));
  EXPECT_STREQ("", field);
}

}  // namespace
