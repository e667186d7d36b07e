// 50 armatures of 30 bones each stepped for 300 frames, against as many plain
// sprites (1500) moved by actions for 300 frames.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/ui/armature/Animation.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/armature/ArmatureDataManager.h"
#include "Classes/ui/armature/BatchNodeManager.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/action_manager.h"
#include "platform/engine/autorelease_pool.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/layer.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"

namespace {

// Both benchmarks draw on these numbers: 50 * 30 = 1500 bones in one and 1500 sprites in the
// other, so their times compare like for like.
constexpr int kArmatures = 50;
constexpr int kBones = 30;
constexpr int kFrames = 300;

// A chain of 30 bones on the effect sheet, each turning over two key frames.
std::string chain_file() {
  std::string bones, movement;
  for (int i = 0; i < kBones; ++i) {
    // snprintf cuts off what does not fit, which would leave broken XML, so the buffers must grow
    // along with the format strings.
    char b[256], m[320];
    // Bone 0 has no parent and each later bone names the one before it, so the last hangs 29
    // levels below the first.
    const std::string parent = i ? " parent=\"b" + std::to_string(i - 1) + "\"" : "";
    std::snprintf(b, sizeof b,
                  "<b name=\"b%d\"%s x=\"%d\" y=\"-%d\" kX=\"%d\" kY=\"%d\" z=\"%d\"><d name=\"spark_core\"/></b>", i,
                  parent.c_str(), 4 * i, 2 * i, i, i, i);
    // The two key frames of 10 add up to the movement's 20. They differ so that there is something
    // to interpolate: bone 3 goes from x 12 to 14 and from kX 3 to 23.
    std::snprintf(m, sizeof m,
                  "<b name=\"b%d\" sc=\"1\" dl=\"0\"><f x=\"%d\" y=\"-%d\" kX=\"%d\" kY=\"%d\" dr=\"10\" twE=\"0\"/>"
                  "<f x=\"%d\" y=\"-%d\" kX=\"%d\" kY=\"%d\" dr=\"10\" twE=\"0.5\"/></b>",
                  i, 4 * i, 2 * i, i, i, 4 * i + 2, 2 * i, i + 20, i + 20);
    bones += b;
    movement += m;
  }
  return "<skeleton><armatures><armature name=\"chain\">" + bones +
         "</armature></armatures><animations><animation name=\"chain\"><mov name=\"swing\" dr=\"20\" to=\"4\" "
         "drTW=\"20\" lp=\"1\" twE=\"NaN\">" + movement + "</mov></animation></animations></skeleton>";
}

// Holds the files and the layer one benchmark needs. The destructor also runs on an early return,
// so a failed setup still cleans up.
struct Stage {
  Stage() {
    const std::string root = std::string(ZUB_SOURCE_DIR) + "/data/sample/";
    engine::FileUtils::instance()->setAssetsRoot(root);
    // The process id keeps runs at the same time out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("armature_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(dir / "chain.xml") << chain_file();
    engine::FileUtils::instance()->addSearchPath(dir.string(), true);
    engine::Director::instance()->setAnimationInterval(1.0 / 30);
    layer = engine::Layer::create();
    // Keeps the layer alive beyond the autorelease pool; the destructor gives this reference back.
    layer->retain();
  }
  ~Stage() {
    layer->release();
    // Drained after the release, so objects still waiting in the pool go before the directory and
    // the file settings do.
    engine::AutoreleasePool::instance().drain();
    std::filesystem::remove_all(dir);
    engine::FileUtils::instance()->reset();
  }
  std::filesystem::path dir;
  engine::Layer* layer;
};

void BM_Armatures(benchmark::State& state) {
  Stage stage;
  SPArmature::BatchNodeManager::sharedBatchNodeManager()->initWithLayer(stage.layer, "bench");
  SPArmature::ArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo("effect/hits.png",
                                                                                     "effect/hits.plist", "chain.xml");
  std::vector<SPArmature::Armature*> armatures;
  for (int i = 0; i < kArmatures; ++i) {
    SPArmature::Armature* a = SPArmature::Armature::create("chain");
    if (!a) {
      state.SkipWithError("the chain armature did not build");
      // SkipWithError only marks the run as failed and does not leave the function, so the return
      // is needed.
      return;
    }
    // No parent holds the armatures, so this reference is what keeps them alive until the release
    // after the loop.
    a->retain();
    a->getAnimation()->play("swing");
    armatures.push_back(a);
  }
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      // Updates are called directly, with no scheduler in between. One iteration covers 300 / 30 =
      // 10 seconds of animation, and the next continues from there.
      for (SPArmature::Armature* a : armatures) a->update(1.0f / 30);
    }
  }
  for (SPArmature::Armature* a : armatures) a->release();
  // Comes after the releases, so the benchmark gives up its armatures before the shared state is
  // shut down.
  SPArmature::Armature::shutdown();
}
BENCHMARK(BM_Armatures)->Unit(benchmark::kMillisecond);

void BM_SpritesMovedByActions(benchmark::State& state) {
  Stage stage;
  engine::SpriteFrameCache::instance()->addSpriteFramesWithFile("effect/hits.plist", "effect/hits.png");
  // A separate manager, so the loop steps only the actions added here; the release below drops the
  // reference from new.
  auto* actions = new engine::ActionManager();
  std::vector<engine::Sprite*> sprites;
  for (int i = 0; i < kArmatures * kBones; ++i) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName("spark_core.png");
    stage.layer->addChild(s);
    sprites.push_back(s);
    // An iteration advances 10 seconds, so actions of 1000 seconds last for about 100 iterations
    // before they finish and stop costing time.
    actions->addAction(engine::MoveBy::create(1000, engine::Point(10, 10)), s, false);
    actions->addAction(engine::RotateBy::create(1000, 90), s, false);
  }
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) actions->update(1.0f / 30);
  }
  // The vector holds bare pointers and the sprites live through their parent layer, so this must
  // happen while the stage still exists.
  for (engine::Sprite* s : sprites) actions->removeAllActionsFromTarget(s);
  actions->release();
  engine::SpriteFrameCache::purge();
}
BENCHMARK(BM_SpritesMovedByActions)->Unit(benchmark::kMillisecond);

}  // namespace
