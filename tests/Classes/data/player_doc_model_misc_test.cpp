// The players the town shows as they enter the view: 90 % of the density's
// limit, 110 % when forced; the own uid never; leaving takes a player out.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/data/player_doc.h"
#include "platform/engine/file_utils.h"
#include "tests/support/test_paths.h"

namespace {

TEST(PlayersInView, EnteringIsBoundedByTheDensitysLimit) {
  testing_support::TempDir writable;
  engine::FileUtils::instance()->setWritablePath(writable.path());
  auto doc = std::make_unique<player_doc>();
  doc->quick.m_uid = 1;
  struct Row {
    unsigned density;
    int force;
    std::size_t shown;  // after offering 40 players
  };
  const Row rows[] = {
      {0, 0, 23},  // 26 x 0.9
      {0, 1, 28},  // 26 x 1.1
      {1, 0, 16},  // 18 x 0.9
      {1, 1, 19},  // 18 x 1.1
      {2, 1, 0},
      {7, 0, 23},  // another value counts as 0
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "density " << row.density << ", force " << row.force);
    doc->shown_players.clear();
    doc->data.settings.settings[1] = row.density;
    for (unsigned uid = 100; uid < 140; ++uid) doc->on_enter_player(uid, row.force);
    EXPECT_EQ(row.shown, doc->shown_players.size());
  }
  doc->shown_players.clear();
  doc->data.settings.settings[1] = 0;
  doc->on_enter_player(1, 1);
  EXPECT_TRUE(doc->shown_players.empty()) << "the own uid";
  doc->on_enter_player(5, 0);
  doc->players_in_view[5];
  doc->data.own.in_view = 1;
  doc->on_leave_player(5);
  EXPECT_TRUE(doc->shown_players.empty() && doc->players_in_view.empty());
  doc->on_leave_player(1);
  EXPECT_EQ(0, doc->data.own.in_view) << "the own role leaves the view";
  doc.reset();
  engine::FileUtils::instance()->reset();
}

}  // namespace
