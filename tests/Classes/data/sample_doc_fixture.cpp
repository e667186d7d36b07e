/*
 * Points the file utilities at the sample assets and a scratch directory before the configuration
 * reloads and the document is built; teardown undoes this in reverse.
 */
#include "tests/Classes/data/sample_doc_fixture.h"

#include "platform/engine/file_utils.h"

void SampleDocTest::SetUp() {
  engine::FileUtils::instance()->setAssetsRoot(testing_support::source_dir() + "/data/sample");
  engine::FileUtils::instance()->setWritablePath(writable_.path());
  config()->reload();
  doc = std::make_unique<player_doc>();
}

void SampleDocTest::TearDown() {
  doc.reset();
  singleton_t<global_config_t>::destroy();
  engine::FileUtils::instance()->reset();
}
