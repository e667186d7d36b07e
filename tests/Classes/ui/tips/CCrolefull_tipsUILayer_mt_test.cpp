// The full player tip as a player meets it over the running client: a
// player's data shown with the main general's values and figure, which plays
// its idle movement; its buttons pressed by real touches.
#include "Classes/ui/tips/CCrolefull_tipsUILayer.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/data/player_data.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/playerDisplay.h"
#include "Classes/ui/armature/Animation.h"
#include "Classes/ui/armature/Armature.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"
#include "tests/Classes/ui/tips/client_fixture.h"

namespace {

class RoleFullTipTest : public ui_test::ClientUiTest {
 protected:
  void SetUp() override {
    ClientUiTest::SetUp();
    log_in_with({});
    screen = new ui_test::RecordingScreen(0);
    screen->init();
    engine::Director::instance()->getRunningScene()->addChild(screen);
    screen->release();
    // General 100 (the warrior's figure 10100) at position 0, with its game role.
    std::snprintf(data.kernel.name, sizeof data.kernel.name, "%s", "Odrin");
    general_info main{};
    main.dict = 100;
    main.level = 27;
    general_info other{};
    other.word1 = 1;
    other.dict = 101;
    other.level = 3;
    data.generals = {other, main};
    game_role_info role{};
    role.half1 = 100;
    unsigned* words[] = {&role.word1, &role.word2, &role.word3, &role.word4, &role.word5, &role.word6,
                         &role.word7, &role.word8, &role.word9, &role.word10, &role.word11, &role.word12};
    for (unsigned i = 0; i < 12; ++i) *words[i] = 100 + i;
    data.game_roles = {role};
  }
  player_cache_data data;
  ui_test::RecordingScreen* screen = nullptr;
};

TEST_F(RoleFullTipTest, ShowsThePlayerAndTheMainGeneralWithItsFigurePlayingIdle) {
  CCrolefull_tipsUILayer* tip = CCrolefull_tipsUILayer::create();
  ASSERT_NE(nullptr, tip);
  tip->setNotifyHandle(screen->GetHandle());
  tip->show_with_data(&data, 0);
  frames(3);
  engine::Node* values = tip->getChildByTag(CCrolefull_tipsUILayer::kTagValues);
  EXPECT_EQ("Odrin", label_text(values, 2));
  EXPECT_EQ("27", label_text(values, 4));
  EXPECT_EQ("Iron Warden", label_text(values, 3));
  const int tags[] = {5, 11, 12, 7, 8, 9, 10, 15, 17, 16, 13, 14};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(std::to_string(100 + i), label_text(values, tags[i])) << tags[i];

  auto* figure = dynamic_cast<playerDisplay*>(tip->figure());
  ASSERT_NE(nullptr, figure);
  engine::Node* stand = tip->getChildByTag(CCrolefull_tipsUILayer::kTagStand);
  EXPECT_EQ(stand, figure->getParent());
  EXPECT_EQ(engine::Point(stand->getContentSize().width / 2, 0), figure->getPosition());
  ASSERT_NE(nullptr, figure->getArmature());
  EXPECT_EQ("idle", figure->getArmature()->getAnimation()->getCurrentMovementName());
  EXPECT_NE(std::string::npos, engine::Director::instance()->dumpScene().find("CCrolefull_tipsUILayer"));

  // The detail button asks the notify window to open the role, and closes the tip.
  EXPECT_TRUE(tip->getChildByTag(CCrolefull_tipsUILayer::kTagDetail)->isVisible());
  press(tip->getChildByTag(CCrolefull_tipsUILayer::kTagDetail));
  EXPECT_EQ(nullptr, tip->getParent());
  EXPECT_EQ((std::vector<ui_test::Heard>{{WM_COMMAND_MSG, CCrolefull_tipsUILayer::kCmdOpenRole, 0}}),
            screen->heard_of(WM_COMMAND_MSG));
}

// Mode 1 hides the detail button; the tip keeps its one figure.
TEST_F(RoleFullTipTest, ModeOneHidesTheDetailButtonAndTheFigureIsAddedOnce) {
  CCrolefull_tipsUILayer* tip = CCrolefull_tipsUILayer::create();
  tip->show_with_data(&data, 1);
  frame();
  EXPECT_FALSE(tip->getChildByTag(CCrolefull_tipsUILayer::kTagDetail)->isVisible());
  ArmatureDisplay* figure = tip->figure();
  tip->set_general_dict(0);
  EXPECT_EQ(figure, tip->figure());
  EXPECT_EQ(1u, tip->getChildByTag(CCrolefull_tipsUILayer::kTagStand)->getChildren().size());
}

}  // namespace
