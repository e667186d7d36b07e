#pragma once
// What the armature tests share: the sample data as the app's assets, the
// armature store and caches emptied around every test, and the test thread's
// log caught from standard output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/armature/ArmatureAnimationCallback.h"
#include "platform/engine/layer.h"

#include "message_queue/processor.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/thread_log_capture.h"
#include "tests/support/test_paths.h"

namespace armature_test {

// The folder of the bad armature files.
std::string bad_file(const std::string& name);

// The test thread's log, caught (INFO and above).
using ThreadLog = testing_support::ThreadLog;

class ArmatureTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Adds the sample sheet "<folder>/<name>" (png, plist, xml).
  bool addSheet(const std::string& sheet);
};

// The director on a fixed 1/30 s step at 30 frames a second, a running scene
// with one layer registered as the current batch layer "stage", and the
// sample sheets of the players and effects loaded.
class ArmatureSceneTest : public ArmatureTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  void frames(int n);
  // Steps the armature by n fixed steps of 1/30 s.
  static void steps(SPArmature::Armature* armature, int n);
  engine::Layer* layer = nullptr;
};

// The movement events an armature reports, as "event movement".
class EventLog : public SPArmature::ArmatureAnimationCallback {
 public:
  void onMovementEvent(SPArmature::Armature*, const char* event, const char* movement) override {
    events.push_back(std::string(event) + " " + movement);
  }
  std::vector<std::string> events;
};

}  // namespace armature_test
