/*
 * Builds the screen in two steps, construction then init, and hands it out autoreleased, so a
 * caller that wants to keep it must give it a parent or retain it.
 */
#include "Classes/ui/tips/CCLevelCopyUILayer.h"

#include "message_queue/thread_log.h"

CCLevelCopyUILayer* CCLevelCopyUILayer::create() {
  auto* screen = new CCLevelCopyUILayer();
  if (!screen->init()) {
    screen->release();
    LOG_WARN("level copy: template %d failed", kTemplateId);
    return nullptr;
  }
  screen->autorelease();
  LOG_INFO("level copy: created");
  return screen;
}

void CCLevelCopyUILayer::set_stage(int stage) {
  m_stage = stage;
  LOG_INFO("level copy: stage %d", stage);
}
