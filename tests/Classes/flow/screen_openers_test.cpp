// The HUD's command table as a screen family fills it: a row opens its screen
// over the HUD as a modal dialog, centred when asked, then runs its after-step.
#include "Classes/flow/screen_openers.h"

#include <gtest/gtest.h>

#include "Classes/ui/templates/CCUILayer.h"
#include "platform/engine/layer.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

class SmallScreen : public CCUILayer {
 public:
  SmallScreen() : CCUILayer(0) {}
  bool init() override {
    if (!CCUILayer::init()) return false;
    setContentSize(engine::Size(200, 100));
    return true;
  }
  const char* typeName() const override { return "SmallScreen"; }
};

int last_tag = -1;
int after_runs = 0;

CCUILayer* make_small(int tag) {
  last_tag = tag;
  return engine::create_node<SmallScreen>();
}
CCUILayer* make_nothing(int) { return nullptr; }
void count_after(CCUILayer*, engine::Node*, int) { ++after_runs; }

class ScreenOpenersTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = engine::Scene::create();
    engine::Director::instance()->runWithScene(scene);
    hud = engine::Layer::create();
    scene->addChild(hud);
    frames(1);
  }
  engine::Scene* scene = nullptr;
  engine::Layer* hud = nullptr;
};

TEST_F(ScreenOpenersTest, ARowOpensItsScreenOverTheHud) {
  screen_opener row;
  row.command = 90001;
  row.create = make_small;
  row.centred = true;
  row.after = count_after;
  register_screen_opener(row);
  ASSERT_NE(find_screen_opener(90001), nullptr);
  EXPECT_EQ(find_screen_opener(90002), nullptr);

  after_runs = 0;
  ASSERT_TRUE(open_screen_by_command(90001, 7, hud));
  EXPECT_EQ(last_tag, 7);
  EXPECT_EQ(after_runs, 1);
  auto* screen = dynamic_cast<SmallScreen*>(hud->getChildByTag(engine::Layer::kDialogTag));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getZOrder(), 10);
  EXPECT_EQ(screen->getPosition(), engine::Point(380, 270));  // centred in 960 x 640

  // A later row of the same command replaces the first; a screen that cannot
  // be built, or a command without a row, opens nothing.
  row.create = make_nothing;
  register_screen_opener(row);
  EXPECT_FALSE(open_screen_by_command(90001, 0, hud));
  EXPECT_FALSE(open_screen_by_command(90002, 0, hud));
  EXPECT_EQ(after_runs, 1);
}

}  // namespace
