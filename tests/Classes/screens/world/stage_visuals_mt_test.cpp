// The stage visuals: where the boss portrait stands for both forms of its
// vertical offset, a stage button's pictures as the tree shows them (the
// portrait mirrored beside the icon, the lock), and the scene sheets of a
// section from the sample's scene resources.
#include "Classes/screens/world/stage_visuals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Classes/data/global_config.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "message_queue/singleton.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"
#include "tests/Classes/screens/screen_fixture.h"

namespace {

TEST(BossPortraitPlace, BothFormsOfTheVerticalOffset) {
  struct Row {
    const char* name;
    engine::Size portrait;
    scene_point head;
    engine::Point at;
  };
  // Measured against a 64 x 64 base beside an icon at (100, 80).
  const Row rows[] = {
      // w = -8, h = -4: B = 12/2 + (-4) = 2
      {"a portrait smaller than the base", {48, 56}, {-4.5f, 12}, {112.5f, 78}},
      // w = 8, h = 13: B = 12/2 - 13/2 = -0.5
      {"a portrait taller than the base", {80, 90}, {-4.5f, 12}, {96.5f, 80.5f}},
      // h = 0 takes the second form: B = 10/2 + 0
      {"as tall as the base", {64, 64}, {2, 10}, {98, 75}},
      // no offset: w = 0, h = 3: B = -3/2
      {"a boss without a small-head offset", {64, 70}, {0, 0}, {100, 81.5f}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const engine::Point at = stage_visuals::boss_portrait_place({100, 80}, row.portrait, {64, 64}, row.head);
    EXPECT_FLOAT_EQ(row.at.x, at.x);
    EXPECT_FLOAT_EQ(row.at.y, at.y);
  }
}

class StageVisualsTest : public screen_test::ScreenRig {
 protected:
  void SetUp() override {
    ScreenRig::SetUp();
    start({});
    ASSERT_TRUE(singleton_t<global_config_t>::instance()->load_scene_resource("scene_resource.xml"));
  }
  // A frame of `rect` on a sample texture, with its untrimmed size.
  static void add_frame(const char* name, engine::Size trimmed, engine::Size untrimmed) {
    // All the sample frames share one texture: the tests tell them apart by name and size, not by
    // pixels.
    engine::Texture2D* texture = engine::TextureCache::instance()->addImage("ui/tmpl_a.png");
    ASSERT_NE(nullptr, texture);
    engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, trimmed.width, trimmed.height),
                                                             false, engine::Point(), untrimmed);
    engine::SpriteFrameCache::instance()->addSpriteFrame(frame, name);
  }
};

TEST_F(StageVisualsTest, AnOpenStageShowsItsIconFrameAndTheMirroredBossALockedOneTheLock) {
  // The look finds its pictures by frame name, so these names must match the stage built below: bg
  // 2 gives ui02_m2.png and bigboss 14001 gives ui02_rb14001_r.png.
  add_frame("ui02_m2.png", {60, 60}, {60, 60});
  add_frame("ui02_lock.png", {60, 60}, {60, 60});
  add_frame("ui07_button1.png", {64, 64}, {64, 64});
  // The two sizes differ here, which shows that the untrimmed one counts: 48 x 56 gives (112.5,
  // 78), whereas 40 x 44 would give w = -12, h = -10 and the place (116.5, 84).
  add_frame("ui02_rb14001_r.png", {40, 44}, {48, 56});
  add_frame("ui02_frame_1.png", {64, 64}, {64, 64});
  std::strcpy(CCUITemplate::shareTemplate()->common_sprite[stage_visuals::kFrameSprite + 1], "ui02_frame_1.png");
  engine::Node* button = engine::Node::create();
  engine::Sprite* icon = engine::Sprite::create();
  engine::Sprite* portrait = engine::Sprite::create();
  engine::Sprite* frame = engine::Sprite::create();
  // The portrait is placed relative to the icon, so the icon needs its position before the look is
  // applied.
  icon->setPosition(100, 80);
  button->addChild(icon, 0, 0);
  button->addChild(portrait, 0, 1);
  button->addChild(frame, 0, 2);
  map_item stage{};
  stage.bg = 2;
  stage.bigboss = 14001;  // the sample's small-head offset (-4.5, 12)
  stage_visuals::stage_button_look({icon, portrait, frame}, stage, 1, true);
  // The portrait's place also fixes the base: a width of 64 gives x = 112.5, while the icon's own
  // 60 would give 110.5. The frame sprite is still at (0,0), so the look does not move it.
  EXPECT_EQ(
      "Node tag=-1 z=0 pos=(0,0) size=(0,0)\n"
      "  Sprite tag=0 z=0 pos=(100,80) size=(60,60) \"ui02_m2.png\"\n"
      "  Sprite tag=1 z=0 pos=(112.5,78) size=(48,56) mirrored \"ui02_rb14001_r.png\"\n"
      "  Sprite tag=2 z=0 pos=(0,0) size=(64,64) \"ui02_frame_1.png\"\n",
      dump(button));

  stage_visuals::stage_button_look({icon, portrait, frame}, stage, 1, false);
  EXPECT_EQ("ui02_lock.png", icon->getFrameName());
  EXPECT_FALSE(portrait->isVisible()) << "a locked stage shows no boss";
  stage.bigboss = 0;
  // The locked look has just hidden the portrait; unless it is shown again, the last check would
  // pass even if the look did nothing.
  portrait->setVisible(true);
  stage_visuals::stage_button_look({icon, portrait, frame}, stage, 1, true);
  EXPECT_FALSE(portrait->isVisible()) << "nor does a stage without one";
}

TEST_F(StageVisualsTest, ASectionLoadsTheSheetsOfItsSceneItem) {
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::instance();
  // The frame must be absent beforehand, or finding it later would not prove that the load brought
  // it in.
  EXPECT_EQ(nullptr, frames->spriteFrameByName("river_reed.png"));
  EXPECT_EQ(2, stage_visuals::load_scene_sheets(1)) << "item 1 is scene 2's";
  for (const char* name : {"river_reed.png", "river_shadow.png"}) {
    const engine::SpriteFrame* frame = frames->spriteFrameByName(name);
    ASSERT_NE(nullptr, frame) << name;
    EXPECT_EQ("river_reed.png" == std::string(name) ? "river_reed.jpg" : "river_shadow.jpg",
              frame->getTexture()->getPath().substr(frame->getTexture()->getPath().rfind('/') + 1))
        << "the texture takes bsh_ext";
  }
  EXPECT_EQ(3, stage_visuals::load_scene_sheets(2));
  EXPECT_NE(nullptr, frames->spriteFrameByName("pass_rock.png")) << "bsh1 too";
  // Counted after both loads, so a frame added by either refused index would show in the last
  // comparison. Indexes start at 0, which makes 11 the last of the twelve.
  const std::size_t count = frames->count();
  EXPECT_EQ(-1, stage_visuals::load_scene_sheets(12)) << "past the twelve items";
  EXPECT_EQ(-1, stage_visuals::load_scene_sheets(-1));
  EXPECT_EQ(count, frames->count());
}

}  // namespace
