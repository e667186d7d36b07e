/*
 * Drives the login, loading and role-creation scenes for tests and reads back what is on screen. A
 * test calls prepare() to launch and load the UI data, then run() to put a scene up. From there
 * taps go in at world coordinates, and the readers look the running scene up afresh on each call,
 * so no layer pointer is kept across a scene change. Most readers look only at the scene's first
 * child and give null or an empty string when it is absent or of another type, which lets them be
 * polled between frames.
 */
#include "tests/Classes/flow/login_fixture.h"

#include <chrono>
#include <fstream>
#include <functional>

#include "Classes/data/global_config.h"
#include "Classes/flow/CClogin_layerUILayer.h"
#include "Classes/flow/CCstart_layerUILayer.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCMyEditBox.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/process_exit.h"
#include "platform/engine/scene.h"
#include "tests/platform/engine/touch_fixture.h"
#include "tests/support/hex.h"

namespace login_test {

std::string wire(const std::string& hex) { return testing_support::hex_of(testing_support::from_hex(hex)); }

void LoginTest::SetUp() {
  RoadTest::SetUp();
  // The handler captures this fixture, so TearDown has to replace it before the object goes away.
  engine::set_exit_handler([this](int status) { exits.push_back(status); });
}

void LoginTest::TearDown() {
  // The base teardown runs while the exit handler is still set, so an exit during it is still
  // recorded in exits.
  RoadTest::TearDown();
  engine::set_exit_handler({});
  singleton_t<armature_display_factory>::destroy();
  SPArmature::Armature::shutdown();
}

void LoginTest::prepare() {
  launch();
  CCUITemplate* templates = CCUITemplate::shareTemplate();
  // A failed ASSERT returns from prepare() only; the calling test goes on unless it checks for the
  // failure itself.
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
  // A missing node is passed over silently, so callers can hand in a failed lookup; tap() is the
  // variant that fails the test.
  if (!node) return;
  const engine::Size size = node->getContentSize();
  // The middle is taken in the node's own space and then converted: a 100 by 40 node is touched at
  // its local (50, 20), wherever its parents place it.
  const engine::Point middle = node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
  engine_test::tap(middle.x, middle.y);
}

// Searches depth first, testing a child before its subtree; the first match wins and root itself
// is not tested.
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
  // Found by tag among the scene's direct children, so unlike the other layer lookups it does not
  // depend on being first.
  return scene ? dynamic_cast<LoadingLayer*>(scene->getChildByTag(LoadingLayer::kTag)) : nullptr;
}

int LoginTest::count_of(const std::string& type) {
  int n = 0;
  std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
    // Adds 1 for an exact type name; the scene node itself is counted too.
    n += type == node->typeName();
    for (const engine::Node* child : node->getChildren()) walk(child);
  };
  if (engine::Scene* scene = engine::Director::instance()->getRunningScene()) walk(scene);
  return n;
}

void LoginTest::sdk_result(int code) { PluginChannel::getInstance()->onActionResult(nullptr, code, nullptr); }

std::string LoginTest::shown_layer() {
  const std::string dump = engine::Director::instance()->dumpScene();
  // The scene's line, then its first child's, indented by two.
  const std::size_t start = dump.find("\n  ");
  if (start == std::string::npos) return "";
  // Skips the newline and two spaces. On the dump's last line the second find gives npos, and
  // substr then simply runs to the end.
  const std::string line = dump.substr(start + 3, dump.find('\n', start + 1) - start - 3);
  const std::size_t quote = line.find('"');
  // Keeps the type and everything from the first quote on, dropping the fields between, as in
  // LoadingLayer "target 1 source 0".
  return line.substr(0, line.find(' ')) + (quote == std::string::npos ? "" : " " + line.substr(quote));
}

std::vector<std::string> LoginTest::road_until(const std::string& type) {
  std::vector<std::string> road{shown_layer()};
  frames_until(
      [&] {
        // Only changes are recorded, so a layer that stays for many frames appears once.
        if (road.back() != shown_layer()) road.push_back(shown_layer());
        // The added space stops a type from matching a longer name that begins with it; the second
        // test covers a layer without a description.
        return road.back().compare(0, type.size() + 1, type + " ") == 0 || road.back() == type;
      },
      std::chrono::seconds(60));
  // A timeout is not reported here: the road comes back as far as it got, and the caller's
  // comparison shows it.
  return road;
}

ServerLayer* LoginTest::login_scene() {
  engine::Scene* scene = engine::Director::instance()->getRunningScene();
  return scene && !scene->getChildren().empty() ? dynamic_cast<ServerLayer*>(scene->getChildren()[0]) : nullptr;
}

std::string LoginTest::server_shown() {
  const engine::LabelTTF* label = login_scene() && login_scene()->login_panel() ? login_scene()->login_panel()->name_label()
                                                                                 : nullptr;
  return label ? label->getString() : "";
}

chooserolelayer* LoginTest::role_creation() {
  engine::Scene* scene = engine::Director::instance()->getRunningScene();
  return scene && !scene->getChildren().empty() ? dynamic_cast<chooserolelayer*>(scene->getChildren()[0]) : nullptr;
}

void LoginTest::type_and_start(const std::string& name) {
  CCstart_layerUILayer* panel = role_creation() ? role_creation()->name_panel() : nullptr;
  ASSERT_NE(nullptr, panel);
  ASSERT_NE(nullptr, panel->name_field());
  // The text is set directly on the field, without key input.
  panel->name_field()->setText(name.c_str());
  touch(panel->getChildByTag(CCstart_layerUILayer::kTagStart));
}

void LoginTest::add_two_roles() {
  const std::string table = engine::FileUtils::instance()->getWritablePath() + "update/etc/more_roles.xml";
  // The temporary stream is closed at the end of this statement, so the table is completely
  // written before it is loaded below.
  std::ofstream(table) << "<root><armatures><armature fd=\"figures\" pn=\"warrior.png\" pl=\"warrior.plist\" "
                          "xml=\"warrior.xml\"><item id=\"24001\" alias=\"10100\" t=\"3\" flag=\"0x10\" "
                          "n=\"warrior\" h=\"100\" hpt=\"40\"/><item id=\"24002\" alias=\"10100\" t=\"3\" "
                          "flag=\"0x10\" n=\"warrior\" h=\"100\" hpt=\"40\"/></armature></armatures></root>";
  ASSERT_TRUE(singleton_t<global_config_t>::instance()->load_armature_table("more_roles.xml"));
}

}  // namespace login_test
