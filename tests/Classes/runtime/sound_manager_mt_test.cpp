// The sound front end is made lazily on the rendering thread, while workers
// may be starting: it leaves the shared log settings that they read as the
// shell set them at launch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/runtime/sound_manager.h"
#include "message_queue/processor.h"
#include "message_queue/singleton.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/file_utils.h"
#include "tests/support/test_paths.h"

namespace {

TEST(SoundStartMt, TheFrontEndLeavesTheSharedSettingsToWorkersStartingBesideIt) {
  testing_support::TempDir launch, writable;
  const std::string log_path = launch.path() + "/log/";
  CProcessorSettings::shareSettings()->set(log_path.c_str(), "INFO", CProcessorSettings::kLogToScreen);
  engine::FileUtils::instance()->setWritablePath(writable.path());

  // Each worker reads the settings in its start-up (InitInstance) on its thread.
  std::vector<std::unique_ptr<CProcessorBase>> workers;
  for (int id = 1; id <= 4; ++id) {
    workers.emplace_back(new CProcessorBase(id));
    ASSERT_EQ(AfxBeginThread(workers.back().get()), 0);
  }
  singleton_t<sound_manager_t>::instance()->play_effect(1, false);
  for (auto& worker : workers) EXPECT_EQ(worker->join(), 0);

  const CProcessorSettings* settings = CProcessorSettings::shareSettings();
  EXPECT_EQ(log_path, settings->log_path);
  EXPECT_STREQ("INFO", settings->level_name);
  EXPECT_EQ(CProcessorSettings::kLogToScreen, settings->flags);

  singleton_t<sound_manager_t>::destroy();
  engine::AudioEngine::end();
  engine::FileUtils::instance()->reset();
  CProcessorSettings::shutDown();
}

}  // namespace
