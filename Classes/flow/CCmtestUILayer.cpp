/*
 * Runs developer tests from button commands: one pays for a fixed product through the channel
 * plugin, two swap a child of the template for an armature, and one sets a role running. The layer
 * is created only under the developer lock, and init fails unless the children in kBoundTags
 * exist. The run command looks its role up by tag, so it has an effect only when a role display
 * stands there, as the first armature command can leave one.
 */
#include "Classes/flow/CCmtestUILayer.h"

#include <cstdio>

#include "Classes/data/login_info.h"
#include "Classes/flow/developer_lock.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/displays/roleSimpleDisplay.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"

namespace {

// The default plays of a role display: standing, running.
constexpr int kPlayIdle = 1, kPlayRun = 2;
constexpr int kBoundTags[] = {1, 3, 2};

}  // namespace

bool bind_test_children(const engine::Node* layer) {
  for (int tag : kBoundTags) {
    if (!layer->getChildByTag(tag)) {
      LOG_ERROR("developer test layer: template %d has no child %d", CCmtestUILayer::kTemplateId, tag);
      return false;
    }
  }
  return true;
}

CCmtestUILayer* CCmtestUILayer::create() {
  if (!developer_lock_open()) return nullptr;
  return create_ui_screen<CCmtestUILayer>(kTemplateId);
}

bool CCmtestUILayer::init() {
  if (!CCUILayer::init() || !bind_test_children(this)) return false;
  // Comes after both checks, so a layer that fails init is not registered here.
  AddToMessageWnd();
  return true;
}

long CCmtestUILayer::onButtonClicked(long command, long tag) {
  switch (command) {
    case kCmdTestPurchase:
      test_purchase();
      return 1;
    case kCmdArmature:
      // The cast gives null both when no armature was built and when it is not a role display; the
      // command still counts as handled.
      if (auto* role = dynamic_cast<roleSimpleDisplay*>(replace_by_armature(kTagArmature, kArmature))) {
        role->set_default_play(kPlayIdle);
      }
      return 1;
    case kCmdSecondArmature:
      replace_by_armature(kTagSecondArmature, kSecondArmature);
      return 1;
    case kCmdRun:
      if (auto* role = dynamic_cast<roleSimpleDisplay*>(getChildByTag(kTagArmature))) role->set_default_play(kPlayRun);
      return 1;
    default:
      return CCUILayer::onButtonClicked(command, tag);
  }
}

void CCmtestUILayer::test_purchase() {
  // Zeroes the whole struct first, so the fields not set below hold zero.
  product_item item{};
  copy_field(item.product_id, "gold");
  copy_field(item.product_name, "test01");
  item.amount = 1;
  item.price = kTestPrice;
  std::snprintf(item.group_text, sizeof item.group_text, "group=%d", kTestGroup);
  PluginChannel::getInstance()->pay_product(&item);
}

engine::Node* CCmtestUILayer::replace_by_armature(int tag, int armature) {
  // The new display is built before the old child is touched, so a failure leaves the old one in
  // place.
  engine::Node* display = singleton_t<armature_display_factory>::instance()->createArmature(armature);
  if (!display) {
    LOG_ERROR("test layer: armature %d not built", armature);
    return nullptr;
  }
  int z = 0;
  if (engine::Node* old = getChildByTag(tag)) {
    // Position and z are read before removeChild, which may free the old child. Without an old
    // child the display gets z 0 and keeps its own position.
    display->setPosition(old->getPosition());
    z = old->getZOrder();
    removeChild(old);
  }
  addChild(display, z, tag);
  return display;
}
