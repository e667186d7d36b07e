/*
 * Shows one server's name and state picture and reports a tap with the stored server id. init
 * finds the two children, and either may be absent. set_server_id fills them from the
 * configuration and stores the id, which onButtonClicked sends to the parent frame; it is -1 until
 * a known server has been set.
 */
#include "Classes/flow/CCserver_itemUILayer.h"

#include "Classes/data/global_config.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/sprite.h"

namespace {

constexpr unsigned kFlagState2 = 0x2, kFlagState4 = 0x4;

}  // namespace

CCserver_itemUILayer* CCserver_itemUILayer::create() { return create_ui_screen<CCserver_itemUILayer>(kTemplateId); }

bool CCserver_itemUILayer::init() {
  if (!CCUILayer::init()) return false;
  name_ = dynamic_cast<engine::LabelTTF*>(getChildByTag(kTagName));
  state_ = dynamic_cast<engine::Sprite*>(getChildByTag(kTagState));
  // A finger that slides over the list to scroll it does not choose a server.
  m_flags |= kClickSlop;
  return true;
}

void CCserver_itemUILayer::set_server_id(int id) {
  const server_item* server = singleton_t<global_config_t>::instance()->get_server_item(id);
  if (!server) return;
  if (name_) name_->setString(server->name);
  if (state_) {
    // Flag 0 hides the icon. A flag with neither known bit, such as 0x1, leaves the icon as it
    // was.
    if (server->flag == 0) state_->setVisible(false);
    // Bit 0x4 is looked at last, so its picture wins.
    if (server->flag & kFlagState2) show_state(kSpriteState2);
    if (server->flag & kFlagState4) show_state(kSpriteState4);
  }
  server_id_ = id;
}

void CCserver_itemUILayer::show_state(int common_sprite) {
  // Callers must have checked state_. Without a frame the sprite keeps its previous picture but is
  // still made visible.
  if (engine::SpriteFrame* frame = ui_sprite_frame(CCUITemplate::shareTemplate()->common_sprite[common_sprite])) {
    state_->setDisplayFrame(frame);
  }
  state_->setVisible(true);
}

long CCserver_itemUILayer::onButtonClicked(long, long) {
  SendParentFrameMessage(WM_COMMAND_MSG, kCmdChosen, server_id_);
  return 0;
}

std::string CCserver_itemUILayer::describe() const { return "server " + std::to_string(server_id_); }
