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

namespace {

TEST(PlayerCacheData, LookupsTakeTheLastGeneralOfAnIdAndDefaultTheOwnRole) {
  player_cache_data player;
  EXPECT_EQ(14000u, player.get_mastar_general_dict()) << "no general 0 yet";
  player.generals = {{0, 14001, 0, 1, 0, 0}, {3, 14003, 0, 1, 0, 0}, {0, 14002, 0, 1, 0, 0}};
  ASSERT_NE(nullptr, player.get_general(0));
  EXPECT_EQ(14002u, player.get_general(0)->dict) << "the last general with the id";
  EXPECT_EQ(14002u, player.get_mastar_general_dict());
  EXPECT_EQ(nullptr, player.get_general(9));
  game_role_info role = {};
  role.half1 = 2;
  role.word1 = 77;
  player.game_roles = {role};
  ASSERT_NE(nullptr, player.get_comat(2));
  EXPECT_EQ(77u, player.get_comat(2)->word1);
  EXPECT_EQ(nullptr, player.get_comat(1));
  player.items[5] = item_info{};
  EXPECT_NE(nullptr, player.get_item(5));
  EXPECT_EQ(nullptr, player.get_item(6));
  EXPECT_EQ(nullptr, player.get_soul(5));
}

}  // namespace
