// Item-gain icons paced one every 0.5 s, their pictures and amounts, icons
// without a picture, reuse; floating sprites.
#include <gtest/gtest.h>

#include "Classes/ui/overlay/CCfloat_image_itemUILayer.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "platform/engine/label_bmfont.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/ui/overlay_fixture.h"

namespace {

// Checks item icons that wait in a queue and come out one by one as frames pass, and icons and
// sprites that are shown at once. Each new node takes the next message tag, so a changed tag is
// how the tests notice that something appeared. An icon holds its picture under tag 1 and its
// amount under tag 2, and goes to the idle icons when it has faded. The template file must be
// loaded in SetUp before icons are asked for.
class IconTest : public ui_test::OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/ui_boxes.xml"));
  }
  engine::Node* latest() const { return overlay->getChildByTag(overlay->last_message_tag()); }
};

TEST_F(IconTest, QueuedIconsRiseHalfASecondApartInTheirOrder) {
  overlay->add_image_message2(0, 5, engine::kWhite, 0);      // the default icon
  overlay->add_image_message2(1, 2, engine::kWhite, 0);      // the locked background
  overlay->add_image_message2(14001, 0, engine::kWhite, 0);  // nothing gained: ignored
  overlay->add_image_message2(14001, 3, engine::kWhite, 0);
  EXPECT_EQ(3u, overlay->queued_icons());

  std::vector<int> shown_at;
  std::vector<std::string> pictures, amounts;
  int tag = overlay->last_message_tag();
  // Steps a single frame at a time to record the frame at which the tag changes; 60 frames leave
  // room for three icons 15 frames apart.
  for (int frame = 1; frame <= 60; ++frame) {
    frames(1);
    if (overlay->last_message_tag() == tag) continue;
    tag = overlay->last_message_tag();
    shown_at.push_back(frame);
    auto* icon = dynamic_cast<CCfloat_image_itemUILayer*>(latest());
    ASSERT_NE(nullptr, icon);
    pictures.push_back(static_cast<engine::Sprite*>(icon->getChildByTag(1))->getFrameName());
    amounts.push_back(static_cast<engine::LabelBMFont*>(icon->getChildByTag(2))->getString());
    EXPECT_EQ(0.65f, icon->getChildByTag(1)->getScale());
  }
  ASSERT_EQ(3u, shown_at.size());
  // 0.5 s is 15 frames of 1/30 s; one frame of slack allows for rounding in the summed time.
  EXPECT_NEAR(15, shown_at[1] - shown_at[0], 1);
  EXPECT_EQ(shown_at[1] - shown_at[0], shown_at[2] - shown_at[1]);
  EXPECT_EQ((std::vector<std::string>{"ui00_icon_di.png", "item_bg_lock.png", "i14001.png"}), pictures);
  EXPECT_EQ((std::vector<std::string>{"+5", "+2", "+3"}), amounts);
  EXPECT_EQ(0u, overlay->queued_icons());
  // An icon lives 1.85 s, 55.5 frames, so even the last one shown has come back after 60.
  frames(60);  // 0.75 s up, 1 s fading, 0.1 s
  EXPECT_EQ(3u, overlay->idle_icon_count());
  // This call skips the queue, so the reuse can be seen without stepping a frame.
  overlay->show_image_message2(14001, 9, engine::kWhite, 0);
  EXPECT_EQ(2u, overlay->idle_icon_count()) << "an icon is reused";
  frames(60);
}

TEST_F(IconTest, AnItemWithoutAPictureShowsNothing) {
  const int tag = overlay->last_message_tag();
  overlay->show_image_message2(20002, 4, engine::kWhite, 0);  // "i20002.png" is on no sheet
  // The tag counter must not move for a refused icon, or latest() would look for a node that was
  // not added.
  EXPECT_EQ(tag, overlay->last_message_tag());
}

TEST_F(IconTest, FloatingSpritesRiseAndGo) {
  overlay->show_image_message("sys_001.png", engine::Color3B(1, 2, 3), 0);
  engine::Node* sprite = latest();
  ASSERT_NE(nullptr, sprite);
  EXPECT_EQ(engine::Point(480, 360), sprite->getPosition());
  EXPECT_EQ("sys_001.png", static_cast<engine::Sprite*>(sprite)->getFrameName());
  // No frame has passed, so the first sprite is still at 360 and the second starts at 360 - 80 =
  // 280.
  overlay->show_image_message("sys_001.png", engine::kWhite, 1);  // under the first: it is 80 tall
  EXPECT_EQ(engine::Point(480, 280), latest()->getPosition());
  const int tag = overlay->last_message_tag();
  // 1.8 s is 54 frames; 56 is just past the end.
  frames(56);  // 0.6 s up, 1.2 s still
  EXPECT_EQ(nullptr, overlay->getChildByTag(tag));
}

}  // namespace
