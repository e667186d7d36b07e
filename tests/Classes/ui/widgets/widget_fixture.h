#pragma once
// Widgets in a running scene, as the player meets them: a 960x640 director on
// a fixed 1/30 s step, a recording screen (a frame) filling the window, the
// widget sheet loaded, and a sound manager whose calls the audio engine keeps.
#include <string>

#include "Classes/runtime/sound_manager.h"
#include "message_queue/singleton.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/scene_dump.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"
#include "tests/engine_ext/dialog_fixture.h"
#include "tests/support/test_paths.h"

namespace widget_test {

using dialog_test::Heard;
using engine_test::finger_down;
using engine_test::finger_move;
using engine_test::finger_up;
using engine_test::tap;

class WidgetTest : public dialog_test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    engine::FileUtils::instance()->setAssetsRoot(testing_support::source_dir() + "/data/sample/ui");
    engine::FileUtils::instance()->setWritablePath(writable_.path());  // the sound log goes there
    engine::SpriteFrameCache::instance()->addSpriteFramesWithFile("widgets.plist", "widgets.png");
    engine::AudioEngine::end();
  }
  void TearDown() override {
    DialogTest::TearDown();
    singleton_t<sound_manager_t>::destroy();
    engine::AudioEngine::end();
    engine::SpriteFrameCache::purge();
    engine::TextureCache::instance()->removeAllTextures();
    engine::FileUtils::instance()->reset();
  }
  static engine::Sprite* sprite(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }
  // The effects played so far, as their files.
  static std::vector<std::string> effects() {
    std::vector<std::string> out;
    for (const engine::AudioCall& c : engine::AudioEngine::instance()->calls()) {
      if (c.what == "playEffect") out.push_back(c.file);
    }
    return out;
  }
  std::string dump(const engine::Node* node) const { return engine::dump_tree(node); }

 private:
  testing_support::TempDir writable_;
};

}  // namespace widget_test
