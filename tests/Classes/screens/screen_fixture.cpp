/*
 * Brings a logged-in player, the client's tables and templates, the notification overlay and the
 * HUD into place, so that a test can work a screen as a player would. start() has to run first: it
 * logs in against the test server, loads the data, builds the HUD and notes how many packages the
 * set-up sent. After that, open() brings up a screen by command, tap() touches a control, and
 * sent() returns what the client has asked for since. feed() takes the opposite direction and
 * hands a server package directly to the document.
 */
#include "tests/Classes/screens/screen_fixture.h"

#include <algorithm>
#include <functional>

#include "Classes/data/global_config.h"
#include "Classes/flow/screen_openers.h"
#include "Classes/screens/world/town_screen_openers.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/templates/CCUILayer.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "platform/engine/director.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_dump.h"
#include "tests/Classes/data/doc_fixture.h"
#include "tests/platform/engine/touch_fixture.h"
#include "tests/support/hex.h"

namespace screen_test {

namespace {

constexpr unsigned kQaInfo = 0x20F4;
constexpr unsigned kHeartbeat = 0xF0F0FE10;
constexpr unsigned kMailList = 0x20F0;

// The first visible node below `root` that clicks `command`.
engine::Node* find_command(engine::Node* root, int command) {
  // An invisible node ends the search for its whole branch, so a button on a hidden page is not
  // found even if its own flag says visible.
  if (!root || !root->isVisible()) return nullptr;
  if (auto* button = dynamic_cast<CCButtonBase*>(root); button && button->getCommand() == command) return root;
  if (auto* item = dynamic_cast<engine::MenuItem*>(root); item && item->getCommand() == command) return root;
  for (engine::Node* child : root->getChildren()) {
    if (engine::Node* found = find_command(child, command)) return found;
  }
  return nullptr;
}

}  // namespace

// Lets expected bytes be written in groups: "20 06" and "2006" compare equal.
std::string plain(std::string hex) {
  hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
  return hex;
}

EntranceLayer* EntranceLayer::create() { return engine::create_node<EntranceLayer>(); }

long EntranceLayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  // Keeps a copy for the test and still passes the message on, so the HUD behaves as usual.
  if (message == WM_COMMAND_MSG || message == 1295) received.push_back({long(message), wparam, lparam});
  return gameuilayer2::OnWndMsg(message, wparam, lparam);
}

void ScreenRig::start(model_test::PlayerInfo own, std::map<unsigned, std::vector<model_test::Package>> answers) {
  own.uid = kUid;
  // Adds the basic part to those the test chose: 0x8 becomes 0x9.
  own.parts |= 0x1;
  // An empty list means the test gave no basic data, so a level 12 default is filled in; data it
  // did give stay untouched.
  if (own.kernel_and_calc.json() == "[]") {
    own.kernel_and_calc = model_test::kernel(kUid, "tarvo", 1).add(model_test::calc(12, 100));
  }
  // Placed before the test's own answers to this request, so the player's data arrive ahead of
  // packages that may build on them.
  answers[kQaInfo].insert(answers[kQaInfo].begin(), {0x2007, model_test::player_info(own)});
  log_in(answers);
  doc()->get_qa_info();
  // A failed ASSERT leaves start() alone, not its caller; called from SetUp, it makes gtest skip
  // the test body.
  ASSERT_TRUE(until_received(0x2007, 2));
  // The tables the screens read, beside what the configuration loads at its start.
  global_config_t* config = singleton_t<global_config_t>::instance();
  ASSERT_TRUE(config->load_base_table("base_table.xml"));
  ASSERT_TRUE(config->load_vip_table("vip_table.xml"));
  ASSERT_TRUE(config->load_misc_table("misc_table.xml"));
  ASSERT_TRUE(config->load_map_table("map_table.xml"));
  ASSERT_TRUE(config->load_zone_config("zone_sp.xml"));
  // Has to follow load_vip_table, since the table was not there when the player's data came in.
  doc()->refresh_vip();
  CCUITemplate* templates = CCUITemplate::shareTemplate();
  for (const char* file : {"ui/ui_default.xml", "ui/ui_boxes.xml", "ui/ui_screens_town.xml"}) {
    ASSERT_TRUE(templates->addTemplate(file));
  }
  CCSceneResoureSp* registry = singleton_t<CCSceneResoureSp>::instance();
  registry->add("ui/tmpl_a.plist", "ui/tmpl_a.png");
  registry->add("ui/tmpl_b.plist", "ui/tmpl_b.png");
  registry->add("ui/overlay.plist", "ui/overlay.png");
  // Installed as the shell installs it, built as the start-up scene leaves it.
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  overlay->setTouchEnabled(false);
  overlay->setContentSize(engine::Director::instance()->getWinSize());
  engine::Director::instance()->setNotificationNode(overlay);
  // The overlay is attached to the director and not to the scene, so it is entered by hand.
  overlay->onEnter();
  overlay->startup_sub_system();
  register_town_screen_openers();
  hud = EntranceLayer::create();
  engine::Director::instance()->getRunningScene()->addChild(hud, 5);
  // The HUD asks for the mail list as it sets its marks: that request belongs
  // to the set-up, not to what a screen sends.
  ASSERT_TRUE(frames_until([&] {
    for (const testing_support::PeerRecord& r : game->records("package")) {
      if (r.number("id") == kMailList) return true;
    }
    return false;
  }));
  // The baseline for sent(). Taken any earlier, the HUD's mail request would count as the
  // screen's.
  login_packages = game->records("package").size();
}

