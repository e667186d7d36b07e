/*
 * Shows one item by id and routes its get button by the item's type. The icon is looked up by tag
 * on each use, and a cell without one skips the icon steps. onButtonClicked passes items that are
 * neither stones nor scrolls to open_source, which picks a stage from the drop index.
 */
#include "Classes/ui/tips/CCsimple_itemUILayer.h"

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/ui/tips/CCTipsLayer.h"
#include "Classes/ui/tips/stage_map_entry.h"
#include "Classes/ui/tips/tip_fill.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }

}  // namespace

CCsimple_itemUILayer::CCsimple_itemUILayer() : CCUILayer(kTemplateId) { m_priority = kTouchPriority; }

CCsimple_itemUILayer* CCsimple_itemUILayer::create() { return create_ui_screen<CCsimple_itemUILayer>(kTemplateId); }

CCMyitemSprite* CCsimple_itemUILayer::icon() const { return dynamic_cast<CCMyitemSprite*>(getChildByTag(kTagIcon)); }

void CCsimple_itemUILayer::set_dict(int id) {
  // m_dict starts at 0, so a first call with 0 leaves the icon alone too.
  if (id == m_dict) return;
  m_dict = id;
  if (CCMyitemSprite* i = icon()) i->initWithItemDict(id, 0, 0, 1);
}

void CCsimple_itemUILayer::set_label(const std::string& text) { tip_fill::set_text(this, kTagLabel, text); }

void CCsimple_itemUILayer::onEnter() {
  CCUILayer::onEnter();
  // Set again at each enter, so a dialog that wants the icon's tips or level must turn them on
  // after the cell has entered.
  if (CCMyitemSprite* i = icon()) {
    i->enable_tips(false);
    i->show_level(false);
    i->show_amount(false);
  }
}

long CCsimple_itemUILayer::onButtonClicked(long command, long tag) {
  if (command != kCmdGet) return CCUILayer::onButtonClicked(command, tag);
  // An empty cell swallows the click.
  if (m_dict == 0) return 1;
  const int type = singleton_t<global_config_t>::instance()->get_item_type(unsigned(m_dict));
  if (type == kTypeStone) {
    // The cell's handle goes along, so the parent can tell which cell asked.
    if (auto* parent = getParent()) parent->SendMessage(kMsgWalk, m_dict, GetHandle());
  } else if (type == kTypeStoneScroll) {
    SendParentFrameMessage(kMsgBuy, m_dict, doc()->calc_item_amount(unsigned(m_dict), false));
  } else {
    open_source();
  }
  return 1;
}

// The first stage that drops the item, once the player has opened it: the
// tip holding the cell closes and the stage screen opens over the owner.
void CCsimple_itemUILayer::open_source() {
  const auto& drops = singleton_t<global_config_t>::instance()->drop_index;
  const auto hit = drops.find(m_dict);
  // Looks at the front stage alone, even if a later one is open. A missing or empty entry gives 0,
  // which ends in the same message as an unopened stage.
  const int stage = hit == drops.end() || hit->second.empty() ? 0 : hit->second.front();
  if (stage == 0 || !doc()->is_stage_opened(stage)) {
    doc()->show_float_message(kTextNoSource);
    return;
  }
  engine::Node* over = dynamic_cast<engine::Node*>(CCWnd::FromHandle(m_owner));
  if (!over) over = engine::Director::instance()->getRunningScene();
  retain();  // closing the tip may take the cell with it
  // Closes the nearest enclosing tip and stops there; a cell outside a tip closes nothing.
  for (engine::Node* n = getParent(); n; n = n->getParent()) {
    if (auto* tip = dynamic_cast<CCTipsLayer*>(n)) {
      tip->safeRemoveFromParent();
      break;
    }
  }
  if (CCUILayer* screen = over ? make_stage_map(stage) : nullptr) {
    screen->doModal(over, false, 10);
  } else {
    LOG_WARN("item cell: no screen to open stage %d over", stage);
  }
  // The cell may be gone after this, so no member may be used below it.
  release();
}
