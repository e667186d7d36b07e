/*
 * Launches the client into the sample town, gives tests access to the live scene and its walking
 * layer, and undoes the set-up in TearDown. launch_town must come first because it loads the
 * tables and fills the document; enter_town then swaps the scene in. town() and walking() ask the
 * director afresh on each call, so they give null while no town is running.
 */
#include "tests/Classes/flow/town_fixture.h"

#include <fstream>

#include "Classes/data/global_config.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/lua_engine.h"
#include "platform/engine/node.h"

namespace town_test {

RecordingWindow* RecordingWindow::create() { return engine::create_node<RecordingWindow>(); }

std::vector<Heard> RecordingWindow::of(unsigned message) const {
  std::vector<Heard> out;
  for (const Heard& h : heard) {
    if (h.message == message) out.push_back(h);
  }
  return out;
}

void TownTest::TearDown() {
  // Gives back the reference that record_hud took; a test that never called it has a null hud_.
  if (hud_) hud_->release();
  hud_ = nullptr;
  RoadTest::TearDown();
  engine::ScriptEngineManager::instance()->removeScriptEngine();
  engine::LuaEngine::destroyDefaultEngine();
  singleton_t<armature_display_factory>::destroy();
  singleton_t<CCSceneResoureSp>::destroy();
  SPArmature::Armature::shutdown();
}

void TownTest::launch_town(float x, float y) {
  launch();
  singleton_t<global_config_t>::instance()->load_xml_all();
  singleton_t<CCSceneResoureSp>::instance()->add("ui/displays.plist", "ui/displays.png");
  player_doc* d = doc();
  d->quick.m_general_dict = 14000;
  d->current_town = 1;
  d->town_pos[0] = x;
  d->town_pos[1] = y;
  d->town_pos[2] = 0;
  d->town_pos[3] = 0;
}

void TownTest::put_update(const std::string& relative, const std::string& text) {
  const std::string path = engine::FileUtils::instance()->getWritablePath() + "update/" + relative;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the cached lookups are dropped.
  std::ofstream(path) << text;
  engine::FileUtils::instance()->purgeCachedEntries();
}

CCValdrinaScene* TownTest::enter_town() {
  engine::Director::instance()->replaceScene(CCValdrinaScene::scene());
  frames(2);
  return town();
}

CCValdrinaScene* TownTest::town() const {
  engine::Scene* scene = engine::Director::instance()->getRunningScene();
  return scene ? CCValdrinaScene::to(scene->getChildByTag(CCValdrinaScene::kTag)) : nullptr;
}

GamePlayerLayer* TownTest::walking() const {
  CCValdrinaScene* t = town();
  return t ? t->game_player_layer() : nullptr;
}

RecordingWindow* TownTest::record_hud() {
  // One window serves the whole test: a second call keeps what it has heard and only hands its
  // handle to the current walking layer, which must exist.
  if (!hud_) {
    hud_ = RecordingWindow::create();
    hud_->retain();
  }
  walking()->set_uilayer_handle(hud_->GetHandle());
  return hud_;
}

bool TownTest::walk_ends() {
  // A missing layer counts as not finished, so without a town this runs into the time-out and
  // returns false.
  return frames_until([this] { return walking() && !walking()->is_walking(); });
}

}  // namespace town_test
