// Counting a label through the director's fixed 1/30 s step.
#include "Classes/ui/actions/CCNumberAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/label_bmfont.h"
#include "platform/engine/scene.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// Counts a label's text up or down through the director and reads it after each frame. texts()
// steps and collects, so index i holds the text after frame i + 1. The frame stepped in SetUp
// starts the scene before an action is added.
class NumberAnimationTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Scene* scene = engine::Scene::create();
    label = engine::LabelBMFont::create("100", "fnt/default.fnt");
    scene->addChild(label);
    engine::Director::instance()->runWithScene(scene);
    frames(1);
  }
  // The label's text after each of n frames.
  std::vector<std::string> texts(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      frames(1);
      out.push_back(label->getString());
    }
    return out;
  }
  engine::LabelBMFont* label = nullptr;
};

TEST_F(NumberAnimationTest, CountsUpAndNeverPassesTheEnd) {
  label->runAction(CCNumberAnimation::create(0.8f, 100, 180));
  const std::vector<std::string> seen = texts(30);  // 24 frames, then six more
  // One frame adds 80 / 24 = 3.33, and the whole-number form cuts 103.33 to 103.
  EXPECT_EQ(seen[0], "103");
  EXPECT_EQ(seen[11], "140");  // halfway
  EXPECT_EQ(seen[23], "180");
  // Starts at the count's first value, so the loop also catches a drop below it; the six extra
  // frames must hold 180.
  int last = 100;
  for (const std::string& text : seen) {
    const int v = std::stoi(text);
    EXPECT_GE(v, last);
    EXPECT_LE(v, 180);
    last = v;
  }
  EXPECT_EQ(label->numberOfRunningActions(), 0u);
}

TEST_F(NumberAnimationTest, DecimalsAreCutNotRounded) {
  label->runAction(CCNumberAnimation::create(1.0f, 0.0, 1.0, 2));
  const std::vector<std::string> seen = texts(30);
  // Frame 10 of 30 is 0.3333, cut to two digits; the end keeps both zeros.
  EXPECT_EQ(seen[9], "0.33");
  EXPECT_EQ(seen[19], "0.66");  // 0.666667 cut after two digits
  EXPECT_EQ(seen[29], "1.00");
}

TEST_F(NumberAnimationTest, ReverseCountsDownAndATargetWithoutTextIsLeftAlone) {
  label->runAction(CCNumberAnimation::create(0.8f, 100, 180)->reverse());
  // The reversed action goes from 180 down and reaches 100 on frame 24.
  EXPECT_EQ(texts(24).back(), "100");
  engine::Node* plain = engine::Node::create();
  label->addChild(plain);
  // The target cannot show text, yet the action must still run out its 0.1 s, 3 frames, and be
  // removed.
  plain->runAction(CCNumberAnimation::create(0.1f, 1, 2));
  frames(5);
  EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

}  // namespace
