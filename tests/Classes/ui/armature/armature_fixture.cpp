/*
 * Puts the shared state under the armature tests in order: file lookup is pointed at the sample
 * data, and the armature data store is emptied before and after a test. The scene variant builds
 * on that with a view, a fixed step and a running layer, and loads its two sheets last. Teardown
 * runs the other way, so armatures and scene go before the data they were built from. Time then
 * moves either by whole director loops or by updating one armature directly.
 */
#include "tests/Classes/ui/armature/armature_fixture.h"

#include "Classes/ui/armature/ArmatureDataManager.h"
#include "Classes/ui/armature/BatchNodeManager.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"
#include "message_queue/thread_table.h"
#include "platform/engine/autorelease_pool.h"
#include "platform/engine/file_utils.h"

namespace armature_test {

std::string bad_file(const std::string& name) {
  return testing_support::source_dir() + "/tests/Classes/ui/armature/data/" + name;
}

void ArmatureTest::SetUp() {
  engine::FileUtils* files = engine::FileUtils::instance();
  files->reset();
  files->setAssetsRoot(testing_support::source_dir() + "/data/sample/");
  SPArmature::ArmatureDataManager::shutdown();
}

void ArmatureTest::TearDown() {
  SPArmature::ArmatureDataManager::shutdown();
  engine::AutoreleasePool::instance().drain();
  engine::FileUtils::instance()->reset();
}

bool ArmatureTest::addSheet(const std::string& sheet) {
  return SPArmature::ArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
      sheet + ".png", sheet + ".plist", sheet + ".xml");
}

void ArmatureSceneTest::SetUp() {
  ArmatureTest::SetUp();
  engine::Director* director = engine::Director::instance();
  auto* view = new engine::GLView();
  view->setFrameSize(960, 640);
  director->setOpenGLView(view);
  director->setFixedStep(1.0f / 30);
  director->setAnimationInterval(1.0 / 30);
  engine::Scene* scene = engine::Scene::create();
  layer = engine::Layer::create();
  scene->addChild(layer);
  director->runWithScene(scene);
  // One loop runs here, so a test's own frames count from a director that has already turned once.
  director->mainLoop();
  SPArmature::BatchNodeManager::sharedBatchNodeManager()->initWithLayer(layer, "stage");
  ASSERT_TRUE(addSheet("player/vanguard"));
  ASSERT_TRUE(addSheet("effect/hits"));
}

void ArmatureSceneTest::TearDown() {
  SPArmature::Armature::shutdown();
  engine::Director::instance()->purge();
  // The director is one shared instance, so the 1/30 set in SetUp is put back to 1/60 for the
  // tests that follow.
  engine::Director::instance()->setAnimationInterval(1.0 / 60);
  engine::AutoreleasePool::instance().drain();
  ArmatureTest::TearDown();
}

void ArmatureSceneTest::frames(int n) {
  for (int i = 0; i < n; ++i) engine::Director::instance()->mainLoop();
}

// The director's loop is not run here, so only this armature moves on; n = 30 makes one second of
// its time.
void ArmatureSceneTest::steps(SPArmature::Armature* armature, int n) {
  for (int i = 0; i < n; ++i) armature->update(1.0f / 30);
}

}  // namespace armature_test
