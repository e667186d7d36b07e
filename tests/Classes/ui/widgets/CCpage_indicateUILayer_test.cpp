// The page dots from template 100008, alone and under a pager the player swipes.
#include "Classes/ui/widgets/CCpage_indicateUILayer.h"

#include <gtest/gtest.h>

#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCSlidePageLayer.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/ui/templates/ui_fixture.h"

namespace {

using engine::Point;
using engine::Size;

// Reads the strip as a short string with one letter a dot, so a test can compare the count and the
// marked page in one look.
class PageDotsTest : public ui_test::UiTest {
 protected:
  // The strip is built from the template, so both files must be loaded before a test creates one.
  void SetUp() override {
    UiTest::SetUp();
    // Other tests may have read another configuration into the registry.
    ASSERT_TRUE(CCUITemplate::shareTemplate()->load_config("etc/ui_template.xml"));
    ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/ui_widgets.xml"));
  }
  // "o" for a dot on common sprite 28, "X" for 27, "-" for a hidden or missing dot.
  static std::string dots(const CCpage_indicateUILayer* strip) {
    std::string out;
    for (int i = 0; i < CCpage_indicateUILayer::kSlots; ++i) {
      auto* dot = dynamic_cast<engine::Sprite*>(strip->dot(i));
      if (!dot || !dot->isVisible()) {
        out += '-';
      } else {
        // A dot on some other frame gives '?', which fails the comparison instead of passing for
        // one of the two known states.
        out += dot->getFrameName() == "quality_none.png" ? 'X' : dot->getFrameName() == "shared.png" ? 'o' : '?';
      }
    }
    // Trailing hidden dots are cut off, but a gap between visible dots stays in the string. With
    // none visible the search gives npos, and npos + 1 is 0, so the result is empty.
    return out.substr(0, out.find_last_not_of('-') + 1);
  }
};

TEST_F(PageDotsTest, TheStripHasOneDotAPage) {
  CCpage_indicateUILayer* strip = CCpage_indicateUILayer::create();
  ASSERT_NE(nullptr, strip);
  scene->addChild(strip);
  struct Case {
    int count;
    const char* dots;
    float width;
  } cases[] = {
      {5, "ooooo", 220},
      {8, "oooooooo", 328},
      {32, "oooooooo", 328},  // 31 dots at most
      {0, "oooooooo", 328},
      {3, "ooo", 148},
  };
  // The cases share one strip and their order counts: 32 and 0 are refused, so both still show the
  // 8 dots of the case before. The width is 40 plus 36 a dot, for example 40 + 3 * 36 = 148.
  for (const Case& c : cases) {
    strip->reset_page_amount(c.count);
    EXPECT_EQ(c.dots, dots(strip)) << c.count;
    EXPECT_EQ(c.width, strip->getContentSize().width) << c.count;
  }
  EXPECT_EQ(Point(20 + 2 * 36, 15), strip->dot(2)->getPosition());
  strip->move_to_page(1);
  EXPECT_EQ("oXo", dots(strip));
  strip->move_to_page(2);
  EXPECT_EQ("ooX", dots(strip));
  strip->move_to_page(3);
  EXPECT_EQ("ooX", dots(strip)) << "past the count nothing changes";
  // -1 takes the mark off without choosing another dot, unlike a page past the count, which leaves
  // the mark where it was.
  strip->move_to_page(-1);
  EXPECT_EQ("ooo", dots(strip));
  // 31 is the largest count accepted.
  strip->reset_page_amount(31);
  EXPECT_EQ(std::string(31, 'o'), dots(strip));
}

TEST_F(PageDotsTest, ThePagerDotsFollowTheSettledPage) {
  CCSlidePageLayer* pager = CCSlidePageLayer::create(Size(200, 100), Point(0, 0));
  pager->setPosition(100, 100);
  scene->addChild(pager);
  // Switched on while the pager is still empty, so the strip has to grow as the pages are added.
  pager->enable_page_indicate(true);
  for (int tag = 1; tag <= 3; ++tag) {
    engine::Node* page = engine::Node::create();
    page->setContentSize(Size(200, 100));
    pager->addChild(page, 0, tag);
  }
  CCpage_indicateUILayer* strip = pager->getPageIndicate();
  ASSERT_NE(nullptr, strip);
  // Three dots for the three pages, with the first marked before any swipe.
  EXPECT_EQ("Xoo", dots(strip));
  EXPECT_EQ(Point((200 - 148) / 2.0f, 70), strip->getPosition()) << "centred at the top edge";
  EXPECT_EQ(10, strip->getZOrder());
  engine_test::finger_down(1, 250, 150);
  // 60 points are 30% of the 200 point page, enough to turn it.
  engine_test::finger_move(1, 190, 150);
  engine_test::finger_up(1, 190, 150);
  EXPECT_EQ("Xoo", dots(strip)) << "not before the pager settles";
  frames(12);
  EXPECT_EQ("oXo", dots(strip));
  pager->enable_page_indicate(false);
  EXPECT_FALSE(strip->isVisible());
}

}  // namespace
