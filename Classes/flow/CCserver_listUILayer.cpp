/*
 * Fills the dialog on entry: recent servers are laid over the slot children, then the list gets an
 * item for each listed server. An item reports its tap as a command, which onCommand passes on as
 * a notice to the parent frame. The recent servers are added before the list is checked, so they
 * appear even without a list child.
 */
#include "Classes/flow/CCserver_listUILayer.h"

#include <algorithm>

#include "Classes/data/player_doc.h"
#include "Classes/flow/CCserver_itemUILayer.h"
#include "Classes/flow/server_sort.h"
#include "Classes/ui/widgets/CCListLayer.h"
#include "message_queue/singleton.h"

namespace {

// The developer bit of the state flags word that lists the hidden servers too.
constexpr unsigned kShowHiddenServers = 0x20000;

}  // namespace

CCserver_listUILayer* CCserver_listUILayer::create() { return create_ui_screen<CCserver_listUILayer>(kTemplateId); }

void CCserver_listUILayer::onEnter() {
  CCUILayer::onEnter();
  center_window();
  list_ = dynamic_cast<CCListLayer*>(getChildByTag(kTagList));
  add_recent_servers();
  if (!list_) return;
  list_->set_column(kColumns);
  init_items();
  list_->move_to_top();
}

void CCserver_listUILayer::add_recent_servers() {
  const player_doc* doc = singleton_t<player_doc>::instance();
  const engine::Node* first = getChildByTag(kTagSlot0);
  if (!first) return;
  // The first slot's size serves for all the recent items; without that slot none are added.
  const engine::Size size = first->getContentSize();
  // A count of 5 is cut to 3, and a count of 0 adds nothing.
  const int recent = std::min<int>(doc->recent_server_count, kRecentSlots);
  for (int i = 0; i < recent; ++i) {
    const engine::Node* slot = getChildByTag(kTagSlot0 + i);
    CCserver_itemUILayer* item = slot ? CCserver_itemUILayer::create() : nullptr;
    if (!item) continue;
    item->setContentSize(size);
    // The item is moved from the slot's position by half its size, left and down: a slot at (200,
    // 100) and a size of 80 by 40 give (160, 80).
    item->setPosition(slot->getPosition().x - size.width / 2, slot->getPosition().y - size.height / 2);
    item->set_server_id(int(doc->recent_servers[i].server_id));
    addChild(item, 1, kTagRecentItem0 + i);
  }
}

void CCserver_listUILayer::init_items() {
  // list_ must be set by now, as it is used below without a check; onEnter makes sure of that.
  const bool show_hidden = singleton_t<player_doc>::instance()->get_player_flag() & kShowHiddenServers;
  const std::vector<server_sort> servers = listed_servers(show_hidden);
  for (std::size_t k = 0; k < servers.size(); ++k) {
    const int tag = int(k);
    auto* item = dynamic_cast<CCserver_itemUILayer*>(list_->getContainer()->getChildByTag(tag));
    if (!item) {
      item = CCserver_itemUILayer::create();
      if (!item) continue;
      list_->addChild(item, 1, tag);
    }
    item->set_server_id(int(servers[k].id));
  }
}

long CCserver_listUILayer::onCommand(long command, long value) {
  if (command != CCserver_itemUILayer::kCmdChosen) return CCUILayer::onCommand(command, value);
  // The notice goes out before the dialog ends, so the parent gets the server id while this layer
  // is still open.
  SendParentFrameMessage(WM_NOTIFY_MSG, kNotifyServerChosen, value);
  EndDialog(0);
  return 0;
}
