/*
 * Opens the tip that fits an item and positions it by the rectangle the caller passes. The uid
 * form of showTips() looks the item up and passes it to the item form, which builds equipment tips
 * itself and sends the other accepted types to showDictTips(), where the id range selects the
 * class. The paths share one order: open_tip() makes the tip and puts it on the overlay, the tip
 * is filled, and only then is it placed. A null result means that no tip was chosen or made.
 */
#include "Classes/ui/tips/CCItemTipsDelegate.h"

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/tips/item_tips.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"

// Height of the strip taken off the bottom by a cut; apply_cut() reads it at each call, so a
// change affects tips opened afterwards.
float CCItemTipsDelegate::m_cutting_offset_h = 48;

namespace {

struct reference {
  engine::Node* node;
  engine::Point point;
  engine::Size size;
};

// Made (from the layer cache when the template allows it), told its notify
// window and put on the overlay; the caller fills it, then it is placed.
template <class T>
T* open_tip(const reference& ref) {
  T* tip = create_ui_screen<T>(T::kTemplateId);
  if (!tip) return nullptr;
  // Set on each opening, with 0 when there is no asking node, so a reused tip does not keep the
  // handle of an earlier asker.
  tip->setNotifyHandle(ref.node ? ref.node->GetHandle() : 0);
  if (engine::Node* overlay = engine::Director::instance()->getNotificationNode()) {
    // A tip that already sits on the overlay is not added twice. Without an overlay the tip is
    // still returned, but has not been added here.
    if (tip->getParent() != overlay) overlay->addChild(tip);
  }
  return tip;
}

void place(CCTipsLayer* tip, const reference& ref) {
  tip->setReferencePosition(ref.point.x, ref.point.y, ref.size.width, ref.size.height);
}

// The common path for tips with an item id and optional buttons. The cut is worked out from the
// tip's content size at that moment, so it follows the fill, and it sets the adjustment before the
// tip is placed.
template <class T>
T* open_item_tip(const reference& ref, int item_id, int extra, int cut, std::initializer_list<int> cut_tags) {
  T* tip = open_tip<T>(ref);
  if (!tip) return nullptr;
  tip->set_item(item_id);
  tip->fill(item_id, extra);
  CCItemTipsDelegate::apply_cut(tip, cut != 0, cut_tags.begin(), int(cut_tags.size()));
  place(tip, ref);
  return tip;
}

int type_of(int item_id) { return singleton_t<global_config_t>::instance()->get_item_type(unsigned(item_id)); }

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The item instance the asking icon shows, 0 for another node.
int uid_of(engine::Node* node) {
  auto* icon = dynamic_cast<CCMyitemSprite*>(node);
  return icon ? icon->item_uid() : 0;
}

}  // namespace

// Shortens the background from below and hides the listed children, or undoes both. The call
// matters with cut false too: a tip reused from the cache gets back its full height, a zero
// adjustment and its buttons. The tip's own content size is left alone, so repeated calls do not
// shrink the background further.
void CCItemTipsDelegate::apply_cut(CCTipsLayer* tip, bool cut, const int* tags, int count) {
  const engine::Size size = tip->getContentSize();
  if (engine::Node* bg = tip->getChildByTag(CCUITemplate::kBackgroundTag)) {
    const float strip = cut ? m_cutting_offset_h : 0;
    const engine::Size s(size.width, size.height - strip);
    bg->setContentSize(s);
    const engine::Point anchor = bg->getAnchorPoint();
    // Keeps the top edge in place whatever the anchor: a tip 300 high with a strip of 48 gets a
    // background 252 high, and an anchor of 0.5 puts it at 48 + 126 = 174, covering 48 to 300.
    bg->setPosition(anchor.x * s.width, strip + anchor.y * s.height);
    tip->setAdjust(engine::Point(0, strip));
  }
  for (int i = 0; i < count; ++i) {
    if (engine::Node* b = tip->getChildByTag(tags[i])) b->setVisible(!cut);
  }
}

