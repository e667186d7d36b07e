// The damage-number animation on a label through the director's fixed step:
// the three stock styles' lengths, the values at the key boundaries, the
// carry of moves made by others, and a key of no length.
#include "Classes/ui/actions/CCHurtNumberAction.h"

#include <gtest/gtest.h>

#include "platform/engine/label_bmfont.h"
#include "platform/engine/scene.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// Checks the damage-number action on a label in a running scene, and the key track on its own with
// a bare node. The action's style fixes its tracks and its length, while the requested duration is
// just remembered. A track goes through its keys in order, each starting where the one before
// ended. The first frame is stepped in SetUp, so frame counts in the tests begin when the action
// is added.
class HurtNumberTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Scene* scene = engine::Scene::create();
    label = engine::LabelBMFont::create("120", "fnt/hurt_num.fnt");
    scene->addChild(label);
    engine::Director::instance()->runWithScene(scene);
    frames(1);
  }
  engine::LabelBMFont* label = nullptr;
};

TEST_F(HurtNumberTest, StylesLastTheirLongestTrackWhateverIsAsked) {
  struct Case {
    float asked;
    int style;
    float length;
  };
  // Styles 7 and -1 are not among the stock ones and get the 1.0 s of style 0.
  for (const Case& c : {Case{0.5f, 0, 1.0f}, Case{3.0f, 1, 1.1f}, Case{1.0f, 2, 1.4f}, Case{9.0f, 7, 1.0f},
                        Case{0.2f, -1, 1.0f}}) {
    CCHurtNumberAction* action = CCHurtNumberAction::create(c.asked, c.style);
    EXPECT_FLOAT_EQ(action->getDuration(), c.length) << "style " << c.style;
    EXPECT_FLOAT_EQ(action->getRequestedDuration(), c.asked);
  }
}

TEST_F(HurtNumberTest, StyleZeroFrameByFrame) {
  label->setPosition(100, 50);
  label->runAction(CCHurtNumberAction::create(2.0f, 0));
  struct Expect {
    int frame;
    float scale;
    int opacity;
  };
  // Scale to 2.0, 0.1 and 1.2 in 0.1 s each, hold 0.4 s, fade out in 0.3 s.
  const Expect table[] = {{3, 2.0f, 255}, {5, 0.733f, 255}, {6, 0.1f, 255}, {9, 1.2f, 255},
                          {21, 1.2f, 255}, {25, 1.2f, 141}, {30, 1.2f, 0}};
  int at = 0;
  for (const Expect& e : table) {
    // Table frames count from the start, so only the difference to the last row is stepped.
    frames(e.frame - at);
    at = e.frame;
    EXPECT_NEAR(label->getScaleX(), e.scale, 2e-3) << "frame " << e.frame;
    EXPECT_NEAR(label->getScaleY(), e.scale, 2e-3) << "frame " << e.frame;
    EXPECT_NEAR(label->getOpacity(), e.opacity, 1) << "frame " << e.frame;
  }
  EXPECT_EQ(label->getPosition(), engine::Point(100, 50));  // moves by (0, 0)
  EXPECT_EQ(label->numberOfRunningActions(), 0u);
}

TEST_F(HurtNumberTest, AMoveMadeElsewhereCarriesOver) {
  label->setPosition(100, 50);
  label->runAction(CCHurtNumberAction::create(1.0f, 0));
  frames(7);  // in the move key, which started after 0.16 s
  label->setPosition(110, 55);
  frames(1);
  // The key moves by (0, 0) relative to where the label is now; going back to a stored start would
  // undo the outside move and give (100, 50).
  EXPECT_EQ(label->getPosition(), engine::Point(110, 55));
  frames(10);
  EXPECT_EQ(label->getPosition(), engine::Point(110, 55));
}

TEST(ActionSequence, AKeyOfNoLengthEndsAtOnce) {
  engine::Node* node = engine::Node::create();
  action_sequence track;
  track.add(action_sequence::kScaleTo, 0, 3, 4);
  track.add(action_sequence::kHide, 0);
  track.add(action_sequence::kWait, 0.5f);
  track.init();
  EXPECT_FLOAT_EQ(track.length(), 0.5f);
  track.enter(node);
  // A step of no time finishes one key of no length and moves on by one, so the hide key needs a
  // second step.
  track.step(node, 0);
  EXPECT_FLOAT_EQ(node->getScaleX(), 3);
  EXPECT_FLOAT_EQ(node->getScaleY(), 4);
  EXPECT_EQ(track.current, 1);
  track.step(node, 0);
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(track.current, 2);
  // Ten more would make 13 keys; those beyond kMostKeys are dropped and the count stays at the
  // limit.
  for (int i = 0; i < 10; ++i) track.add(action_sequence::kWait, 1);
  EXPECT_EQ(track.count, action_sequence::kMostKeys);
}

}  // namespace
