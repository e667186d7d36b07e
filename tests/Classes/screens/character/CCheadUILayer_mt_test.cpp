// A general's head as the strips embed it: its two children bound for the
// embedding screen to fill.
#include "Classes/screens/character/CCheadUILayer.h"

#include <gtest/gtest.h>

#include "platform/engine/label_ttf.h"
#include "tests/Classes/screens/screen_fixture.h"

namespace {

class HeadTest : public screen_test::ScreenRig {
 protected:
  void SetUp() override {
    ScreenRig::SetUp();
    start({});
  }
};

TEST_F(HeadTest, TheHeadBindsItsPictureAndCaption) {
  CCheadUILayer* head = CCheadUILayer::create();
  ASSERT_NE(nullptr, head);
  EXPECT_EQ(head->getChildByTag(0), head->first());
  ASSERT_NE(nullptr, dynamic_cast<engine::LabelTTF*>(head->second()));
}

}  // namespace
