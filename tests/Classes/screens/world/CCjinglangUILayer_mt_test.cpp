// The six-entry menu opened by HUD command 10038: its menu items tapped with
// real touches close it and hand their command to the HUD; the first only
// once the daily honour counter has reached the VIP row's allowance.
#include "Classes/screens/world/CCjinglangUILayer.h"

#include <gtest/gtest.h>

#include "Classes/data/player_doc.h"
#include "tests/Classes/screens/screen_fixture.h"

namespace {

class SixEntryMenuTest : public screen_test::ScreenRig {
 protected:
  void SetUp() override {
    ScreenRig::SetUp();
    start({});
  }
};

TEST_F(SixEntryMenuTest, TheFirstEntryWaitsForTheHonourCounterAndEveryEntryGoesToTheHud) {
  engine::Node* menu = open(10038);
  ASSERT_NE(nullptr, dynamic_cast<CCjinglangUILayer*>(menu));
  EXPECT_NE(std::string::npos, dump(menu).find("CCjinglangUILayer tag=1925104365 z=10 pos=(280,170)"));

  catch_log();
  doc()->data.tmp.B[4] = 0;  // below rxys 1 of VIP 1
  ASSERT_TRUE(tap(menu, 20101));
  EXPECT_EQ(menu, dialog()) << "the menu stays";
  EXPECT_EQ(std::vector<std::string>{float_of(21180)}, floats());
  EXPECT_TRUE(hud->received.empty());

  doc()->data.tmp.B[4] = 1;
  ASSERT_TRUE(tap(menu, 20101));
  EXPECT_EQ(nullptr, dialog());
  for (const long entry : {20102L, 20106L}) {
    menu = open(10038);
    ASSERT_TRUE(tap(menu, int(entry)));
    EXPECT_EQ(nullptr, dialog());
  }
  ASSERT_EQ(3u, hud->received.size());
  const long expected[] = {20101, 20102, 20106};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(273, hud->received[i][0]);
    EXPECT_EQ(expected[i], hud->received[i][1]);
    EXPECT_NE(0, hud->received[i][2]) << "the value: the menu item's handle";
  }
}

}  // namespace
