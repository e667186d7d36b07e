/*
 * Shows many pages with just three content nodes. Every page has a light slot node in the
 * container, tagged with its page number, and the three nodes are moved between slots as the pager
 * settles. addChild supplies the nodes and the first three slots, reset_page_amount fits slots and
 * width to the count, and WM_PAGE_SETTLED triggers recycle.
 */
#include "Classes/ui/widgets/CCQuickSlidePageLayer.h"

#include <vector>

#include "Classes/ui/widgets/widget_messages.h"

using engine::Node;
using engine::Point;
using engine::Size;

CCQuickSlidePageLayer* CCQuickSlidePageLayer::create(const Size& viewSize, const Point& pageOffset) {
  return engine::create_node<CCQuickSlidePageLayer>(viewSize, pageOffset);
}

CCQuickSlidePageLayer::~CCQuickSlidePageLayer() {
  for (Node* page : pages_) {
    if (page) page->release();
  }
}

void CCQuickSlidePageLayer::addChild(Node* page0, Node* page1, Node* page2, int count) {
  Node* given[3] = {page0, page1, page2};
  for (int i = 0; i < 3; ++i) {
    // Retaining before releasing keeps a page alive when the same node is passed again for its
    // place.
    if (given[i]) given[i]->retain();
    if (pages_[i]) pages_[i]->release();
    pages_[i] = given[i];
    if (pages_[i]) {
      pages_[i]->setTag(-1);
      pages_[i]->ModifyStyle(WS_TOP, 0);
    }
  }
  // The lock holds back layout while slots are added, including the one in reset_page_amount;
  // unlocking lays out once.
  lock_relayout(true);
  for (int tag = 0; tag < 3; ++tag) {
    if (!getContainer()->getChildByTag(tag)) CCSlidePageLayer::addChild(Node::create(), 0, tag);
  }
  reset_page_amount(count);
  lock_relayout(false);
}

void CCQuickSlidePageLayer::reset_page_amount(int count) {
  Node* container = getContainer();
  if (count > 3) {
    for (int tag = 3; tag < count; ++tag) {
      if (!container->getChildByTag(tag)) add_page(Node::create(), 0, tag);
    }
    // A pager that shrinks keeps no slot past its last page.
    std::vector<Node*> extra;
    for (Node* slot : container->getChildren()) {
      if (slot->getTag() >= count) extra.push_back(slot);
    }
    // Slots are gathered first because removal changes the child list being walked. Going from 6
    // pages to 4 removes slots 4 and 5.
    for (Node* slot : extra) remove_page(slot, true);
  }
  count_ = count;
  set_content_width(float(count > 0 ? count : 0) * page_width());
  if (!locked()) reLayout();
}

// Fills the settled page's slot and its neighbours. With content in slots 1, 2 and 3, settling on
// page 3 leaves slot 4 free, and the node from slot 1 moves there. On page 0 the left neighbour
// does not exist and is skipped.
void CCQuickSlidePageLayer::recycle(int page) {
  Node* container = getContainer();
  std::vector<Node*> free_slots;
  bool placed[3] = {};
  for (int tag = page - 1; tag <= page + 1; ++tag) {
    Node* slot = tag >= 0 ? container->getChildByTag(tag) : nullptr;
    if (!slot) continue;
    bool holds = false;
    for (int i = 0; i < 3; ++i) {
      if (pages_[i] && pages_[i]->getParent() == slot) placed[i] = holds = true;
    }
    if (!holds) free_slots.push_back(slot);
  }
  std::size_t next = 0;
  for (int i = 0; i < 3 && next < free_slots.size(); ++i) {
    if (!pages_[i] || placed[i]) continue;
    // Without cleanup the page keeps its running actions, and the reference held in pages_ keeps
    // it alive between parents.
    if (pages_[i]->getParent()) pages_[i]->removeFromParentAndCleanup(false);
    free_slots[next]->addChild(pages_[i], 0, free_slots[next]->getTag());
    ++next;
  }
}

long CCQuickSlidePageLayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  if (message == WM_PAGE_SETTLED) recycle(int(wparam));
  return CCSlidePageLayer::OnWndMsg(message, wparam, lparam);
}