void ScreenRig::TearDown() {
  // The HUD goes before the base class takes down what it was built on. It is null when start()
  // stopped early.
  if (hud) hud->removeFromParentAndCleanup(true);
  hud = nullptr;
  ModelTest::TearDown();
}

engine::Node* ScreenRig::open(int command, int tag) {
  if (!open_screen_by_command(command, tag, hud)) return nullptr;
  frame();
  return dialog();
}

engine::Node* ScreenRig::dialog() const { return hud ? hud->getChildByTag(engine::Layer::kDialogTag) : nullptr; }

bool ScreenRig::tap(engine::Node* screen, int command) {
  engine::Node* target = find_command(screen, command);
  if (!target) return false;
  const engine::Size& size = target->getContentSize();
  // Touches the centre: an 80 by 40 button is hit at (40, 20) in its own space, converted to world
  // coordinates. True means that the control was found and touched, not that its command ran.
  const engine::Point at = target->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
  engine_test::tap(at.x, at.y);
  frame();
  return true;
}

std::vector<std::pair<unsigned, std::string>> ScreenRig::sent() const {
  std::vector<std::pair<unsigned, std::string>> out;
  const std::vector<testing_support::PeerRecord> got = game->records("package");
  // The baseline counts heartbeats too, so the index runs over the full list and they are dropped
  // afterwards. They come by themselves and would make counts vary.
  for (std::size_t i = login_packages; i < got.size(); ++i) {
    const unsigned id = unsigned(got[i].number("id"));
    if (id != kHeartbeat) out.emplace_back(id, got[i].text("body"));
  }
  return out;
}

bool ScreenRig::until_sent(std::size_t count) {
  const bool arrived = frames_until([&] { return sent().size() >= count; });
  // Runs on a little after the count is reached, so that surplus packages show up in a check of
  // sent().
  frames(3);
  return arrived;
}

void ScreenRig::feed(unsigned id, const std::string& body_hex) {
  std::string package = doc_test::server_package(id, testing_support::from_hex(body_hex));
  // Points into the string above, which must outlive on_receive.
  tagPackage p{package.data(), unsigned(package.size())};
  doc()->on_receive(p);
}

std::string ScreenRig::dump(const engine::Node* node) { return engine::dump_tree(node); }

std::vector<std::string> ScreenRig::floats() { return log_lines("float text"); }

std::string ScreenRig::float_of(int text_id) {
  // Uses the prefix that floats() searches the log for, so the two can be compared.
  return std::string("float text ") + singleton_t<global_config_t>::instance()->get_string(unsigned(text_id));
}

}  // namespace screen_test
