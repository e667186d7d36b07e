/*
 * Sets up the screen rig for the stage-tip tests, with a recording window placed under the HUD.
 * Commands and tip closings that reach the window pile up in its list, which a test reads next to
 * label texts and visibility flags.
 */
#include "tests/Classes/screens/world/stage_tip_fixture.h"

#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/tips/CCTipsLayer.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_ttf.h"

namespace stage_tip_test {

long NotifyScreen::OnWndMsg(unsigned message, long wparam, long lparam) {
  if (message == WM_COMMAND_MSG || message == CCTipsLayer::kMsgTipClosed) got.push_back({long(message), wparam, lparam});
  return 1;
}

void StageTipRig::SetUp() {
  ScreenRig::SetUp();
  start({});
  // If this fails, gtest skips the test body, so a map left null is never used there.
  ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/ui_stage_tip.xml"));
  singleton_t<CCSceneResoureSp>::instance()->add("ui/stage_tip.plist", "ui/stage_tip.png");
  map = NotifyScreen::create();
  hud->addChild(map);
}

void StageTipRig::TearDown() {
  CCTipsLayer::closeAllTips();
  ScreenRig::TearDown();
}

std::string StageTipRig::text(engine::Node* node, int tag) {
  auto* label = dynamic_cast<engine::LabelTTF*>(node->getChildByTag(tag));
  return label ? label->getString() : "<none>";
}

// The child must exist; only text() copes with a missing one.
bool StageTipRig::shown(engine::Node* node, int tag) { return node->getChildByTag(tag)->isVisible(); }

}  // namespace stage_tip_test
