// Fading a node's children: labels and sprites fade, plain nodes have no opacity.
#include "Classes/ui/actions/CCFadeOutAllChild.h"

#include <gtest/gtest.h>

#include "platform/engine/label_bmfont.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

using FadeOutAllChildTest = engine_test::EngineTest;

// Runs the fade on a holder node and checks the opacity of its children halfway and at the end.
// The action is given to the parent, and a plain child without opacity sits among the others to
// show that it is passed over.
TEST_F(FadeOutAllChildTest, FadesEveryChildWithAnOpacity) {
  engine::Scene* scene = engine::Scene::create();
  engine::Node* holder = engine::Node::create();
  engine::LabelBMFont* label = engine::LabelBMFont::create("7", "fnt/default.fnt");
  engine::Sprite* sprite = engine::Sprite::create();
  holder->addChild(label);
  holder->addChild(sprite);
  holder->addChild(engine::Node::create());
  scene->addChild(holder);
  engine::Director::instance()->runWithScene(scene);
  frames(1);
  holder->runAction(CCFadeOutAllChild::create(1.0f));
  // 15 of 30 frames is half the second: 255 x 0.5 = 127.5, hence 127 with a tolerance of 1.
  frames(15);
  EXPECT_NEAR(label->getOpacity(), 127, 1);
  EXPECT_NEAR(sprite->getOpacity(), 127, 1);
  frames(15);
  EXPECT_EQ(label->getOpacity(), 0);
  EXPECT_EQ(sprite->getOpacity(), 0);
}

}  // namespace
