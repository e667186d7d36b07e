/*
 * Runs the login panel: it finds the template's parts, animates the emblem, starts the music and
 * passes menu commands to the parent frame. onEnter() has to centre the window and call bind()
 * first, because the later steps use the panel's position and the stored child pointers. Any of
 * those pointers may stay null when the template lacks the child, and the methods using them then
 * do nothing. The start and server-list items stay off until enable_items(true) is called.
 */
#include "Classes/flow/CClogin_layerUILayer.h"

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/runtime/sound_manager.h"
#include "message_queue/singleton.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"

namespace {

constexpr const char* kFont = "fnt/fzcy.ttf";
constexpr float kFontSize = 24;
// The mute bits of the settings word.
constexpr unsigned kSoundOffBits = 0xFF0000;

}  // namespace

CClogin_layerUILayer* CClogin_layerUILayer::create() { return create_ui_screen<CClogin_layerUILayer>(kTemplateId); }

void CClogin_layerUILayer::onEnter() {
  CCUILayer::onEnter();
  center_window();
  bind();
  enable_items(false);
  run_emblem();
  player_doc* doc = singleton_t<player_doc>::instance();
  sound_manager_t* sound = singleton_t<sound_manager_t>::instance();
  // One set bit in the mask is enough to leave both switches as they are; the music is requested
  // below in either case.
  if (!(doc->data.settings_word & kSoundOffBits)) {
    sound->enable_music(true);
    sound->enable_effect(true);
  }
  sound->play_music(kMusicLogin, true);
  const engine::Size win = engine::Director::instance()->getWinSize();
  if (engine::Node* left = group_ ? group_->getChildByTag(kTagLeftNode) : nullptr) {
    // Moves the node from the centred panel's edge to the window's. With a window of 1136 and a
    // panel of 960 it shifts 88 to the left.
    left->setPosition(left->getPosition().x - (win.width - getContentSize().width) / 2, left->getPosition().y);
  }
  if (PluginChannel::getInstance()->getChannelId() == kExtraItemChannel) add_channel_item();
  // An empty account name marks the document for a channel login on entry.
  if (!doc->login.account_name[0]) doc->channel_login_on_entry = 1;
}

void CClogin_layerUILayer::bind() {
  frame_ = getChildByTag(kTagFrame);
  if (!frame_) return;
  emblem_ = frame_->getChildByTag(kTagEmblem);
  group_ = frame_->getChildByTag(kTagGroup);
  if (engine::Node* holder = frame_->getChildByTag(kTagNameHolder)) {
    name_ = dynamic_cast<engine::LabelTTF*>(holder->getChildByTag(kTagName));
  }
}

void CClogin_layerUILayer::run_emblem() {
  if (!emblem_) return;
  using namespace engine;
  // Each half lasts one second, so a full cycle takes two and turns the emblem by 100 degrees. The
  // scales are absolute, so the size does not drift over many cycles.
  auto* shrink = Spawn::create({RotateBy::create(1, 50), ScaleTo::create(1, 0.94f), FadeTo::create(1, 100)});
  auto* grow = Spawn::create({RotateBy::create(1, 50), ScaleTo::create(1, 1.06f), FadeTo::create(1, 255)});
  emblem_->runAction(RepeatForever::create(Sequence::create({shrink, grow})));
}

void CClogin_layerUILayer::add_channel_item() {
  const engine::Size win = engine::Director::instance()->getWinSize();
  const char* text = singleton_t<global_config_t>::instance()->get_string(kTextSwitchAccount);
  engine::MenuItemLabel* item = engine::MenuItemLabel::create(engine::LabelTTF::create(text, kFont, kFontSize));
  item->setCommand(kCmdSwitchAccount);
  // The place is the window's: the panel is centred in it.
  item->setPosition(win.width - 80 - getPosition().x, win.height - 30 - getPosition().y);
  engine::Menu* menu = engine::Menu::createWithItems({item});
  // With the menu at the origin, the item's coordinates are the panel's own, which is why the
  // panel's position was subtracted above.
  menu->setPosition(0, 0);
  addChild(menu, 10);
}

long CClogin_layerUILayer::onCommand(long command, long value) {
  // Passes the command and value on unchanged, including those of the extra channel item.
  SendParentFrameMessage(WM_COMMAND_MSG, command, value);
  return 0;
}

void CClogin_layerUILayer::set_server_name(const char* name) {
  if (name_) name_->setString(name);
}

void CClogin_layerUILayer::enable_items(bool on) {
  if (!group_) return;
  for (int tag : {kTagItem0, kTagItem1}) {
    // The cast skips a tag that is missing or is not a menu item.
    if (auto* item = dynamic_cast<engine::MenuItem*>(group_->getChildByTag(tag))) item->setEnabled(on);
  }
}
