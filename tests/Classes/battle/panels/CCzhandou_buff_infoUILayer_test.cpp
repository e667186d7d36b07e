// The buff panel: values above 1000 show their icon and percent; it refreshes
// on the revive answer, which it hears among the broadcasts.
#include "Classes/battle/panels/CCzhandou_buff_infoUILayer.h"

#include <gtest/gtest.h>

#include "engine_ext/window_functions.h"
#include "message_queue/package_header.h"
#include "tests/Classes/battle/panels/panel_fixture.h"

namespace {

using battle_panel_test::PanelTest;

// set_value only stores a number; icons and percents change when the revive answer arrives. The
// panel has no parent here, so the test holds it with retain until the end.
TEST_F(PanelTest, BuffsAboveTheBaseShowTheirPercentAfterTheReviveAnswer) {
  CCzhandou_buff_infoUILayer* panel = CCzhandou_buff_infoUILayer::create();
  ASSERT_NE(nullptr, panel);
  panel->retain();
  const auto shown = [panel] {
    std::string out;
    for (int i = 0; i < CCzhandou_buff_infoUILayer::kBuffs; ++i) {
      const bool icon = panel->getChildByTag(CCzhandou_buff_infoUILayer::kTagIcon + i)->isVisible();
      const bool value = panel->getChildByTag(CCzhandou_buff_infoUILayer::kTagValue + i)->isVisible();
      // Icon and percent have to appear together, so one text can stand for both.
      EXPECT_EQ(icon, value) << i;
      out += icon ? text_of(panel, CCzhandou_buff_infoUILayer::kTagValue + i) + " " : "- ";
    }
    return out;
  };
  EXPECT_EQ("- - - - ", shown()) << "nothing kept yet";
  // The base is 1000 and ten units are one percent: 1200 shows 20% and 1505 shows 50%, the rest
  // dropped. 900 and 1000 are not above the base and stay hidden.
  panel->set_value(0, 1200);
  panel->set_value(1, 900);
  panel->set_value(2, 1505);
  panel->set_value(3, 1000);
  panel->set_value(4, 2000);  // no fifth buff
  PHDR other;
  other.id = 0x20d8;
  // The header travels as its address, so it has to live until the call returns.
  CCNotifyAllMessageWnd(CCzhandou_buff_infoUILayer::kMsgServer, reinterpret_cast<long>(&other), 0);
  EXPECT_EQ("- - - - ", shown()) << "another answer";
  PHDR revive;
  revive.id = CCzhandou_buff_infoUILayer::kReviveAnswer;
  CCNotifyAllMessageWnd(CCzhandou_buff_infoUILayer::kMsgServer, reinterpret_cast<long>(&revive), 0);
  EXPECT_EQ("20% - 50% - ", shown());
  panel->release();
}

}  // namespace
