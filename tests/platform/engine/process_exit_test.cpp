/*
 * Ends the running director and hands the exit status to a handler if one is set, or else to the
 * process itself.
 */
#include "platform/engine/process_exit.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/director.h"
#include "platform/engine/scene.h"

namespace {

TEST(ProcessExit, TheDirectorEndsAndTheHandlerGetsTheStatus) {
  std::vector<int> statuses;
  engine::set_exit_handler([&](int status) { statuses.push_back(status); });
  engine::Director* director = engine::Director::instance();
  director->runWithScene(engine::Scene::create());
  director->mainLoop();
  ASSERT_NE(nullptr, director->getRunningScene());
  engine::end_and_exit(0);
  EXPECT_EQ(std::vector<int>{0}, statuses);
  director->mainLoop();
  EXPECT_EQ(nullptr, director->getRunningScene()) << "the director ended at the next frame";
  // The handler refers to a local vector, so it must be removed before the test returns.
  engine::set_exit_handler({});
  director->purge();
}

TEST(ProcessExit, WithoutAHandlerTheProcessExits) {
  // The statement runs in a child process, so the exit doesn't end the test program.
  EXPECT_EXIT(engine::end_and_exit(3), ::testing::ExitedWithCode(3), "");
}

}  // namespace
