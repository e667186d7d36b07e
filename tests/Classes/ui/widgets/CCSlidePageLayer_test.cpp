// Pagers swiped by real touches: which page a release picks, what the frame
// hears and when, and the quick pager's recycled pages.
#include "Classes/ui/widgets/CCSlidePageLayer.h"

#include <gtest/gtest.h>

#include "Classes/ui/widgets/CCQuickSlidePageLayer.h"
#include "Classes/ui/widgets/widget_messages.h"
#include "tests/Classes/ui/widgets/widget_fixture.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Size;
using namespace widget_test;

// As large as the pager's view, so without a page size one page fills it and page n starts at n
// times 100.
Node* page() {
  Node* n = Node::create();
  n->setContentSize(Size(100, 100));
  return n;
}

// A 100x100 pager at (100, 100).
class PagerTest : public WidgetTest {
 protected:
  CCSlidePageLayer* make(int pages, float page_width = 0) {
    pager = CCSlidePageLayer::create(Size(100, 100), Point(0, 0));
    pager->setPosition(100, 100);
    // Set before the pages are added; left out, the page width stays the view's 100.
    if (page_width > 0) pager->set_page_size(Size(page_width, 100));
    // Tags start at 1 because a child with tag -1 would go to the layer itself and not become a
    // page.
    for (int tag = 1; tag <= pages; ++tag) pager->addChild(page(), 0, tag);
    screen->addChild(pager);
    return pager;
  }
  // A horizontal swipe by dx from the pager's middle, then time to settle.
  void swipe(float dx) {
    finger_down(1, 150, 150);
    finger_move(1, 150 + dx, 150);
    finger_up(1, 150 + dx, 150);
    // Twelve frames outlast the move to the chosen page, so a caller can read the page and the
    // offset at rest.
    frames(12);
  }
  std::vector<Heard> pages_heard(unsigned message) const { return screen->heard_of(message); }
  CCSlidePageLayer* pager = nullptr;
};

// The release is judged against the page width: -15 is 15% of a 100 point page and stays, but 30%
// of a 50 point page and turns. A negative dx pulls the next page in, and the result is kept
// between 0 and count - 1.
TEST_F(PagerTest, DecisionTable) {
  struct Case {
    const char* name;
    int pages;
    float page_width;  // 0: the view width
    int from;
    float dx;
    int page;
    int count;
  } cases[] = {
      {"30% forward turns the page", 4, 0, 0, -30, 1, 4},
      {"15% forward does not", 4, 0, 0, -15, 0, 4},
      {"30% back turns back", 4, 0, 2, 30, 1, 4},
      {"past the last page is clamped", 4, 0, 3, -40, 3, 4},
      {"before the first is clamped", 4, 0, 0, 40, 0, 4},
      {"with a page size the count is the pages that fit plus one", 4, 50, 0, -15, 1, 3},
      {"a small backward drift with a page size stays", 4, 50, 1, 5, 1, 3},
      {"a backward drift past the threshold turns back", 4, 50, 1, 15, 0, 3},
      {"with a page size the last page is clamped", 4, 50, 2, -40, 2, 3},
  };
  for (const Case& c : cases) {
    make(c.pages, c.page_width);
    EXPECT_EQ(c.count, pager->get_page_count()) << c.name;
    // Placed without a move, so the swipe starts from a pager at rest on the page of the case.
    pager->move_to_page(c.from, false);
    swipe(c.dx);
    EXPECT_EQ(c.page, pager->get_page()) << c.name;
    const float width = c.page_width > 0 ? c.page_width : 100;
    // The content shifts left by one page width a page: page 1 lies at -50 with pages of 50 and at
    // -100 without a page size.
    EXPECT_EQ(Point(-c.page * width, 0), pager->getPager()->getContentOffset()) << c.name;
    // Removed so that the next case's pager, at the same place, gets the touches.
    screen->removeChild(pager);
  }
}

TEST_F(PagerTest, TheFrameHearsTheSwipeThePageAndTheSettledPage) {
  make(3);
  finger_down(1, 150, 150);
  finger_move(1, 141, 150);
  EXPECT_TRUE(pages_heard(WM_PAGE_SWIPE).empty()) << "9 points are no swipe";
  // The tenth point of travel from 150 makes it a swipe, and the message goes out during the move,
  // before the release.
  finger_move(1, 140, 150);
  const long handle = pager->GetHandle();
  EXPECT_EQ((std::vector<Heard>{{WM_PAGE_SWIPE, 0, handle}}), pages_heard(WM_PAGE_SWIPE));
  finger_move(1, 120, 150);
  EXPECT_EQ(1u, pages_heard(WM_PAGE_SWIPE).size()) << "once a swipe";
  finger_up(1, 120, 150);
  // The choice is reported at the release, before a frame has run: 30 of 100 points is enough to
  // turn from page 0 to page 1.
  EXPECT_EQ((std::vector<Heard>{{WM_PAGE_CHOSEN, 1, handle}}), pages_heard(WM_PAGE_CHOSEN));
  frames(5);
  EXPECT_TRUE(pages_heard(WM_PAGE_SETTLED).empty()) << "not before the move ends";
  frames(6);
  EXPECT_EQ((std::vector<Heard>{{WM_PAGE_SETTLED, 1, handle}}), pages_heard(WM_PAGE_SETTLED));

  tap(150, 150);  // no swipe: the pager snaps back silently
  frames(12);
  EXPECT_EQ(1u, pages_heard(WM_PAGE_CHOSEN).size());
  EXPECT_EQ(1u, pages_heard(WM_PAGE_SETTLED).size());

  // An animated move made from code reports its settled page too, after the frames it needs.
  pager->move_to_page(2, true);
  frames(8);
  EXPECT_EQ((std::vector<Heard>{{WM_PAGE_SETTLED, 1, handle}, {WM_PAGE_SETTLED, 2, handle}}),
            pages_heard(WM_PAGE_SETTLED));
  // With three pages, 3 is out of range and adds no message. The move to 0 is not animated, so it
  // settles and reports at once with no frame run, which makes three messages in total.
  pager->move_to_page(3, false);  // past the last page
  pager->move_to_page(0, false);
  EXPECT_EQ(3u, pages_heard(WM_PAGE_SETTLED).size());
  EXPECT_EQ(Point(0, 0), pager->getPager()->getContentOffset());
}

