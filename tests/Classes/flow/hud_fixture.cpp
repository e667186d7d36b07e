/*
 * Drives the town HUD in tests on a clock that moves only when a test moves it. SetUp installs
 * that clock, creates the application and overlay, then loads templates and tables and fills in
 * the player document; open_hud adds the HUD to the scene. From there a test alternates pass,
 * which fires timers and draws frames, with tap_command, and reads the outcome through dialog and
 * message_box. TearDown undoes the shared singletons' state so that the next test starts from its
 * own setup.
 */
#include "tests/Classes/flow/hud_fixture.h"

#include <algorithm>

#include "Classes/data/global_config.h"
#include "Classes/runtime/lua_bindings.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "engine_ext/CCTimerManager.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/lua_engine.h"
#include "platform/engine/protocols.h"

namespace hud_test {

namespace {

// Not reset between tests, so time only runs forward within one process.
timeval g_clock = {1800000000, 0};
timeval test_clock() { return g_clock; }

}  // namespace

void run_start_script() {
  engine::LuaEngine* lua = engine::LuaEngine::defaultEngine();
  engine::ScriptEngineManager::instance()->setScriptEngine(lua);
  tolua__open(lua->getLuaState());
  const std::string full = engine::FileUtils::instance()->fullPathForFilename("luaScript/controller.lua");
  // Keeps the slash before "luaScript": "/a/data/luaScript/controller.lua" gives "/a/data/".
  lua->addSearchPath(full.substr(0, full.rfind("/luaScript/controller.lua") + 1));
  ASSERT_EQ(0, lua->executeScriptFile(full));
}

void HudTest::SetUp() {
  CCTimerManager::set_clock_source(test_clock);
  app = std::make_unique<PumpApp>();
  OverlayTest::SetUp();
  engine::FileUtils::instance()->setWritablePath(writable.path());
  CCUITemplate* templates = CCUITemplate::shareTemplate();
  ASSERT_TRUE(templates->load_config("etc/ui_template.xml"));
  for (const char* file : {"ui/ui_boxes.xml", "ui/ui_town_hud.xml"}) ASSERT_TRUE(templates->addTemplate(file));
  singleton_t<CCSceneResoureSp>::instance()->add("ui/hud.plist", "ui/hud.png");
  global_config_t* config = singleton_t<global_config_t>::instance();
  ASSERT_TRUE(config->load_custom_table("hud_custom_table.xml"));
  ASSERT_TRUE(config->load_map_table("map_table.xml"));
  ASSERT_TRUE(config->load_misc_table("misc_table.xml"));
  player_doc* d = doc();
  d->quick.m_uid = kUid;
  d->data.own.kernel.uid = kUid;
  d->quick.m_level = 12;
  d->quick.m_general_dict = 14001;
  d->data.settings.word1 = 0xFFFFFFFF;
  d->reconnect_notice_time = 0;
}

void HudTest::TearDown() {
  // The boxes a test left open over the overlay go with it.
  while (engine::Node* box = message_box()) static_cast<engine::Layer*>(box)->EndDialog(0);
  // The scene holds the HUD as a child; this pointer is only a borrowed view, dropped before the
  // overlay's teardown.
  hud = nullptr;
  // The configuration singleton is not destroyed here, so the HUD's custom table has to be
  // replaced for later tests.
  singleton_t<global_config_t>::instance()->load_custom_table("custom_table.xml");
  OverlayTest::TearDown();
  singleton_t<player_doc>::destroy();
  app.reset();
  CCTimerManager::set_clock_source(nullptr);
}

player_doc* HudTest::doc() const { return singleton_t<player_doc>::instance(); }

void HudTest::open_hud() {
  hud = gameuilayer2::create();
  ASSERT_NE(nullptr, hud);
  scene->addChild(hud, 100);
  frames(1);
}

// pass(120) makes three steps of 50, 50 and 20 ms; zero or less makes none.
void HudTest::pass(int ms) {
  // In steps of 50 ms, a frame each, as the frames of the running app pass.
  for (int left = ms; left > 0; left -= 50) {
    g_clock.tv_usec += std::min(left, 50) * 1000L;
    // Carries whole seconds: 980000 + 50000 us becomes one more second and 30000 us.
    g_clock.tv_sec += g_clock.tv_usec / 1000000;
    g_clock.tv_usec %= 1000000;
    CCTimerManagerUpdate();
    // Drains the queue before the frame, so that the frame shows what the timers' messages
    // changed.
    while (app->pump_message()) {
    }
    frames(1);
  }
}

// Needs an open HUD, since it is dereferenced unchecked.
hud_screen_stand_in* HudTest::dialog() const {
  return dynamic_cast<hud_screen_stand_in*>(hud->getChildByTag(engine::Layer::kDialogTag));
}

std::string HudTest::dialog_name() const {
  hud_screen_stand_in* d = dialog();
  return d ? d->name() : std::string();
}

void HudTest::tap_command(int command) {
  CCButtonBase* button = hud->get_main_menu_item_by_cmd(command);
  ASSERT_NE(nullptr, button) << "command " << command;
  const engine::Size size = button->getContentSize();
  // The point is in the button's own space, so an 80 x 40 button gives (40, 20) before conversion
  // to world coordinates.
  const engine::Point middle = button->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
  engine_test::tap(middle.x, middle.y);
  frames(1);
}

engine::Node* HudTest::message_box() const {
  for (engine::Node* child : overlay->getChildren()) {
    if (dynamic_cast<CMessagebox*>(child)) return child;
  }
  return nullptr;
}

// Empty both when no box is open and when the box has no label under tag 11.
std::string HudTest::box_text() const {
  engine::Node* box = message_box();
  auto* label = box ? dynamic_cast<engine::LabelProtocol*>(box->getChildByTag(11)) : nullptr;
  return label ? label->getString() : std::string();
}

}  // namespace hud_test
