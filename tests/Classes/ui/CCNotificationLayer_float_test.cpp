// Floating text lines: where they start, how mode 1 stacks them, batches that
// rise together, and strips going back to be reused.
#include <gtest/gtest.h>

#include "platform/engine/label_ttf.h"
#include "tests/Classes/ui/overlay_fixture.h"

namespace {

// Drives the overlay's floating text by message and by frame, and checks it through the node that
// carries the newest tag. A message puts a strip with a label on the overlay and advances the tag
// counter; the strip rises, stands still, then joins the idle strips for the next message to take.
// latest() therefore finds a strip only while it is still on the overlay. finish_all() steps 60
// frames, 2 s, longer than the 1.6 s a line lasts, so that older lines cannot count as the
// previous message.
class FloatTest : public ui_test::OverlayTest {
 protected:
  engine::Node* latest() const { return overlay->getChildByTag(overlay->last_message_tag()); }
  void finish_all() { frames(60); }
};

// The standard start is (480, 420); the strip "ui07_ht1.png" is 32 points tall.
TEST_F(FloatTest, LinesStartBelowTheStandardPlaceOrStackUnderThePreviousInModeOne) {
  finish_all();
  overlay->show_text_message("Gold +100", engine::Color3B(255, 200, 0), 0);
  engine::Node* first = latest();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(engine::Point(480, 388), first->getPosition());
  // The strip is itself the sprite, and its text is the child with tag 0.
  auto* label = static_cast<engine::LabelTTF*>(first->getChildByTag(0));
  EXPECT_EQ("Gold +100", std::string(label->getString()));
  EXPECT_EQ(engine::Color3B(255, 200, 0), label->getColor());
  EXPECT_EQ("ui07_ht1.png", static_cast<engine::Sprite*>(first)->getFrameName());
  EXPECT_NE(std::string::npos, engine::Director::instance()->dumpScene().find("\"Gold +100\""));

  frames(3);  // the first has risen by 0.1 / 0.6 of 100
  overlay->show_text_message("Exp +20", engine::kWhite, 1);
  // Mode 1 measures from where the previous line is now, not from where it started: 388 + 16.67 -
  // 32 is about 372.67.
  EXPECT_NEAR(first->getPosition().y - 32, latest()->getPosition().y, 0.01);
  overlay->show_text_message("Other", engine::kWhite, 2);
  EXPECT_EQ(engine::Point(480, 388), latest()->getPosition());

  // Taken while all three lines are still up, so their return adds exactly 3. The later two need
  // 1.6 s, 48 frames; 49 leaves one to spare.
  const std::size_t idle = overlay->idle_strip_count();
  frames(49);  // 0.6 s up, 1 s still
  EXPECT_EQ(idle + 3, overlay->idle_strip_count());
  overlay->show_text_message("again", engine::kWhite, 0);
  EXPECT_EQ(idle + 2, overlay->idle_strip_count()) << "a strip is reused";
  finish_all();
}

TEST_F(FloatTest, ModeOneWithoutAPreviousMessageOrBelowTheScreenStartsAtTheStandardPlace) {
  finish_all();
  overlay->show_text_message("alone", engine::kWhite, 1);
  EXPECT_EQ(engine::Point(480, 420), latest()->getPosition());
  // One line lower would be 20 - 32 = -12, under the screen's edge, so the next line falls back to
  // y 420.
  latest()->setPosition(480, 20);
  overlay->show_text_message("under", engine::kWhite, 1);
  EXPECT_EQ(engine::Point(480, 420), latest()->getPosition());
  finish_all();
}

TEST_F(FloatTest, ABatchRisesTogetherOneLineUnderTheOther) {
  finish_all();
  overlay->begin_show_item();
  overlay->show_text_message("one", engine::kWhite, 0);
  // Tags in a batch run on from this one, which lets the loop below find strip k at first_tag + k.
  // The modes passed do not affect the spacing: y is 420, 388 and 356.
  const int first_tag = overlay->last_message_tag();
  overlay->show_text_message("two", engine::kWhite, 1);
  overlay->show_text_message("three", engine::kWhite, 0);
  EXPECT_EQ(0u, overlay->getChildByTag(first_tag)->numberOfRunningActions()) << "not placed until the end";
  overlay->end_show_item();
  for (int k = 0; k < 3; ++k) {
    engine::Node* strip = overlay->getChildByTag(first_tag + k);
    ASSERT_NE(nullptr, strip);
    EXPECT_EQ(engine::Point(480, 420 - 32 * k), strip->getPosition());
  }
  frames(24);  // 0.8 s: risen by 80
  EXPECT_NEAR(500, overlay->getChildByTag(first_tag)->getPosition().y, 0.01);
  frames(25);
  EXPECT_EQ(nullptr, overlay->getChildByTag(first_tag));
}

TEST_F(FloatTest, TheTagCounterStartsAgainAfterTheLastTag) {
  overlay->show_text_message("last", engine::kWhite, 0);
  engine::Node* old = latest();
  old->setTag(CCNotificationLayer::kLastMessageTag + 1);  // as after 0x6FFFFFFF messages
  // Called by hand as the end of the movement. The tag beyond the limit makes it set the counter
  // to 0, so the next message gets tag 1.
  overlay->float_message_mov_end(old);
  EXPECT_EQ(0, overlay->last_message_tag());
  overlay->show_text_message("first again", engine::kWhite, 0);
  EXPECT_EQ(1, overlay->last_message_tag());
  finish_all();
}

}  // namespace
