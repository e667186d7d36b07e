/*
 * Runs a battle scene on a clock of its own: now_us feeds the timer manager, and frame moves it
 * on, lets due timers run and then turns the director's loop once. SetUp brings the shared state,
 * such as timers, audio, file paths, configuration and player document, into a known condition,
 * and TearDown clears it for the next test. On top of that, enter writes battle type and stage
 * into the document, loads the map and swaps the scene. Tests then look at the text dump of the
 * running scene or at the recorded audio calls.
 */
#include "tests/Classes/battle/scene_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Classes/battle/CCRole.h"
#include "Classes/data/global_config.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "engine_ext/CCTimerManager.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/key_states.h"
#include "platform/engine/scene_dump.h"

namespace battle_scene_test {

int64_t SceneTest::now_us = 0;

namespace {
timeval test_clock() {
  timeval tv;
  // Whole seconds and the microseconds left over: 1700000000033333 gives 1700000000 and 33333.
  tv.tv_sec = time_t(SceneTest::now_us / 1000000);
  tv.tv_usec = suseconds_t(SceneTest::now_us % 1000000);
  return tv;
}
}  // namespace

void SceneTest::SetUp() {
  now_us = int64_t(1700000000) * 1000000;
  CCTimerManager::set_clock_source(&test_clock);
  ext_shutdown();
  CCTimerManagerUpdate();
  engine::AudioEngine::end();
  DisplayTest::SetUp();
  engine::FileUtils* files = engine::FileUtils::instance();
  files->setWritablePath(writable.path());
  // The update directory is searched first, so a file from put_update hides the shipped one of the
  // same name.
  files->setSearchPaths({writable.file("update"), ""});
  global_config_t* config = singleton_t<global_config_t>::instance();
  config->init("etc/");
  config->reload();
  ASSERT_TRUE(config->load_armature_table("armature_table.xml"));
  config_::get().reload();
  ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/ui_boxes.xml"));
  // Drops what was recorded during the setup, so that effect_plays counts from the start of the
  // test.
  engine::AudioEngine::instance()->clearCalls();
  engine::reset_key_states();
  player_doc* d = doc();
  d->data.own.kernel.uid = kOwnUid;
  std::snprintf(d->data.own.kernel.name, sizeof d->data.own.kernel.name, "%s", "tarvo");
}

void SceneTest::TearDown() {
  battle = nullptr;
  DisplayTest::TearDown();
  singleton_t<player_doc>::destroy();
  singleton_t<sound_manager_t>::destroy();
  engine::AudioEngine::end();
  config_::get().reset();
  ext_shutdown();
  engine::reset_key_states();
  CCTimerManager::set_clock_source(nullptr);
}

void SceneTest::put_update(const std::string& relative, const std::string& bytes) const {
  const std::string path = writable.file("update/" + relative);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  // File lookups are cached; without this, a path resolved earlier could still lead to the old
  // file.
  engine::FileUtils::instance()->purgeCachedEntries();
}

player_doc* SceneTest::doc() const { return singleton_t<player_doc>::instance(); }

void SceneTest::frame() {
  // One frame at 30 per second. The timers run before the director, so the same frame already
  // shows what they changed.
  now_us += 33333;
  CCTimerManagerUpdate();
  engine::Director::instance()->mainLoop();
}

void SceneTest::run_frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

// Adding a half rounds to the nearest frame, so that 2.8 s is 84 frames even if the float product
// falls just short.
void SceneTest::run_seconds(float seconds) { run_frames(int(seconds * 30 + 0.5f)); }

BattleLayer2* SceneTest::enter(int battle_type, int stage) {
  player_doc* d = doc();
  d->battle_type = battle_type;
  d->next_map = stage;
  singleton_t<global_config_t>::instance()->load_game_map(stage);
  engine::Scene* next = BattleLayer2::scene();
  battle = dynamic_cast<BattleLayer2*>(next->getChildByTag(BattleLayer2::kTag));
  // The call returns true while there is more to create, so the empty loop finishes that work
  // before the scene is shown.
  while (battle && battle->precreate_display(0)) {
  }
  engine::Director::instance()->replaceScene(next);
  // The swap happens in the next frame, so one is run here and the caller finds the new scene
  // running.
  frame();
  return battle;
}

void SceneTest::fighting(int battle_type) {
  enter(battle_type, 101);
  // Gives up after 300 frames, ten seconds, so a fight that does not begin fails the check below
  // and does not hang the test.
  for (int i = 0; i < 300 && hud()->hud_phase != BattleUILayer2::kPhaseFight; ++i) frame();
  ASSERT_EQ(BattleUILayer2::kPhaseFight, hud()->hud_phase);
}

std::string SceneTest::tree() { return engine::dump_tree(engine::Director::instance()->getRunningScene()); }

std::string SceneTest::tree_line(const std::string& text) {
  const std::string all = tree();
  const std::size_t at = all.find(text);
  if (at == std::string::npos) return "";
  const std::size_t start = all.rfind('\n', at);
  const std::size_t end = all.find('\n', at);
  // The first line has no newline before it and the last may have none after it; both cases are
  // handled here.
  return all.substr(start == std::string::npos ? 0 : start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

int SceneTest::effect_plays(int id) {
  const std::string file = "sounds/" + std::to_string(id) + ".wav";
  int n = 0;
  for (const engine::AudioCall& call : engine::AudioEngine::instance()->calls()) {
    if (call.what == "playEffect" && call.file == file) ++n;
  }
  return n;
}

}  // namespace battle_scene_test
