// A progress bar going round, frame by frame on the director's fixed step:
// forward through 100, backward the other way round, several laps.
#include "Classes/ui/actions/CCRoundProgressTo.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/progress_timer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

class RoundProgressTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Scene* scene = engine::Scene::create();
    bar = engine::ProgressTimer::create(engine::Sprite::create());
    scene->addChild(bar);
    engine::Director::instance()->runWithScene(scene);
    frames(1);
  }
  // The percentage after each of 30 frames from `from` (the actions below
  // last 0.9 s, 27 frames, so that no frame lands exactly on 100).
  std::vector<float> run(float from, engine::Action* action) {
    bar->setPercentage(from);
    bar->runAction(action);
    std::vector<float> out;
    for (int i = 0; i < 30; ++i) {
      frames(1);
      out.push_back(bar->getPercentage());
    }
    return out;
  }
  // How often the value went the other way between two frames.
  static int turns(const std::vector<float>& v, bool forward) {
    int n = 0;
    for (std::size_t i = 1; i < v.size(); ++i) n += forward ? v[i] < v[i - 1] : v[i] > v[i - 1];
    return n;
  }
  engine::ProgressTimer* bar = nullptr;
};

TEST_F(RoundProgressTest, ForwardPastTheEndGoesRoundShowingAFullBarOnce) {
  const std::vector<float> v = run(80, CCRoundProgressTo::create(0.9f, 30, true, 0));
  EXPECT_NEAR(v[9], 98.52f, 0.01);  // 80 + 50 x 10/27
  EXPECT_FLOAT_EQ(v[10], 100);      // would be 100.37: the wrap frame shows a full bar
  EXPECT_NEAR(v[11], 2.22f, 0.01);
  EXPECT_FLOAT_EQ(v[29], 30);
  EXPECT_EQ(turns(v, true), 1);
}

TEST_F(RoundProgressTest, BackwardFallsAndGoesRoundWhenTheEndIsAbove) {
  const std::vector<float> down = run(80, CCRoundProgressTo::create(0.9f, 30, false, 0));
  EXPECT_EQ(turns(down, false), 0) << "80 to 30 backwards only falls";
  EXPECT_NEAR(down[13], 54.07f, 0.01);
  EXPECT_FLOAT_EQ(down[29], 30);

  const std::vector<float> round = run(30, CCRoundProgressTo::create(0.9f, 80, false, 0));
  EXPECT_NEAR(round[0], 28.15f, 0.01);  // 130 - 50/27, one round above
  EXPECT_NEAR(round[15], 0.37f, 0.01);
  EXPECT_FLOAT_EQ(round[16], 100);
  EXPECT_NEAR(round[17], 96.67f, 0.01);
  EXPECT_FLOAT_EQ(round[29], 80);
  EXPECT_EQ(turns(round, false), 1);
}

TEST_F(RoundProgressTest, LapsAndReverse) {
  EXPECT_EQ(turns(run(30, CCRoundProgressTo::create(0.9f, 80, true, 2)), true), 2);
  const std::vector<float> back = run(80, CCRoundProgressTo::create(0.9f, 30, true, 1)->reverse());
  EXPECT_EQ(turns(back, false), 1);
  EXPECT_FLOAT_EQ(back[29], 30);
}

}  // namespace
