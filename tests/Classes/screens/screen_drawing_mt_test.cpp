// The screens' shared drawing: the hint mark, the success effect's sound,
// reward slots in their fixed order, a list filled row by row, tabs over
// their pages, a role's figure, another player's panel opened once the Python game
// server's data are in (and at once for fresh data), and the guide steps.
#include "Classes/screens/screen_drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "Classes/data/config_economy_records.h"
#include "Classes/data/player_doc.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/data/global_config.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/displays/roleSimpleDisplay.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/widgets/CCListLayer.h"
#include "Classes/ui/widgets/CCRadio.h"
#include "engine_ext/window_functions.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/sprite_frame_cache.h"
#include "tests/Classes/screens/screen_fixture.h"

namespace screens {

// Lives in the namespace of reward_slot because gtest compares the vectors through
// argument-dependent lookup, which would not find an operator in the anonymous namespace below.
bool operator==(const reward_slot& a, const reward_slot& b) { return a.item == b.item && a.amount == b.amount; }

}  // namespace screens

namespace {

// The uid of the second player, and the request whose answer brings that player's data.
constexpr unsigned kOther = 20001, kRankEndless = 0x20E2;

class ScreenDrawingTest : public screen_test::ScreenRig {
 protected:
  // The test server answers the ranking request with a 0x2007 package about the other player.
  // Until a test sends that request, the document knows nothing of kOther, which the panel test
  // relies on.
  void SetUp() override {
    ScreenRig::SetUp();
    model_test::PlayerInfo other;
    other.uid = kOther;
    other.parts = 0x1;
    other.kernel_and_calc = model_test::kernel(kOther, "Guan Yu", 3).add(model_test::calc(40, 999));
    // The other player's data come with the endless ranking.
    start({}, {{kRankEndless, {{0x2007, model_test::player_info(other)}}}});
  }
};

// Four amounts pass (100, 5, 7, 1) and exp with 0 drops out. Of the items, 11002 has amount 0 and
// is skipped without leaving a gap, so 11003 follows 11001 directly.
TEST(RewardSlots, FixedOrderThenItemsAndOnlyAmountsOfAtLeastOne) {
  economy_row row{};
  row.coin = 100;
  row.money = 5;
  row.exp = 0;
  row.honor1 = 7;
  row.honor2 = 1;
  row.item_count = 3;
  row.items[0] = {11001, 2, 0};
  row.items[1] = {11002, 0, 0};
  row.items[2] = {11003, 1, 0};
  EXPECT_EQ((std::vector<screens::reward_slot>{{12901, 100}, {12902, 5}, {12904, 7}, {12905, 1}, {11001, 2}, {11003, 1}}),
            screens::reward_slots(row));
  // The entries after the third are zero from the initialiser, so reading up to the capacity adds
  // no slot: 4 amounts and 2 items still make 6.
  row.item_count = 999;  // a count past the row's capacity reads the capacity
  EXPECT_EQ(6u, screens::reward_slots(row).size());
}

TEST_F(ScreenDrawingTest, AListIsFilledWithRowsTaggedByIndex) {
  CCListLayer* list = CCListLayer::create(engine::Size(200, 300), engine::Point(0, 10), engine::Point());
  std::vector<engine::Node*> rows;
  screens::fill_list(list, 3, [&](int i) -> engine::Node* {
    if (i == 1) return nullptr;  // a row that cannot be built is left out
    engine::Node* row = engine::Node::create();
    row->setContentSize(engine::Size(200, 40));
    rows.push_back(row);
    return row;
  });
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ(0, rows[0]->getTag());
  // The tag is the index the builder was asked for, not the place in the list: row 1 was left out,
  // yet the row after it keeps tag 2. A handler can therefore use the tag to index its data.
  EXPECT_EQ(2, rows[1]->getTag());
  EXPECT_NE(nullptr, rows[1]->getParent());
  // A missing list is accepted and does nothing that the test could trip over.
  screens::fill_list(nullptr, 3, [](int) { return nullptr; });
}

// A page that counts its delayed initialisations.
class CountingPage : public CCUILayer {
 public:
  CountingPage() : CCUILayer(339) {}
  // Does not call the base version, so the page counts the call and does no other work.
  void delay_init() override { ++initialised; }
  int initialised = 0;
};

// Both pages are handed to link_tabs before the next frame, while their autoreleased references
// still hold. The last argument, 0, picks the page shown first; commands 31001 and 31002 select
// the first and second tab.
TEST_F(ScreenDrawingTest, TabsShowTheirPagesAndAPageInitialisesOnItsFirstShowing) {
  auto* hub = new CCUILayer(9903);
  ASSERT_TRUE(hub->init());
  hub->autorelease();
  hub->doModal(this->hud, false, 10);
  frame();
  auto* radio = dynamic_cast<CCRadio*>(hub->getChildByTag(1));
  ASSERT_NE(nullptr, radio);
  std::vector<CountingPage*> pages;
  for (int i = 0; i < 2; ++i) {
    pages.push_back(new CountingPage());
    ASSERT_TRUE(pages.back()->init());
    pages.back()->autorelease();
  }
  screens::link_tabs(hub, radio, {pages[0], pages[1]}, 0);
  frame();
  EXPECT_TRUE(pages[0]->isVisible());
  EXPECT_EQ(1, pages[0]->initialised);
  EXPECT_FALSE(pages[1]->isVisible());
  EXPECT_EQ(0, pages[1]->initialised) << "an inactive page waits for its tab";

  ASSERT_TRUE(tap(radio, 31002));
  EXPECT_FALSE(pages[0]->isVisible());
  EXPECT_TRUE(pages[1]->isVisible());
  EXPECT_EQ(1, pages[1]->initialised);
  // Leaves the second page and comes back, so a count of 1 shows that a later showing does not
  // initialise it again.
  ASSERT_TRUE(tap(radio, 31001));
  ASSERT_TRUE(tap(radio, 31002));
  EXPECT_EQ(1, pages[1]->initialised) << "once";
}

TEST_F(ScreenDrawingTest, ARoleFigureIsTheRolesSimpleDisplayIdleByDefault) {
  // The table has to be loaded before a figure is asked for: role 102 is looked up as armature
  // 10102, the role id plus 10000. A role without an entry gives null, so callers must check the
  // result.
  ASSERT_TRUE(singleton_t<global_config_t>::instance()->load_armature_table("armature_table.xml"));
  singleton_t<CCSceneResoureSp>::instance()->add("ui/displays.plist", "ui/displays.png");
  {
    auto* figure = dynamic_cast<roleSimpleDisplay*>(screens::role_figure(102, 5, 4, 0));  // armature 10102
    ASSERT_NE(nullptr, figure);
    EXPECT_EQ(1, figure->get_default_play());
    EXPECT_EQ(nullptr, figure->get_wing());
    EXPECT_EQ(nullptr, screens::role_figure(999, 0, 0, 0)) << "no armature 10999";
  }
  frame();
  // Teardown runs from user to provider: a frame passes after the last use of the figure, then the
  // factory goes, then the armature library.
  singleton_t<armature_display_factory>::destroy();
  SPArmature::Armature::shutdown();
}

// The mark is made on the first request to show it and then kept under tag 12. Hiding it later
// only makes it invisible, so code that looks for the mark must test visibility, not just
// presence.
TEST_F(ScreenDrawingTest, TheHintMarkSitsInTheCornerAndTheSuccessEffectSounds) {
  engine::Node* tab = engine::Node::create();
  tab->setContentSize(engine::Size(80, 40));
  screens::hint_mark(tab, false);
  EXPECT_EQ(nullptr, tab->getChildByTag(12)) << "nothing made to be hidden";
  screens::hint_mark(tab, true);
  EXPECT_EQ(nullptr, tab->getChildByTag(12)) << "no picture, no mark";
  engine::SpriteFrame* shared = ui_sprite_frame("shared.png");
  ASSERT_NE(nullptr, shared);
  // Registers an existing frame under the name the mark looks up. The same call that made nothing
  // before now succeeds, so a failed attempt is not remembered.
  engine::SpriteFrameCache::instance()->addSpriteFrame(shared, "ui07_tishengtishi.png");
  screens::hint_mark(tab, true);
  engine::Node* mark = tab->getChildByTag(12);
  ASSERT_NE(nullptr, mark);
  // 15 in from the right and top edges of the 80 by 40 tab: 80 - 15 = 65 and 40 - 15 = 25.
  EXPECT_EQ(engine::Point(65, 25), mark->getPosition());
  EXPECT_EQ(100, mark->getZOrder());
  screens::hint_mark(tab, false);
  EXPECT_FALSE(mark->isVisible());
  screens::hint_mark(nullptr, true);

  engine::AudioEngine::instance()->clearCalls();
  screens::success_effect(hud, engine::Point(100, 100));
  // The sound may come some frames after the effect is started, so the test runs frames until it
  // is recorded.
  EXPECT_TRUE(frames_until([] {
    for (const engine::AudioCall& c : engine::AudioEngine::instance()->calls()) {
      if (c.file == "sounds/20.wav") return true;
    }
    return false;
  })) << "sound effect 20";
}

// The opener holds one pending uid. open() asks the server when the data are not there, and
// arrived() answers true for that uid once and then forgets it, so a repeated broadcast does not
// open a second panel.
TEST_F(ScreenDrawingTest, ThePlayerPanelOpensWhenTheOtherPlayersDataAreIn) {
  screens::player_panel_opener opener;
  EXPECT_FALSE(opener.arrived(kOther)) << "nothing pending";
  opener.open(kOther);
  ASSERT_TRUE(until_sent(1));
  EXPECT_EQ(0x2006u, sent().front().first) << "the data are asked for";
  EXPECT_EQ(kOther, opener.pending());
  CCNotificationLayer::instance()->cancel_wait_response(0);
  // The data come in with the ranking's answer rather than as a reply to 0x2006, so this request
  // is what moves the test on.
  doc()->get_rank_endless();
  ASSERT_TRUE(frames_until([&] { return doc()->get_cache_player_info(kOther) != nullptr; }));
  const doc_test::Broadcast last = journal->of(WM_PLAYER_DATA_CHANGED).back();
  // A broadcast about another player must leave the pending uid alone; the next line still
  // succeeds.
  EXPECT_FALSE(opener.arrived(kOther + 1));
  EXPECT_TRUE(opener.arrived(unsigned(last.wparam))) << "1288 with the pending uid";
  EXPECT_FALSE(opener.arrived(kOther)) << "once";

  // Both earlier requests must be counted before the size is taken, or a late one would look like
  // a request from the second open().
  ASSERT_TRUE(until_sent(2));  // 0x2006 and the ranking
  const std::size_t asked = sent().size();
  opener.open(kOther);  // fresh data: 1288 at once, nothing asked
  EXPECT_EQ(kOther, unsigned(journal->of(WM_PLAYER_DATA_CHANGED).back().wparam));
  EXPECT_TRUE(opener.arrived(kOther));
  // Gives a wrongly sent request time to reach the server before the counts are compared.
  frames(5);
  EXPECT_EQ(asked, sent().size());
}

TEST_F(ScreenDrawingTest, AGuideStepPointsCountsAndAClearLiftsTheFinger) {
  auto* screen = new CCUILayer(272);
  ASSERT_TRUE(screen->init());
  screen->autorelease();
  screen->doModal(hud, false, 10);
  frame();
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  // A running guide is set up by hand; guide_step raises the counter from 2 to 3 and leaves the
  // finger on the target and the input limited to it.
  doc()->guide_step = 7;
  doc()->guide_counter = 2;
  engine::Node* target = screen->getChildByTag(1);
  screens::guide_step(screen, target);
  frame();
  EXPECT_EQ(3, doc()->guide_counter);
  EXPECT_TRUE(overlay->is_indicate_shown());
  EXPECT_EQ(screen->GetHandle(), overlay->indicate_owner());
  EXPECT_TRUE(overlay->is_input_limited());
  // Without a node the call changes nothing, so the counter stays at 3 and the player is not moved
  // past a step that was never shown.
  screens::guide_step(screen, nullptr);
  EXPECT_EQ(3, doc()->guide_counter) << "no node, no step";
  screens::guide_clear(screen);
  EXPECT_EQ(0, doc()->guide_step);
  EXPECT_FALSE(overlay->is_indicate_shown());
  EXPECT_FALSE(overlay->is_input_limited());
}

}  // namespace
