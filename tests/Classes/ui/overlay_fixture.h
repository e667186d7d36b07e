#pragma once
// The global overlay as the shell installs it (notification node, entered by
// hand) and built as the start-up scene leaves (its sheet registered), over a
// running scene of sample screens; what a test left running is put back.
#include "Classes/data/global_config.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "tests/Classes/ui/templates/ui_fixture.h"

namespace ui_test {

// A window that records what is broadcast.
class Listener : public engine::Node {
 public:
  Listener() { AddToMessageWnd(); }
  ~Listener() override { RemoveMessageWnd(); }
  long OnWndMsg(unsigned message, long wparam, long lparam) override {
    heard.push_back({message, wparam, lparam});
    return 0;
  }
  std::vector<Heard> of(unsigned message) const {
    std::vector<Heard> out;
    for (const Heard& h : heard) {
      if (h.message == message) out.push_back(h);
    }
    return out;
  }
  std::vector<Heard> heard;
};

class OverlayTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    singleton_t<CCSceneResoureSp>::instance()->add("ui/overlay.plist", "ui/overlay.png");
    ASSERT_TRUE(singleton_t<global_config_t>::instance()->load_armature_table("armature_table.xml"));
    overlay = CCNotificationLayer::instance();
    overlay->setTouchEnabled(false);
    overlay->setContentSize(engine::Director::instance()->getWinSize());
    engine::Director::instance()->setNotificationNode(overlay);
    overlay->onEnter();
    overlay->startup_sub_system();
    overlay->cancel_wait_response(0);
    overlay->cancel_wait_input(-1);
    overlay->release_indicate_capture(-1);
    overlay->hide_scroll_message();
  }
  CCNotificationLayer* overlay = nullptr;
};

}  // namespace ui_test
