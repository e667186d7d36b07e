#include "Classes/flow/CCValdrinaScene2.h"

#include <string>
#include <utility>
#include <vector>

#include "Classes/data/player_doc.h"
#include "engine_ext/CCWnd.h"
#include "engine_ext/client_settings.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/process_exit.h"

namespace {

constexpr const char* kSystemFont = "Arial";
constexpr const char* kTestChannel = "tarvo";
constexpr int kGameSlot = 1;
constexpr int kTestRoleKind = 1;
constexpr float kLineSpacing = 1.5f;
// Above the scene's menus while the dialog is open.
constexpr int kTestLayerTouchPriority = -99;

player_doc* doc() { return singleton_t<player_doc>::instance(); }

// A vertical menu of text items, each sending its command to the frame above it.
engine::Menu* text_menu(const std::vector<std::pair<const char*, int>>& items, float size) {
  std::vector<engine::MenuItem*> entries;
  float y = size * (float(items.size()) - 1) / 2 * kLineSpacing;
  for (const auto& [text, command] : items) {
    engine::MenuItem* item = engine::MenuItemLabel::create(engine::LabelTTF::create(text, kSystemFont, size));
    item->setCommand(command);
    item->setPosition(0, y);
    y -= size * kLineSpacing;
    entries.push_back(item);
  }
  return engine::Menu::createWithItems(entries);
}

}  // namespace

engine::Scene* CCValdrinaScene2::scene() {
  if (!doc()->is_debug_authorization()) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  if (CCValdrinaScene2* layer = create()) scene->addChild(layer);
  return scene;
}

CCValdrinaScene2* CCValdrinaScene2::create() { return engine::create_node<CCValdrinaScene2>(); }

bool CCValdrinaScene2::init() {
  if (!Layer::init()) return false;
  ModifyStyle(0, WS_FRAME);
  const engine::Size win = engine::Director::instance()->getWinSize();
  engine::LabelTTF* greeting = engine::LabelTTF::create("developer test", "fnt/fzcy.ttf", 24);
  greeting->setPosition(win.width / 2, win.height - 40);
  addChild(greeting);
  engine::Menu* menu = text_menu({{"domodal", kCmdDoModal},
                                  {"connect", kCmdConnect},
                                  {"disconnect", kCmdDisconnect},
                                  {"login", kCmdLogin},
                                  {"logout", kCmdLogout},
                                  {"getplayerinfo", kCmdPlayerInfo},
                                  {"register", kCmdRegister},
                                  {"close", kCmdClose}},
                                 24);
  menu->setPosition(200, win.height / 2);
  addChild(menu);
  fill_test_login();
  AddToMessageWnd();
  return true;
}

void CCValdrinaScene2::fill_test_login() {
  const client_settings& settings = client_settings::instance();
  const std::string account = settings.text("developer_test_account");
  const std::string server = settings.text("developer_test_server");
  const unsigned short port = static_cast<unsigned short>(settings.number("developer_test_port", kTestPort));
  login_info& login = doc()->login;
  copy_field(login.account_name, account.c_str());
  copy_field(login.user_id, account.c_str());
  copy_field(login.pass_text, account.c_str());
  copy_field(login.second_text, account.c_str());
  copy_field(login.account_server_ip, server.c_str());
  login.account_server_port = port;
  copy_field(login.game_server_ip, server.c_str());
  login.game_server_port = port;
  copy_field(login.channel_id, kTestChannel);
  login.role_kind = kTestRoleKind;
  login.guest_flag = 1;
}

long CCValdrinaScene2::OnWndMsg(unsigned message, long wparam, long lparam) {
  if (message != WM_COMMAND_MSG) return Layer::OnWndMsg(message, wparam, lparam);
  onCommand(int(wparam));
  return 1;
}

void CCValdrinaScene2::onCommand(int command) {
  switch (command) {
    case kCmdConnect:
      doc()->set_server(kGameSlot, 0);
      break;
    case kCmdDisconnect:
      doc()->set_server(kGameSlot, 1);
      break;
    case kCmdLogin:
      doc()->login_normal();
      break;
    case kCmdPlayerInfo:
      doc()->get_player_info(doc()->data.login.uid, kAllParts);
      break;
    case kCmdRegister:
      doc()->register_role();
      break;
    case kCmdClose:
      engine::end_and_exit(0);
      break;
    case kCmdDoModal:
      if (CCTestLayer* dialog = CCTestLayer::create()) dialog->doModal(this, 10);
      break;
    default:  // logout does nothing here
      break;
  }
}

CCTestLayer* CCTestLayer::create() { return engine::create_node<CCTestLayer>(); }

bool CCTestLayer::init() {
  if (!Layer::init()) return false;
  ModifyStyle(0, WS_FRAME);
  const engine::Size win = engine::Director::instance()->getWinSize();
  engine::Menu* menu = text_menu(
      {{"enddialog 1", kCmdEnd1}, {"enddialog 2", kCmdEnd2}, {"enddialog 3", kCmdEnd3}, {"Quit", kCmdQuit}}, 24);
  menu->setPosition(win.width / 2 + 200, win.height / 2);
  addChild(menu);
  setTouchPriority(kTestLayerTouchPriority);
  return true;
}

long CCTestLayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  if (message != WM_COMMAND_MSG) return Layer::OnWndMsg(message, wparam, lparam);
  if (wparam == kCmdEnd1) EndDialog(1);
  if (wparam == kCmdEnd2 || wparam == kCmdEnd3) EndDialog(2);
  return 1;
}
