// The daily honour panel opened by the HUD's honour-claim command: the amount
// left, the choices the honour flags open, the claims 0x2081 with 0, 1 and 2
// (the bytes the Python game server received), the honour notice redrawing
// the amount, and guide step 25 leading to the first choice and, once claimed,
// to the close button.
#include "Classes/screens/world/CCdegaowangzongUILayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/data/player_doc.h"
#include "Classes/screens/world/town_screen_openers.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "platform/engine/label_ttf.h"
#include "tests/Classes/data/doc_fixture.h"
#include "tests/Classes/screens/screen_fixture.h"

namespace {

using doc_test::h16;
using doc_test::h32;
using model_test::Fields;
using Sent = std::vector<std::pair<unsigned, std::string>>;

class HonourPanelTest : public screen_test::ScreenRig {
 protected:
  void SetUp() override {
    ScreenRig::SetUp();
    // A claim is answered, then the honour counter moves to 1 (temporary info of type 21).
    Fields claimed, counter;
    claimed.u32s({0, 0, 0, 50, 0, 0, 0});
    counter.u32(21).u16(0).s16(2).u32(1).u32(0x300);
    start({}, {{0x2081, {{0x2082, claimed}, {0x20a5, counter}}}});
  }
  static std::string amount(engine::Node* panel) {
    return static_cast<engine::LabelTTF*>(panel->getChildByTag(11))->getString();
  }
  static engine::Point centre(engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace(engine::Point(s.width / 2, s.height / 2));
  }
  void claim(engine::Node* panel, int command) {
    ASSERT_TRUE(tap(panel, command));
    frames_until([&] { return CCNotificationLayer::instance()->awaited_message() == 0; });
  }
};

TEST_F(HonourPanelTest, TheFlagsOpenTheChoicesAndEachClaimsItsIndex) {
  doc()->data.tmp.A[9] = 0;
  engine::Node* panel = open(kHonourClaimCommand);
  ASSERT_NE(nullptr, dynamic_cast<CCdegaowangzongUILayer*>(panel));
  EXPECT_EQ("Honour claims left: 1", amount(panel));
  EXPECT_FALSE(static_cast<CCButtonBase*>(panel->getChildByTag(1))->isEnabled());
  EXPECT_FALSE(static_cast<CCButtonBase*>(panel->getChildByTag(2))->isEnabled());
  claim(panel, 20197);
  ASSERT_TRUE(until_sent(1));
  ASSERT_TRUE(frames_until([&] { return amount(panel) == "Honour claims left: 0"; })) << "the honour notice redraws";
  ASSERT_TRUE(tap(panel, 20198));
  frames(5);
  EXPECT_EQ(1u, sent().size()) << "a closed choice takes no touch";
  ASSERT_TRUE(tap(panel, 100000));

  doc()->data.tmp.A[9] = 0x300;
  panel = open(kHonourClaimCommand);
  EXPECT_TRUE(static_cast<CCButtonBase*>(panel->getChildByTag(1))->isEnabled());
  claim(panel, 20198);
  claim(panel, 20199);
  ASSERT_TRUE(until_sent(3));
  EXPECT_EQ((Sent{{0x2081, "00000000"}, {0x2081, "00000001"}, {0x2081, "00000002"}}), sent());
}

TEST_F(HonourPanelTest, GuideStep25LeadsToTheFirstChoiceThenToTheCloseButton) {
  doc()->guide_step = 25;
  doc()->guide_record[0] = 9;
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  engine::Node* panel = open(kHonourClaimCommand);
  ASSERT_NE(nullptr, panel);
  frame();
  EXPECT_EQ(centre(panel->getChildByTag(0)), overlay->indicate_point());
  EXPECT_EQ(static_cast<CCWnd*>(panel)->GetHandle(), overlay->indicate_owner());
  EXPECT_TRUE(overlay->is_input_limited());

  // A refused claim lets the finger go.
  feed(0x2082, h32(7) + h32(0) + h32(0) + h32(0) + h32(0) + h32(0) + h32(0));
  frame();
  EXPECT_FALSE(overlay->is_indicate_shown());

  claim(panel, 20197);
  ASSERT_TRUE(frames_until([&] { return doc()->guide_record[0] == 0; })) << "the guide record is cleared";
  frame();
  EXPECT_TRUE(overlay->is_indicate_shown());
  EXPECT_EQ(centre(static_cast<CCUILayer*>(panel)->find_item(100000)), overlay->indicate_point());
  doc()->guide_step = 0;
}

}  // namespace
