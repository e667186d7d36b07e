/*
 * Gives the display tests a fresh factory, the sample config tables, two UI sprite sheets and a
 * stage layer in the running scene. Displays are made by id through the one shared factory, and
 * their animation is followed by the name of the current movement. Since the singletons and caches
 * outlive a test, teardown empties them in order: the UI, the factory and armatures, then frames
 * and textures, and the config last.
 */
#include "tests/Classes/ui/displays/display_fixture.h"

#include "Classes/data/global_config.h"
#include "Classes/ui/actions/hurt_font.h"
#include "Classes/ui/armature/Animation.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "message_queue/singleton.h"
#include "platform/engine/autorelease_pool.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"

namespace display_test {

void DisplayTest::SetUp() {
  // The factory keeps the state of every sheet it loaded, and the armature
  // store it fed may have been emptied since (the armature tests, a shell's
  // end): a factory left by an earlier test would not load its sheets again.
  singleton_t<armature_display_factory>::destroy();
  SPArmature::Armature::shutdown();
  UiTest::SetUp();
  engine::Director::instance()->setAnimationInterval(1.0 / 30);
  global_config_t* config = singleton_t<global_config_t>::instance();
  ASSERT_TRUE(config->load_armature_table("armature_table.xml"));
  ASSERT_TRUE(config->load_chenghao("chenghao.xml"));
  singleton_t<CCSceneResoureSp>::instance()->add("ui/displays.plist", "ui/displays.png");
  engine::SpriteFrameCache::instance()->addSpriteFramesWithFile("ui/badge.plist", "ui/badge.png");
  stage = engine::Layer::create();
  scene->addChild(stage);
  frames(1);
}

void DisplayTest::TearDown() {
  UiTest::TearDown();
  singleton_t<armature_display_factory>::destroy();
  singleton_t<hurt_font_cache_t>::destroy();
  SPArmature::Armature::shutdown();
  // Drained before the caches are emptied, so objects waiting in the pool no longer hold frames or
  // textures.
  engine::AutoreleasePool::instance().drain();
  engine::SpriteFrameCache::instance()->removeSpriteFrames();
  engine::TextureCache::instance()->removeAllTextures();
  singleton_t<global_config_t>::destroy();
}

ArmatureDisplay* DisplayTest::make(int id) {
  return singleton_t<armature_display_factory>::instance()->createArmature(id);
}

std::string DisplayTest::movement(const ArmatureDisplay* display) {
  // A missing display or armature gives an empty name, so a comparison with a real movement fails
  // instead of reading through null.
  if (!display || !display->getArmature()) return "";
  return display->getArmature()->getAnimation()->getCurrentMovementName();
}

// Counts from 1: a change seen after the third frame returns 3, and none within the limit returns
// -1. Only names are compared, so a movement that restarts under the same name does not count as a
// change.
int DisplayTest::frames_until_change(const ArmatureDisplay* display, int limit) {
  const std::string before = movement(display);
  for (int i = 1; i <= limit; ++i) {
    frames(1);
    if (movement(display) != before) return i;
  }
  return -1;
}

}  // namespace display_test
