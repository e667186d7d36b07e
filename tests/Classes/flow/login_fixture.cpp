#include "tests/Classes/flow/login_fixture.h"

#include <functional>

#include "Classes/data/global_config.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/process_exit.h"
#include "platform/engine/scene.h"
#include "tests/platform/engine/touch_fixture.h"

namespace login_test {

void LoginTest::SetUp() {
  RoadTest::SetUp();
  engine::set_exit_handler([this](int status) { exits.push_back(status); });
}

void LoginTest::TearDown() {
  RoadTest::TearDown();
  engine::set_exit_handler({});
  singleton_t<armature_display_factory>::destroy();
  SPArmature::Armature::shutdown();
}

void LoginTest::prepare() {
  launch();
  CCUITemplate* templates = CCUITemplate::shareTemplate();
  ASSERT_TRUE(templates->load_config("etc/ui_template.xml"));
  ASSERT_TRUE(templates->addTemplate("ui/ui_boxes.xml"));
  ASSERT_TRUE(templates->addTemplate("ui/ui_login.xml"));
  singleton_t<CCSceneResoureSp>::instance()->add("ui/ui_login.plist", "ui/ui_login.png");
  ASSERT_TRUE(singleton_t<global_config_t>::instance()->load_armature_table("armature_table.xml"));
}

void LoginTest::run(engine::Scene* scene) {
  engine::Director::instance()->replaceScene(scene);
  frames(2);
}

void LoginTest::tap(const engine::Node* node) {
  ASSERT_NE(nullptr, node);
  touch(node);
  frame();
}

void LoginTest::touch(const engine::Node* node) {
  if (!node) return;
  const engine::Size size = node->getContentSize();
  const engine::Point middle = node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
  engine_test::tap(middle.x, middle.y);
}

engine::MenuItem* LoginTest::menu_item(const engine::Node* root, int command) {
  if (!root) return nullptr;
  for (engine::Node* child : root->getChildren()) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(child); item && item->getCommand() == command) return item;
    if (engine::MenuItem* found = menu_item(child, command)) return found;
  }
  return nullptr;
}

std::string LoginTest::running_layer() {
  engine::Scene* scene = engine::Director::instance()->getRunningScene();
  if (!scene || scene->getChildren().empty()) return "";
  return scene->getChildren()[0]->typeName();
}

LoadingLayer* LoginTest::loading() {
  engine::Scene* scene = engine::Director::instance()->getRunningScene();
  return scene ? dynamic_cast<LoadingLayer*>(scene->getChildByTag(LoadingLayer::kTag)) : nullptr;
}

int LoginTest::count_of(const std::string& type) {
  int n = 0;
  std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
    n += type == node->typeName();
    for (const engine::Node* child : node->getChildren()) walk(child);
  };
  if (engine::Scene* scene = engine::Director::instance()->getRunningScene()) walk(scene);
  return n;
}

void LoginTest::sdk_result(int code) { PluginChannel::getInstance()->onActionResult(nullptr, code, nullptr); }

}  // namespace login_test
