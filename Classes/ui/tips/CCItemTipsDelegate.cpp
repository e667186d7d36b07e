#include "Classes/ui/tips/CCItemTipsDelegate.h"

namespace {

engine::Node* installed = nullptr;
item_tips_call last;
int count = 0;

}  // namespace

engine::Node* CCItemTipsDelegate::showDictTips(int item, engine::Node* owner, const engine::Point& point,
                                               const engine::Size& size, int amount, int mode) {
  last = item_tips_call{item, owner, point, size, amount, mode};
  ++count;
  return installed;
}

void CCItemTipsDelegate::install_tip(engine::Node* tip) { installed = tip; }

const item_tips_call& CCItemTipsDelegate::last_call() { return last; }

int CCItemTipsDelegate::calls() { return count; }
