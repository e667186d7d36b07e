// Texture sheets behind the armatures: loaded by the first display, released
// (frames gone, and the texture once nothing holds it), loaded again; the same
// after the armature table is read again and its sheets renumbered.
#include "Classes/ui/displays/armature_resource_manager.h"

#include <gtest/gtest.h>

#include "Classes/data/global_config.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "message_queue/singleton.h"
#include "platform/engine/autorelease_pool.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"
#include "tests/Classes/ui/displays/display_fixture.h"

namespace {

class ResourceTest : public display_test::DisplayTest {
 protected:
  // The manager belongs to the factory, which the fixture destroys before each test, so no sheet
  // state carries over from an earlier one.
  armature_resource_manager& resources() { return singleton_t<armature_display_factory>::instance()->resources(); }
  // One frame name stands for the whole sheet; the pointer found, or null, becomes the answer.
  static bool frames_loaded() { return engine::SpriteFrameCache::instance()->spriteFrameByName("warrior_body.png"); }
  static bool texture_loaded() { return engine::TextureCache::instance()->textureForKey("figures/warrior.png"); }
  // A figure that shows its body, then leaves for good.
  void show_and_drop() {
    ArmatureDisplay* figure = on_stage(10103);
    ASSERT_NE(figure, nullptr);
    figure->play("idle");
    // A step action only starts on its first frame, so two are run before the bone's sprite is
    // read.
    frames(2);
    auto* body = dynamic_cast<engine::Sprite*>(figure->getArmature()->getBone("body")->getDisplayNode());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getFrameName(), "warrior_body.png");
    figure->removeFromParentAndCleanup(true);
    // Removal may leave references waiting in the pool; draining it lets the figure go, and with
    // it its hold on the texture. The texture checks after a release depend on this.
    engine::AutoreleasePool::instance().drain();
  }
  // Takes the sheet through load, release and load again. It works from an unknown sheet as well
  // as from one already loaded, because the first figure shown brings it to the loaded state
  // either way.
  void cycle() {
    show_and_drop();
    EXPECT_EQ(resources().state(10103), armature_resource_manager::kLoaded);
    EXPECT_TRUE(frames_loaded());
    resources().release_armature_texture(10103);
    EXPECT_FALSE(frames_loaded());
    EXPECT_FALSE(texture_loaded());
    EXPECT_EQ(resources().state(10103), armature_resource_manager::kReleased);
    // The frames come back from this call alone, before any figure exists; the figure shown next
    // then proves that the reloaded sheet can be drawn from.
    resources().loadArmature(10103);
    EXPECT_TRUE(frames_loaded());
    EXPECT_EQ(resources().state(10103), armature_resource_manager::kLoaded);
    show_and_drop();
  }
};

TEST_F(ResourceTest, LoadReleaseLoad) {
  EXPECT_EQ(resources().state(10103), armature_resource_manager::kUnknown);
  EXPECT_EQ(resources().loadArmature(424242), 1) << "no record: nothing to do";
  cycle();
}

TEST_F(ResourceTest, TheSameAfterTheTableIsReadAgain) {
  global_config_t* config = singleton_t<global_config_t>::instance();
  // The sheet number is copied out before the reload, and the record is looked up afresh
  // afterwards, so no pointer into the old table is used.
  const unsigned before = config->get_armature_item(10103)->sheet;
  show_and_drop();
  config->reload();
  EXPECT_NE(config->get_armature_item(10103)->sheet, before) << "the sheets are renumbered";
  EXPECT_EQ(resources().state(10103), armature_resource_manager::kLoaded) << "known by its paths";
  // The sheet is still loaded from before the reload, so the release inside must find it although
  // its number has changed.
  cycle();
}

// The figure stays on the stage here, so the release is turned down as a whole: frames, texture
// and state all remain, where the same call in cycle() clears them.
TEST_F(ResourceTest, AReleaseWhileAFigureHoldsTheTextureKeepsTheSheet) {
  ASSERT_NE(on_stage(10103), nullptr);
  resources().release_armature_texture(10103);
  EXPECT_TRUE(texture_loaded()) << "the figure's batch holds it";
  EXPECT_TRUE(frames_loaded());
  EXPECT_EQ(resources().state(10103), armature_resource_manager::kLoaded);
}

TEST_F(ResourceTest, ReleasingAPictureReleasesItsArmatures) {
  show_and_drop();
  // Display 10100 stays listed in the factory's cache after it leaves the stage, unlike a figure
  // that is simply dropped. Releasing the picture must therefore empty that list too, or the idle
  // display would go on holding the texture.
  ArmatureDisplay* cached = on_stage(10100);
  cached->removeFromParentAndCleanup(true);
  engine::AutoreleasePool::instance().drain();
  armature_display_factory* factory = singleton_t<armature_display_factory>::instance();
  EXPECT_EQ(factory->cache().listed(10100), 1u);
  factory->release_texture("figures/warrior.png");
  EXPECT_EQ(factory->cache().listed(10100), 0u);
  EXPECT_FALSE(frames_loaded());
  EXPECT_FALSE(texture_loaded());
}

}  // namespace
