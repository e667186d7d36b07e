// The render texture: a pass records the nodes visited between begin and end,
// and the texture's sprite shows it in the scene dump.
#include "platform/engine/render_texture.h"

#include <gtest/gtest.h>

#include "platform/engine/label_ttf.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

class RenderTextureTest : public engine_test::EngineTest {};

TEST_F(RenderTextureTest, APassKeepsWhatVisitedBetweenBeginAndEndOnly) {
  engine::RenderTexture* target = engine::RenderTexture::create(64, 32);
  ASSERT_NE(nullptr, target);
  EXPECT_EQ(engine::Size(64, 32), target->getContentSize());
  ASSERT_NE(nullptr, target->getSprite());
  EXPECT_EQ(64, target->getSprite()->getTexture()->getPixelsWide());
  EXPECT_EQ(32, target->getSprite()->getTexture()->getPixelsHigh());

  engine::LabelTTF* label = engine::LabelTTF::create("hp", "fnt/fzcy.ttf", 20);
  label->visit();  // no target: nothing is recorded
  target->begin();
  label->setPosition(10, 16);
  label->setColor(engine::Color3B(1, 2, 3));
  label->visit();
  label->setString("mp");
  label->setVisible(false);
  label->visit();  // hidden: not drawn
  target->end();
  label->setVisible(true);
  label->visit();  // after the pass
  const std::vector<std::string> pass = {"begin", "LabelTTF pos=(10,16) color=(1,2,3) \"hp\"", "end"};
  EXPECT_EQ(pass, target->getPass());
  EXPECT_EQ(nullptr, engine::RenderTexture::target());
  EXPECT_EQ("hp", target->describe());

  target->begin();
  target->end();
  EXPECT_EQ((std::vector<std::string>{"begin", "end"}), target->getPass());
  EXPECT_EQ("", target->describe());
}

TEST_F(RenderTextureTest, NoTextureWithoutArea) {
  EXPECT_EQ(nullptr, engine::RenderTexture::create(0, 10));
  EXPECT_EQ(nullptr, engine::RenderTexture::create(10, -1));
}

}  // namespace