// The ranges include both ends, and an id in none of them, such as 11100, gives null. The
// equipment and wing tips ignore extra and cut, and the economy item tip ignores cut.
CCTipsLayer* CCItemTipsDelegate::showDictTips(int id, engine::Node* node, const engine::Point& point,
                                              const engine::Size& size, int extra, int cut) {
  const reference ref{node, point, size};
  if (in(id, 11000, 11099)) {
    // Wings share this id range with other equipment, so the configured item type decides.
    if (type_of(id) == 7) {
      auto* tip = open_tip<CCwing_dict_tipsUILayer>(ref);
      if (!tip) return nullptr;
      tip->fill(uid_of(node), id);
      place(tip, ref);
      return tip;
    }
    auto* tip = open_tip<CCequipment_dict_tipsUILayer>(ref);
    if (!tip) return nullptr;
    tip->fill(id);
    place(tip, ref);
    return tip;
  }
  if (in(id, 11101, 11299)) return open_item_tip<CCstone_tipsUILayer>(ref, id, extra, cut, {100, 101});
  if (in(id, 11300, 11395)) return open_item_tip<CCjewelleryUILayer>(ref, id, extra, cut, {100});
  if (in(id, 11396, 11467)) return open_item_tip<CCjewellery_materialUILayer>(ref, id, extra, cut, {101});
  if (in(id, 11468, 11562) || in(id, 12820, 12829)) {
    return open_item_tip<CCjewellery_scrollUILayer>(ref, id, extra, cut, {100, 101});
  }
  if (in(id, 11700, 11899) || in(id, 12830, 12839)) {
    return open_item_tip<CCstone_scrollUILayer>(ref, id, extra, cut, {100, 101});
  }
  if (in(id, 11900, 11999)) return open_item_tip<CCbox_tipsUILayer>(ref, id, extra, cut, {100, 101});
  if (in(id, 12100, 12799)) {
    auto* tip = open_tip<CCgift_tipsUILayer>(ref);
    if (!tip) return nullptr;
    tip->set_item(id);
    tip->fill(id, extra);
    // This tip takes the cut through its own place() instead of apply_cut().
    tip->place(cut != 0, point.x, point.y, size.width, size.height);
    return tip;
  }
  if (in(id, 12800, 12819)) return open_item_tip<CCtotem_tipsUILayer>(ref, id, extra, cut, {100});
  if (in(id, 12840, 12859)) return open_item_tip<CCwing_drugUILayer>(ref, id, extra, cut, {7});
  if (in(id, 12900, 12999)) {
    auto* tip = open_tip<CCeconomy_item_tipsUILayer>(ref);
    if (!tip) return nullptr;
    tip->fill(id, extra);
    place(tip, ref);
    return tip;
  }
  return nullptr;
}

CCTipsLayer* CCItemTipsDelegate::showTips(const item_info* item, engine::Node* node, const engine::Point& point,
                                          const engine::Size& size, int extra, int cut) {
  // An item whose base id has no configuration record gets no tip.
  if (!item || !singleton_t<global_config_t>::instance()->get_item_base_item(item->base_id)) return nullptr;
  const int id = int(item->base_id);
  const int type = type_of(id);
  const reference ref{node, point, size};
  if (in(type, 1, 7)) {
    // Both classes are handled through the equipment pointer, so wings go through the same fill,
    // cut and placement as the rest.
    CCequipment_tipsUILayer* tip = type == 7 ? open_tip<CCwing_tipsUILayer>(ref) : open_tip<CCequipment_tipsUILayer>(ref);
    if (!tip) return nullptr;
    tip->set_uid(int(item->uid));
    tip->set_item(id);
    tip->fill(id, extra);
    static const int kButtons[] = {100, 101, 102};
    apply_cut(tip, cut != 0, kButtons, 3);
    place(tip, ref);
    return tip;
  }
  // These types have tips chosen by id; a type outside this list and outside 1 to 7 gives null.
  const bool by_id = type == 16 || type == 17 || type == 27 || type == 18 || type == 26 || type == 28 ||
                     type == 29 || in(type, 19, 23);
  if (!by_id) return nullptr;
  // Passes 0 for the cut, so the caller's cut affects only the equipment tips above.
  CCTipsLayer* tip = showDictTips(id, node, point, size, extra, 0);
  // showDictTips() knows only the base id, so the instance is set after the tip is filled and
  // placed. The cast gives null for a null tip or one of another class, and the uid is then
  // skipped.
  if (auto* item_tip = dynamic_cast<CCitemTipsLayer*>(tip)) item_tip->set_uid(int(item->uid));
  return tip;
}

CCTipsLayer* CCItemTipsDelegate::showTips(int uid, engine::Node* node, const engine::Point& point,
                                          const engine::Size& size, int extra) {
  const item_info* item = singleton_t<player_doc>::instance()->get_item_info(unsigned(uid));
  // An unknown uid gives null; a known item is shown uncut.
  return item ? showTips(item, node, point, size, extra, 0) : nullptr;
}

// Needs no item: the tip is filled from the amount and the count alone.
CCTipsLayer* CCItemTipsDelegate::showEconomyTips(long long amount, int count, engine::Node* node,
                                                 const engine::Point& point, const engine::Size& size) {
  const reference ref{node, point, size};
  auto* tip = open_tip<CCeconomy_base_tipsUILayer>(ref);
  if (!tip) return nullptr;
  tip->fill(amount, count);
  place(tip, ref);
  return tip;
}
