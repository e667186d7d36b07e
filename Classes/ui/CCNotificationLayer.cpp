#include "Classes/ui/CCNotificationLayer.h"

CCNotificationLayer* CCNotificationLayer::instance() {
  static CCNotificationLayer* overlay = [] {
    CCNotificationLayer* layer = create();
    if (layer) layer->retain();  // the overlay's own reference: it lives as long as the process
    return layer;
  }();
  return overlay;
}

CCNotificationLayer* CCNotificationLayer::create() { return engine::create_node<CCNotificationLayer>(); }

void CCNotificationLayer::onEnter() {
  Layer::onEnter();
  ModifyStyle(0, WS_TOP);
  scheduleUpdate();
  setKeypadEnabled(true);
}
