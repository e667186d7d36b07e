// The question box as a player meets it: opened over the overlay or a screen,
// pressed through real touches, answering its owner with 1281.
#include "Classes/ui/boxes/CMessagebox.h"

#include <gtest/gtest.h>

#include "platform/engine/label_ttf.h"
#include "tests/Classes/ui/boxes/boxes_fixture.h"

namespace {

using engine_test::tap;
using ui_test::Heard;

class MessageboxTest : public ui_test::BoxesTest {};

constexpr unsigned kAnswer = CCUILayer::kMsgMessageBox;

TEST_F(MessageboxTest, StyleZeroShowsOneCentredButtonOverTheOverlayAndAnswersTheOwner) {
  ui_test::RecordingScreen* owner = open_screen(9010);
  // With a null parent the box goes onto the overlay, while the owner's handle still says who gets
  // the answer. The last argument, 500, is the base number the answer is counted from.
  CMessagebox* box = CMessagebox::MessageBox(owner->GetHandle(), "Leave", "Leave the team?", 0, nullptr, 500);
  ASSERT_NE(nullptr, box);
  frames(1);
  EXPECT_EQ(overlay, box->getParent());
  EXPECT_EQ(CCmessagebox_base::kZOrder, box->getZOrder());
  EXPECT_TRUE(overlay->HasStyle(WS_INPUT_DISABLED));
  // The box is 400x240, so its corner is at (960 - 400) / 2 = 280 and (640 - 240) / 2 = 200.
  EXPECT_EQ(engine::Point(280, 200), box->getPosition());  // centred in the 960x640 overlay
  EXPECT_EQ("Leave", std::string(static_cast<engine::LabelTTF*>(box->getChildByTag(10))->getString()));
  EXPECT_EQ("Leave the team?", std::string(static_cast<engine::LabelTTF*>(box->getChildByTag(11))->getString()));
  EXPECT_FALSE(box->getChildByTag(1)->isVisible());
  // With the second button hidden, the first moves to x 200, half of the box's width of 400.
  EXPECT_EQ(engine::Point(200, 40), box->getChildByTag(0)->getPosition());
  const std::string dump = engine::Director::instance()->dumpScene();
  EXPECT_NE(std::string::npos, dump.find("notification:\n  CCNotificationLayer")) << dump;
  EXPECT_NE(std::string::npos, dump.find("    CMessagebox tag=1925104365 z=4 pos=(280,200) size=(400,240)")) << dump;

  // This point is left of the box, which spans x 280 to 680, so the box does not cover it; the
  // owner stays silent because input below is blocked.
  tap(200, 300);  // the owner's own button, under the open box
  EXPECT_TRUE(owner->heard_of(CCUILayer::kMsgButtonClick).empty());
  EXPECT_TRUE(owner->heard_of(kAnswer).empty());

  tap(480, 240);  // the one button, the first: command 0
  // The first number is the base plus the command, the second the base alone; command 0 makes both
  // 500.
  EXPECT_EQ((std::vector<Heard>{{kAnswer, 500, 500}}), owner->heard_of(kAnswer));
  frames(1);
  EXPECT_EQ(nullptr, overlay->getChildByTag(engine::Layer::kDialogTag));
  EXPECT_FALSE(overlay->HasStyle(WS_INPUT_DISABLED));
  tap(200, 300);
  // A count of exactly one also shows that the tap blocked earlier was dropped, not kept for
  // later.
  EXPECT_EQ(1u, owner->heard_of(CCUILayer::kMsgButtonClick).size());
}

TEST_F(MessageboxTest, OtherStylesKeepBothButtonsAndABoxOverAScreenAnswersWithTheSecond) {
  ui_test::RecordingScreen* owner = open_screen(9010);
  // Here the owner is also the parent, so the box becomes its child and the input block falls on
  // the screen itself.
  CMessagebox* box = CMessagebox::MessageBox(owner->GetHandle(), "", "Buy?", 1, owner, 7000);
  ASSERT_NE(nullptr, box);
  frames(1);
  EXPECT_EQ(owner, box->getParent());
  EXPECT_TRUE(owner->HasStyle(WS_INPUT_DISABLED));
  EXPECT_TRUE(box->getChildByTag(1)->isVisible());
  EXPECT_EQ(engine::Point(120, 40), box->getChildByTag(0)->getPosition());
  // The box's corner plus the button's place in it: (560, 240). The second button mirrors the
  // first, 400 - 120 = 280, and its command 1 turns base 7000 into 7001.
  tap(280 + 280, 200 + 40);  // the second button, command 1
  EXPECT_EQ((std::vector<Heard>{{kAnswer, 7001, 7000}}), owner->heard_of(kAnswer));
  EXPECT_FALSE(owner->HasStyle(WS_INPUT_DISABLED));
}

}  // namespace
