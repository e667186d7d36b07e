// The guide operations of screens: the overlay's finger and input limit on a widget.
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/guide/CCmain_guideUILayer.h"
#include "Classes/ui/templates/CCUILayer.h"

namespace {

// fx and fy are fractions of the content size: on a 200 by 80 node, (0, 0.5) is the local point
// (0, 40), the middle of the left edge, which is then converted to world space.
engine::Point world_point(engine::Node* node, float fx, float fy) {
  const engine::Size& s = node->getContentSize();
  return node->convertToWorldSpace(engine::Point(s.width * fx, s.height * fy));
}

}  // namespace

void CCUILayer::indicate_item(engine::Node* node, int owner, float delay) {
  if (!node) return;
  CCNotificationLayer::instance()->show_indicate(world_point(node, 0, 0.5f), owner, delay, 0);
}

// An unknown id becomes a null node, which the other overload ignores, so nothing is shown.
void CCUILayer::indicate_item(int id, int owner, float delay) { indicate_item(find_item(id), owner, delay); }

void CCUILayer::input_limit_item(engine::Node* node, int owner) {
  if (!node) return;
  CCNotificationLayer::instance()->wait_input(world_point(node, 0, 0), node->getContentSize(), owner, false);
}

void CCUILayer::input_limit_item(int id, int owner) { input_limit_item(find_item(id), owner); }

void CCUILayer::indicate_limit_item(engine::Node* node, bool own, float delay, bool mask) {
  if (!node) return;
  // With own set, the finger and the limit carry this screen's handle, the same one onExit passes
  // when it releases them. With 0, that exit call names a different owner.
  const int owner = own ? GetHandle() : 0;
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  overlay->show_indicate(world_point(node, 0.5f, 0.5f), owner, delay, 0);
  overlay->wait_input(world_point(node, 0, 0), node->getContentSize(), owner, mask);
}

void CCUILayer::indicate_limit_item(int id, bool own, float delay, bool mask) {
  indicate_limit_item(find_item(id), own, delay, mask);
}

void CCUILayer::cancel_indicate_limit() {
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  overlay->show_indicate(false);
  overlay->cancel_wait_input(-1);
}

void CCUILayer::indicate_show_main_guide(bool show) { CCmain_guideUILayer::show(show); }
