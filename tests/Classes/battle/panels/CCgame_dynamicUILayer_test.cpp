// The join announcements: each new one takes the top row, the older ones move down.
#include "Classes/battle/panels/CCgame_dynamicUILayer.h"

#include <gtest/gtest.h>

#include "tests/Classes/battle/panels/panel_fixture.h"

namespace {

using battle_panel_test::PanelTest;

TEST_F(PanelTest, TheNewestAnnouncementIsOnTop) {
  CCgame_dynamicUILayer* line = CCgame_dynamicUILayer::create();
  ASSERT_NE(nullptr, line);
  line->retain();
  // What stands in each of the three places, top to bottom.
  const auto places = [line] {
    std::string out;
    for (int place = 0; place < CCgame_dynamicUILayer::kRows; ++place) {
      for (int k = 0; k < CCgame_dynamicUILayer::kRows; ++k) {
        engine::Node* name = line->getChildByTag(k);
        engine::Node* text = line->getChildByTag(CCgame_dynamicUILayer::kTagText + k);
        if (name->getPosition().y != 75 - 30 * place) continue;
        out += text_of(line, k) + " " + text_of(line, CCgame_dynamicUILayer::kTagText + k) + ";";
        EXPECT_EQ(name->getPosition().y, text->getPosition().y);
      }
    }
    return out;
  };
  line->new_message("ann", "joined");
  EXPECT_EQ("ann joined; ; ;", places());
  line->new_message("bo", "joined");
  line->new_message("cy", "came");
  EXPECT_EQ("cy came;bo joined;ann joined;", places());
  line->new_message("dee", "joined");
  EXPECT_EQ("dee joined;cy came;bo joined;", places()) << "the oldest row is reused";
  EXPECT_EQ(4, line->messages());
  line->release();
}

}  // namespace
