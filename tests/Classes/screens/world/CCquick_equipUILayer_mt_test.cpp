// The quick-equip dialog (nothing in the game opens it): its button puts on
// every unworn own item of templates 11000 to 11099 (0x2008 as the Python
// game server received it) and closes the dialog.
#include "Classes/screens/world/CCquick_equipUILayer.h"

#include <gtest/gtest.h>

#include "tests/Classes/data/doc_fixture.h"
#include "tests/Classes/screens/screen_fixture.h"

namespace {

using screen_test::plain;
using doc_test::h16;
using doc_test::h32;
using model_test::item;

class QuickEquipTest : public screen_test::ScreenRig {
 protected:
  void SetUp() override {
    ScreenRig::SetUp();
    model_test::PlayerInfo own;
    own.parts = 0x20;
    // Two unworn pieces of equipment, one worn, and an unworn one past the range.
    own.items = model_test::list({item(601, 11060, 1), item(602, 11061, 1), item(603, 11060, 1, 0),
                                  item(604, 11201, 1)});
    start(own);
  }
};

TEST_F(QuickEquipTest, TheButtonPutsOnEveryUnwornItemOfTheRangeAndCloses) {
  CCquick_equipUILayer* dialog = CCquick_equipUILayer::create();
  ASSERT_NE(nullptr, dialog);
  dialog->retain();  // kept to look at after its closing
  dialog->doModal(hud, false, 10);
  frame();
  ASSERT_TRUE(tap(dialog, 32174));
  EXPECT_EQ(nullptr, dialog->getParent());
  dialog->release();
  ASSERT_TRUE(until_sent(1));
  EXPECT_EQ((std::vector<std::pair<unsigned, std::string>>{{0x2008, plain(h32(0) + h16(2) + h32(601) + h32(602))}}),
            sent());
}

}  // namespace
