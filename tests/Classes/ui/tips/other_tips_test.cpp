// The skill and chat-role tips opened on the overlay: the skill's record (and
// an unknown skill's emptied lines), and the chat role's two actions sent to
// the notify window through real touches.
#include "Classes/ui/tips/other_tips.h"

#include <gtest/gtest.h>

#include "platform/engine/label_ttf.h"
#include "tests/Classes/ui/tips/tips_fixture.h"

namespace {

using ui_test::Heard;

class OtherTipsTest : public ui_test::TipsTest {
 protected:
  static std::string text(engine::Node* tip, int tag) {
    return static_cast<engine::LabelTTF*>(tip->getChildByTag(tag))->getString();
  }
};

TEST_F(OtherTipsTest, TheSkillTipShowsItsRecordAndEmptiesAnUnknownOne) {
  auto* tip = create_ui_screen<CCskill_tipsUILayer>(CCskill_tipsUILayer::kTemplateId);
  ASSERT_NE(nullptr, tip);
  tip->set_skill(16901);
  tip->show();
  frames(1);
  EXPECT_EQ(overlay, tip->getParent());
  EXPECT_EQ("Fire Ring", text(tip, 0));
  EXPECT_EQ("Burns every foe near.", text(tip, 2));
  EXPECT_EQ("30", text(tip, 3));
  EXPECT_EQ("1.5 seconds", text(tip, 4));
  EXPECT_TRUE(tip->getChildByTag(5)->isVisible());
  CCTipsLayer::closeAllTips();

  tip = create_ui_screen<CCskill_tipsUILayer>(CCskill_tipsUILayer::kTemplateId);
  tip->set_skill(16999);
  tip->show();
  frames(1);
  EXPECT_EQ("ui00_icon_di.png", tip->getChildByTag(1)->describe());
  EXPECT_EQ("", text(tip, 2));
  EXPECT_EQ("", text(tip, 3));
  EXPECT_EQ("", text(tip, 4));
}

TEST_F(OtherTipsTest, TheChatRoleTipAsksItsWindowAndCloses) {
  ui_test::RecordingScreen* screen = open_screen(9010);
  for (const auto& [x, choice] : {std::pair<float, long>{60, 1}, {180, 2}}) {
    auto* tip = create_ui_screen<CCchatrole_tipsUILayer>(CCchatrole_tipsUILayer::kTemplateId);
    ASSERT_NE(nullptr, tip);
    tip->set_role(77, "Mira");
    tip->setNotifyHandle(screen->GetHandle());
    tip->show();  // centred: its corner at (360, 260)
    frames(1);
    EXPECT_EQ("Mira", text(tip, 0));
    const long handle = tip->GetHandle();
    engine_test::tap(360 + x, 260 + 24);
    EXPECT_EQ(Heard({WM_COMMAND_MSG, choice, handle}), screen->heard_of(WM_COMMAND_MSG).back());
    EXPECT_EQ(nullptr, tip->getParent());
    frames(1);
  }
}

// The box menu comes from the layer cache like the tips and, taken from it
// again, still holds the entries of its template.
TEST_F(OtherTipsTest, TheBoxMenuKeepsItsTwoEntriesThroughTheCache) {
  auto* menu = create_ui_screen<CCbox_menuUILayer>(CCbox_menuUILayer::kTemplateId);
  ASSERT_NE(nullptr, menu);
  ASSERT_NE(nullptr, menu->first_entry());
  EXPECT_EQ(menu->getChildByTag(2), menu->first_entry());
  EXPECT_EQ(menu->getChildByTag(3), menu->second_entry());
  overlay->addChild(menu);
  frames(1);
  overlay->removeChild(menu, true);
  frames(1);
  auto* again = create_ui_screen<CCbox_menuUILayer>(CCbox_menuUILayer::kTemplateId);
  ASSERT_EQ(menu, again) << "the idle menu is reused";
  EXPECT_EQ(again->getChildByTag(2), again->first_entry());
  EXPECT_EQ(again->getChildByTag(3), again->second_entry());
}

}  // namespace
