/*
 * Builds the world that the UI tests run in and takes it down afterwards. Setting up points the
 * file layer at the sample assets first, because the string table, templates and sheets that
 * follow are named by relative paths, and then starts an empty scene. Tests add their screens to
 * that scene and read back recorded messages or single dump lines.
 */
#include "tests/Classes/ui/templates/ui_fixture.h"

#include "Classes/data/global_config.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "message_queue/singleton.h"
#include "platform/engine/autorelease_pool.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/scene_dump.h"
#include "tests/support/test_paths.h"

namespace ui_test {

std::vector<Heard> RecordingScreen::heard_of(unsigned message) const {
  std::vector<Heard> out;
  for (const Heard& h : heard) {
    if (h.message == message) out.push_back(h);
  }
  return out;
}

void UiTest::SetUp() {
  EngineTest::SetUp();
  engine::FileUtils* files = engine::FileUtils::instance();
  files->reset();
  files->setAssetsRoot(testing_support::source_dir() + "/data/sample/");
  singleton_t<global_config_t>::instance()->load_string_table("string_table.xml", false);
  // A failure here is fatal, so the test body does not run without its templates.
  ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/ui_default.xml"));
  CCSceneResoureSp* frames_registry = singleton_t<CCSceneResoureSp>::instance();
  frames_registry->add("ui/tmpl_a.plist", "ui/tmpl_a.png");
  frames_registry->add("ui/tmpl_b.plist", "ui/tmpl_b.png");
  scene = engine::Scene::create();
  engine::Director::instance()->runWithScene(scene);
  frames(1);
}

void UiTest::TearDown() {
  EngineTest::TearDown();
  // Objects still waiting in the pool are let go now rather than during the next test.
  engine::AutoreleasePool::instance().drain();
  engine::FileUtils::instance()->reset();
}

RecordingScreen* UiTest::open_screen(int template_id) {
  auto* screen = create_ui_screen<RecordingScreen>(template_id, template_id);
  scene->addChild(screen);
  frames(1);
  return screen;
}

std::string UiTest::line(const engine::Node* node) {
  std::string text = engine::dump_tree(node);
  // Without a newline, find gives npos and the whole text is kept.
  text = text.substr(0, text.find('\n'));
  return text;
}

}  // namespace ui_test
