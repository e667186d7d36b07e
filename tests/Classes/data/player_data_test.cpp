// The mail list's attention rule: a mail with an attachment is settled once
// its attachment is taken or it is deleted, one without once it is seen; the
// first unsettled mail calls for attention.
#include "Classes/data/player_data.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Mail {
  unsigned state;
  unsigned word4, word5;  // above 0: an attachment of money
  short items;            // above 0: attached items
};

TEST(PlayerMail, AttentionAtTheFirstMailNotSettled) {
  struct Row {
    const char* name;
    std::vector<Mail> mails;
    int attention;
  };
  const Row rows[] = {
      {"no mail", {}, 0},
      {"money attached, not taken", {{0, 100, 0, 0}}, 1},
      {"second money word attached, seen only", {{4, 0, 5, 0}}, 1},
      {"money attached, taken", {{2, 100, 0, 0}}, 0},
      {"items attached, deleted", {{1, 0, 0, 2}}, 0},
      {"nothing attached, not seen", {{0, 0, 0, 0}}, 1},
      {"nothing attached, seen", {{4, 0, 0, 0}}, 0},
      {"nothing attached, taken and deleted but not seen", {{3, 0, 0, 0}}, 1},
      {"settled, then one not settled", {{4, 0, 0, 0}, {2, 1, 0, 0}, {0, 0, 0, 0}}, 1},
      {"all settled", {{4, 0, 0, 0}, {2, 1, 0, 0}, {3, 0, 0, 1}}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    player_mail_t list;
    list.reset();
    list.attention = 7;
    for (const Mail& m : row.mails) {
      mail_item_info& info = list.mails[list.count++];
      info.state = m.state;
      info.word4 = m.word4;
      info.word5 = m.word5;
      info.count = m.items;
    }
    list.calc_state();
    EXPECT_EQ(row.attention, list.attention);
  }
}

}  // namespace
