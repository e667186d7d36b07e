#pragma once
// A document without a network over the sample configuration (every table
// loaded from data/sample) and a scratch writable directory.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "tests/support/test_paths.h"

class SampleDocTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  static global_config_t* config() { return singleton_t<global_config_t>::instance(); }

  testing_support::TempDir writable_;
  std::unique_ptr<player_doc> doc;
};
