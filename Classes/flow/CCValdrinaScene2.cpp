/*
 * Builds a developer test screen whose text menus send requests to the game server. init() lays
 * out the pictures and menus and fills the pending login record from the client settings. A chosen
 * item comes back as a command message, which OnWndMsg() hands to onCommand(); that switch mostly
 * calls one request method of the player document. New-item and new-skill requests take another
 * way: they are wrapped in a developer command and posted on the game channel. One command opens
 * CCTestLayer, a modal dialog with a menu and message handler of its own.
 */
#include "Classes/flow/CCValdrinaScene2.h"

#include <string>
#include <utility>
#include <vector>

#include "Classes/data/player_doc.h"
#include "Classes/flow/developer_lock.h"
#include "Classes/protocol/messages_server.h"
#include "engine_ext/CCWnd.h"
#include "engine_ext/client_settings.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/director.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/process_exit.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"

namespace {

constexpr const char* kSystemFont = "Arial";
constexpr const char* kTestChannel = "tarvo";
constexpr int kGameSlot = 1;
constexpr int kTestRoleKind = 1;
// A multiple of the font size: menu text of size 20 gives rows 30 apart.
constexpr float kLineSpacing = 1.5f;
constexpr float kMenuFontSize = 20;
constexpr float kDialogFontSize = 24;
// Above the scene's menus while the dialog is open.
constexpr int kTestLayerTouchPriority = -99;

// The message number under which post_gm_command() posts each wrapped request; the inner request
// keeps its own number inside the body.
constexpr unsigned kGmCommand = 0x9F72;
// The test's item, its slot target and its general, skill and friend.
constexpr int kTestItem = 1016;
constexpr int kTestSlotTarget = 1019;
constexpr int kTestGeneral = 20001;
constexpr int kTestNewSkill = 50001;
constexpr int kTestSkill = 1001;
constexpr unsigned kTestFriend = 1021;
constexpr int kTestGroupKind = 2;
constexpr int kTestGroupMap = 10100;
constexpr int kSoulsTaken = 24;
constexpr int kHallTalkLines = 7;
// A longer list must still fit the request's items array, which send_new_items() fills by index.
constexpr unsigned kTestNewItems[] = {11011, 11012, 11100, 11101, 11111, 11112};

player_doc* doc() { return singleton_t<player_doc>::instance(); }
// Read from the received player data, not from the pending login record that fill_test_login()
// writes.
unsigned own_uid() { return doc()->data.login.uid; }

// The package's pictures of the greeting and of the close button.
constexpr const char* kGreetingPicture = "bg/greeting.png";
constexpr const char* kCloseNormal = "ui/close_normal.png";
constexpr const char* kCloseSelected = "ui/close_selected.png";
constexpr float kCloseMargin = 40;

// A sprite of a whole picture file; null (logged) when it does not load.
engine::Sprite* picture(const char* file) {
  // The whole texture becomes the sprite. Callers must test for null, because a missing picture
  // only drops that part of the screen.
  engine::Texture2D* texture = engine::TextureCache::instance()->addImage(file);
  if (!texture) {
    LOG_ERROR("developer test picture %s not loaded", file);
    return nullptr;
  }
  return engine::Sprite::createWithTexture(texture);
}

// The greeting's picture at the window's centre, under the menus.
void add_greeting_picture(engine::Node* layer) {
  const engine::Size win = engine::Director::instance()->getWinSize();
  if (engine::Sprite* greeting = picture(kGreetingPicture)) {
    greeting->setPosition(win.width / 2, win.height / 2);
    // The negative z keeps the picture behind the labels and menus.
    layer->addChild(greeting, -1);
  }
}

// A vertical menu of text items, each sending its command to the frame above it.
engine::Menu* text_menu(const std::vector<std::pair<const char*, int>>& items, float size) {
  std::vector<engine::MenuItem*> entries;
  // Centres the rows on the menu's own origin. Thirteen items of size 20 start at 20 * 12 / 2 *
  // 1.5 = 180 and end at -180. The size is turned into a float before 1 is taken off, so an empty
  // list cannot wrap around as an unsigned number would.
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

// Wraps `inner` into a developer command from the own uid and posts it on the
// game server's channel; an inner body that does not encode is logged, not sent.
void post_gm_command(unsigned inner_id, CMessageBody& inner) {
  CGMCommandRequest command;
  command.uid = own_uid();
  // A non-zero result is the encoder's error code, and nothing is posted then.
  if (int r = protocol::put_gm_command(command, inner_id, inner)) {
    LOG_ERROR("developer command %#x: the inner request does not encode (%d)", inner_id, r);
    return;
  }
  doc()->PostServerMessage(int(kGmCommand), &command, CHANNEL_GAME);
}

}  // namespace

engine::Scene* CCValdrinaScene2::scene() {
  // Tested before any node exists, so a closed lock leaves the login record untouched. Neither
  // create() nor init() tests it, so a new way to open this layer must do so itself, and callers
  // of scene() must accept null.
  if (!developer_lock_open()) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  if (CCValdrinaScene2* layer = create()) scene->addChild(layer);
  return scene;
}

CCValdrinaScene2* CCValdrinaScene2::create() { return engine::create_node<CCValdrinaScene2>(); }

bool CCValdrinaScene2::init() {
  if (!Layer::init()) return false;
  // Menu items send their commands to the frame above them. The frame style makes this layer that
  // frame, so the commands reach its own OnWndMsg().
  ModifyStyle(0, WS_FRAME);
  const engine::Size win = engine::Director::instance()->getWinSize();
  engine::LabelTTF* greeting = engine::LabelTTF::create("developer test", "fnt/fzcy.ttf", 24);
  greeting->setPosition(win.width / 2, win.height - 40);
  addChild(greeting);
  add_greeting_picture(this);
  add_close_button();
  add_menus();
  // Done while the layer is being built, so the record is complete before a menu item can send
  // login or register, which pass no account of their own.
  fill_test_login();
  AddToMessageWnd();
  return true;
}

// Builds the text menus from one table, so a new test needs an entry here, a command number in the
// header and a case in onCommand().
void CCValdrinaScene2::add_menus() {
  const engine::Size win = engine::Director::instance()->getWinSize();
  // Each entry gives a menu's rows and its middle point, not its top. The four friend items reach
  // 45 above and below half the window height, which has to leave room for the task menu under
  // them at the same x.
  const struct {
    std::vector<std::pair<const char*, int>> items;
    float x, y;
  } menus[] = {
      {{{"domodal", kCmdDoModal},
        {"connect", kCmdConnect},
        {"disconnect", kCmdDisconnect},
        {"login", kCmdLogin},
        {"logout", kCmdLogout},
        {"getplayerinfo", kCmdPlayerInfo},
        {"register", kCmdRegister},
        {"new item", kCmdNewItem},
        {"update item", kCmdUpdateItem},
        {"use item", kCmdUseItem},
        {"slot item", kCmdSlotItem},
        {"equitment item", kCmdEquipItem},
        {"change name", kCmdChangeName}},
       200, win.height / 2},
      {{{"general test", kCmdGeneralTest},
        {"general onbattle", kCmdGeneralOnBattle},
        {"use honor", kCmdUseHonor},
        {"recharge", kCmdRecharge},
        {"new soul(reserve)", kCmdSoulReserve},
        {"new soul(commit)", kCmdSoulCommit},
        {"update soul", kCmdUpdateSoul},
        {"new skill", kCmdNewSkill},
        {"update skill", kCmdUpdateSkill}},
       420, win.height / 2},
      {{{"get friend", kCmdGetFriend},
        {"add friend", kCmdAddFriend},
        {"delete friend", kCmdDeleteFriend},
        {"momo friend", kCmdMomoFriend}},
       600, win.height / 2},
      {{{"get task reward", kCmdTaskReward}, {"accept task", kCmdLogout}}, 600, win.height / 6},
      {{{"get group info", kCmdGroupInfo},
        {"get group update", kCmdGroupUpdate},
        {"create group", kCmdNewGroup},
        {"enter group", kCmdEnterGroup},
        {"leave group", kCmdLeaveGroup}},
       820, win.height * 3 / 4},
      {{{"talk on hall", kCmdTalkHall},
        {"talk on battle", kCmdTalkBattle},
        {"talk uid", kCmdTalkUid},
        {"talk on club", kCmdTalkClub},
        {"no define", kCmdTalkUndefined}},
       820, win.height / 4},
  };
  for (const auto& m : menus) {
    engine::Menu* menu = text_menu(m.items, kMenuFontSize);
    menu->setPosition(m.x, m.y);
    addChild(menu);
  }
}

void CCValdrinaScene2::add_close_button() {
  engine::Sprite* normal = picture(kCloseNormal);
  engine::Sprite* selected = picture(kCloseSelected);
  // The button needs both pictures. If either fails to load the screen goes without it, and the
  // other menus still work.
  if (!normal || !selected) return;
  const engine::Size win = engine::Director::instance()->getWinSize();
  engine::MenuItem* close = engine::MenuItemSprite::create(normal, selected);
  close->setCommand(kCmdClose);
  engine::Menu* menu = engine::Menu::createWithItems({close});
  // The margin is measured from the window's top right corner to the menu's origin, where the
  // single item sits.
  menu->setPosition(win.width - kCloseMargin, win.height - kCloseMargin);
  addChild(menu, 1);
}

// Asks for the whole test list in one request. Only word1 of each item is set; the other fields
// keep the values a new request starts with.
void CCValdrinaScene2::send_new_items() {
  CSSNewItemRequest items;
  items.lead_word = own_uid();
  // count is both the write position and the final number of items, so it ends at 6 for the
  // present list. This relies on a new request starting with a count of 0.
  for (unsigned id : kTestNewItems) items.items[items.count++].word1 = id;
  post_gm_command(GM_INNER_NEW_ITEM, items);
}

void CCValdrinaScene2::send_new_skill() {
  CSSNewSkillRequest skill;
  // The own uid goes into the inner request here and again into the outer command in
  // post_gm_command().
  skill.lead_word = own_uid();
  skill.word1 = kTestNewSkill;
  post_gm_command(GM_INNER_NEW_SKILL, skill);
}

// Overwrites the pending login record in the shared player document, so whatever account was
// waiting there is replaced as soon as the test layer is built.
void CCValdrinaScene2::fill_test_login() {
  const client_settings& settings = client_settings::instance();
  const std::string account = settings.text("developer_test_account");
  const std::string server = settings.text("developer_test_server");
  // The setting has to stay between 0 and 65535, because the cast keeps only the low 16 bits:
  // 70000 would become 4464. kTestPort is used when the setting is absent.
  const unsigned short port = static_cast<unsigned short>(settings.number("developer_test_port", kTestPort));
  login_info& login = doc()->login;
  // One setting fills the account name, the user id and both text fields, so the test account has
  // to match in all of them.
  copy_field(login.account_name, account.c_str());
  copy_field(login.user_id, account.c_str());
  copy_field(login.pass_text, account.c_str());
  copy_field(login.second_text, account.c_str());
  // The account server and the game server get the same address and port, so a single test server
  // must answer for both.
  copy_field(login.account_server_ip, server.c_str());
  login.account_server_port = port;
  copy_field(login.game_server_ip, server.c_str());
  login.game_server_port = port;
  copy_field(login.channel_id, kTestChannel);
  login.role_kind = kTestRoleKind;
  login.guest_flag = 1;
}

long CCValdrinaScene2::OnWndMsg(unsigned message, long wparam, long lparam) {
  // Only menu commands are handled here. The result is 1 for each of them, also for those that
  // onCommand() ignores.
  if (message != WM_COMMAND_MSG) return Layer::OnWndMsg(message, wparam, lparam);
  onCommand(int(wparam));
  return 1;
}

// Turns a command number into its request. The arguments are fixed test values, apart from the own
// uid and name, which come from the player data. Several labels share a body, so check the
// neighbouring cases before changing one.
void CCValdrinaScene2::onCommand(int command) {
  switch (command) {
    case kCmdConnect:
      // Connect and disconnect use the same call on the same slot and differ only in the second
      // argument, 0 here and 1 below.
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
    case kCmdNewItem:
      send_new_items();
      break;
    case kCmdUpdateItem:
      doc()->update_item(kTestItem, 1, 0);
      break;
    // Use and slot send the same slot request, with the test item and its slot target.
    case kCmdUseItem:
    case kCmdSlotItem:
      doc()->slot_item(kTestItem, 0, kTestSlotTarget);
      break;
    case kCmdEquipItem: {
      // equipment_item() takes a pointer and a count, so the constant needs a local variable whose
      // address can be passed.
      const unsigned item = kTestItem;
      doc()->equipment_item(&item, 1, 0);
      break;
    }
    case kCmdChangeName:
      // Sends the name the player already has, which tries the request without needing a new name.
      doc()->change_name(doc()->data.own.kernel.name);
      break;
    case kCmdTaskReward:
      doc()->get_task_reward(0, 0);
      break;
    case kCmdGeneralTest:
      doc()->charm_general(kTestGeneral, 0);
      break;
    case kCmdGeneralOnBattle:
    case kCmdUseHonor:
    case kCmdRecharge:
    case kCmdSoulReserve:
      // Commands 22 to 25 enter here and run both steps, reserve and then commit. Command 26
      // enters at the next label and only commits.
      doc()->get_reserve_soul();
      [[fallthrough]];
    case kCmdSoulCommit:
      doc()->commit_soul(kSoulsTaken);
      break;
    case kCmdUpdateSoul:
    // Update soul shares this body and sends the new-skill request as well.
    case kCmdNewSkill:
      send_new_skill();
      break;
    case kCmdUpdateSkill:
      doc()->update_skill(kTestSkill, 0, 0);
      break;
    case kCmdGroupInfo:
      doc()->get_group_info(kTestGroupKind, 0);
      break;
    case kCmdGroupUpdate:
      doc()->get_group_update();
      break;
    case kCmdNewGroup:
      doc()->new_group(kTestGroupKind, kTestGroupMap);
      break;
    case kCmdEnterGroup:
      doc()->enter_group(0);
      break;
    case kCmdLeaveGroup:
      doc()->leave_group(0);
      break;
    case kCmdTalkHall:
      // Sends the same line seven times in a row from one click.
      for (int i = 0; i < kHallTalkLines; ++i) doc()->talk_on_channel(0, "abc");
      break;
    case kCmdTalkBattle:
      doc()->talk_on_channel(1, "defgj123");
      break;
    case kCmdTalkUid:
      doc()->talk_on_channel(10001, "hhhh1234");
      break;
    case kCmdGetFriend:
      doc()->get_friend();
      break;
    case kCmdAddFriend:
      doc()->add_friend(kTestFriend);
      break;
    case kCmdDeleteFriend:
      doc()->delete_friend(kTestFriend);
      break;
    case kCmdMomoFriend:
      doc()->momo_friend(kTestFriend);
      break;
    case kCmdClose:
      engine::end_and_exit(0);
      break;
    case kCmdDoModal:
      // Uses this layer as the dialog's parent. The value the dialog ends with is not read here.
      if (CCTestLayer* dialog = CCTestLayer::create()) dialog->doModal(this, 10);
      break;
    default:  // logout, accept task, talk on club and "no define" do nothing here
      break;
  }
}

CCTestLayer* CCTestLayer::create() { return engine::create_node<CCTestLayer>(); }

// Builds the dialog from the same helpers as the scene: a title, the greeting picture and one text
// menu to the right of the centre.
bool CCTestLayer::init() {
  if (!Layer::init()) return false;
  ModifyStyle(0, WS_FRAME);
  const engine::Size win = engine::Director::instance()->getWinSize();
  const engine::GLView* view = engine::Director::instance()->getOpenGLView();
  // The title's size follows the view's horizontal scale: 24 becomes 36 at a scale of 1.5. Without
  // a view the factor is 1.
  engine::LabelTTF* greeting =
      engine::LabelTTF::create("test dialog", kSystemFont, kDialogFontSize * (view ? view->getScaleX() : 1));
  greeting->setPosition(win.width / 2, win.height - 40);
  addChild(greeting);
  add_greeting_picture(this);
  engine::Menu* menu = text_menu(
      {{"enddialog 1", kCmdEnd1}, {"enddialog 2", kCmdEnd2}, {"enddialog 3", kCmdEnd3}, {"Quit", kCmdQuit}},
      kMenuFontSize);
  menu->setPosition(win.width / 2 + 200, win.height / 2);
  addChild(menu);
  setTouchPriority(kTestLayerTouchPriority);
  return true;
}

// Command 1 ends the dialog with 1, and commands 2 and 3 both end it with 2. These numbers overlap
// the scene's own, where 1 means connect, so they have a meaning only inside this class.
long CCTestLayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  if (message != WM_COMMAND_MSG) return Layer::OnWndMsg(message, wparam, lparam);
  if (wparam == kCmdEnd1) EndDialog(1);
  if (wparam == kCmdEnd2 || wparam == kCmdEnd3) EndDialog(2);
  return 1;
}