TEST_F(PagerTest, PagesSitOnePageWidthApartInTheOrderTheyCame) {
  // This pager is not put on the screen and no frame runs: the pages take their places as they are
  // added. The point (5, 7) shifts each page, so the second is at 5 + 100.
  pager = CCSlidePageLayer::create(Size(100, 100), Point(5, 7));
  pager->addChild(page(), 0, 9);
  pager->addChild(page(), 0, 4);
  EXPECT_EQ(Point(5, 7), pager->getContainer()->getChildByTag(9)->getPosition());
  EXPECT_EQ(Point(105, 7), pager->getContainer()->getChildByTag(4)->getPosition());
  // Two pages of 100; the shift of 5 is not part of the width.
  EXPECT_EQ(200, pager->getContentWidth());
  Node* own = Node::create();
  pager->addChild(own, 0, -1);
  EXPECT_EQ(pager, own->getParent()) << "tag -1 goes to the page layer itself";
  // The remaining page moves up into the first place, and the width shrinks by one page.
  pager->removeChild(pager->getContainer()->getChildByTag(9));
  EXPECT_EQ(Point(5, 7), pager->getContainer()->getChildByTag(4)->getPosition());
  EXPECT_EQ(100, pager->getContentWidth());
}

// Shares three page nodes among five slots. The container holds the slots, and a page node is the
// child of whichever slot shows it, so the tests follow the parents of the nodes.
class QuickPagerTest : public PagerTest {
 protected:
  void SetUp() override {
    PagerTest::SetUp();
    quick = CCQuickSlidePageLayer::create(Size(100, 100), Point(0, 0));
    quick->setPosition(100, 100);
    for (Node*& p : pages) p = page();
    // The last argument is the number of pages the pager offers, not the number of nodes handed
    // over.
    quick->addChild(pages[0], pages[1], pages[2], 5);
    screen->addChild(quick);
  }
  // The slot tag each page node is in, -1 when in none.
  std::vector<int> slots() const {
    std::vector<int> out;
    for (Node* p : pages) out.push_back(p->getParent() ? p->getParent()->getTag() : -1);
    return out;
  }
  int slot_count() const { return int(quick->getContainer()->getChildrenCount()); }
  CCQuickSlidePageLayer* quick = nullptr;
  Node* pages[3] = {};
};

TEST_F(QuickPagerTest, ThreePagesFollowTheSettledPage) {
  EXPECT_EQ(5, slot_count());
  EXPECT_EQ(5, quick->get_page_count());
  // The node keeps its default tag; the page number is on the slot that holds it.
  EXPECT_EQ(-1, pages[0]->getTag());
  quick->move_to_page(0, false);
  // Page 0 has no neighbour before it, so just slots 0 and 1 are filled and the third node has no
  // parent.
  EXPECT_EQ((std::vector<int>{0, 1, -1}), slots());
  swipe(-30);
  EXPECT_EQ((std::vector<int>{0, 1, 2}), slots());
  swipe(-30);
  // On page 2 the window is slots 1 to 3. Nodes 1 and 2 are already in it, so node 0 leaves slot 0
  // for slot 3.
  EXPECT_EQ((std::vector<int>{3, 1, 2}), slots()) << "the node left behind moves ahead";
  swipe(30);
  EXPECT_EQ((std::vector<int>{0, 1, 2}), slots()) << "back again: only the node outside the window moves";
  EXPECT_EQ(1, quick->get_page());
  // The first entry comes from the move to page 0 without animation, the other three from the
  // swipes.
  EXPECT_EQ((std::vector<Heard>{{WM_PAGE_SETTLED, 0, quick->GetHandle()},
                                {WM_PAGE_SETTLED, 1, quick->GetHandle()},
                                {WM_PAGE_SETTLED, 2, quick->GetHandle()},
                                {WM_PAGE_SETTLED, 1, quick->GetHandle()}}),
            pages_heard(WM_PAGE_SETTLED));
}

TEST_F(QuickPagerTest, TheAmountResetsTheSlotsAndTheWidth) {
  quick->reset_page_amount(5);
  // Setting the same amount again must replace or keep the slots, not add five more.
  EXPECT_EQ(5, slot_count()) << "twice leaves five";
  quick->reset_page_amount(4);
  EXPECT_EQ(4, slot_count()) << "a shrinking pager has no blank page";
  // Slots are tagged from 0, so with four of them the last tag is 3.
  EXPECT_EQ(nullptr, quick->getContainer()->getChildByTag(4));
  EXPECT_EQ(400, quick->getContentWidth());
  EXPECT_EQ(4, quick->get_page_count());
  quick->reset_page_amount(2);
  EXPECT_EQ(4, slot_count()) << "three slots or more stay";
  // The width and the page count follow the amount asked for, 2 times 100, even though four slot
  // nodes are still in the container.
  EXPECT_EQ(200, quick->getContentWidth());
  EXPECT_EQ(2, quick->get_page_count());
}

}  // namespace
