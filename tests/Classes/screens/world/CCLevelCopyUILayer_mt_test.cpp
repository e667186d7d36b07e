// The stage map as the player meets it over the HUD: opened by the HUD's
// message and commands, its section drawn from the document's counters on
// a section table of the test's own, stage buttons and arrows tapped with
// real touches, the purchase boxes answered through their buttons, the
// requests read from the Python game server's record, and its answers
// (mowang purchase, counter notices, chest claim) redrawing the screen.
#include "Classes/screens/world/CCLevelCopyUILayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/screens/world/CCcopy_infoUILayer.h"
#include "Classes/screens/world/CCfuben_jinyinUILayer.h"
#include "Classes/screens/world/CCfuben_main_pageUILayer.h"
#include "Classes/screens/world/CCfuben_normalUILayer.h"
#include "Classes/screens/world/CCmap_itemUILayer.h"
#include "Classes/screens/world/CCthree_star_treasureUILayer.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/tips/CCTipsLayer.h"
#include "Classes/ui/tips/stage_map_entry.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "Classes/ui/widgets/CCSlidePageLayer.h"
#include "Classes/ui/widgets/CCpage_indicateUILayer.h"
#include "engine_ext/CCHtmlTTF.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/screens/screen_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using model_test::Fields;
using screen_test::plain;
using Sent = std::vector<std::pair<unsigned, std::string>>;

constexpr unsigned kBuyStamina = 0x2085, kBuyMowang = 0x20a3, kClaimChest = 0x20fa;

global_config_t& config() { return *singleton_t<global_config_t>::instance(); }

// A temporary-info notice of type 3: the mowang daily-use words, purchases and entries.
Fields mowang_counters(unsigned low, unsigned high, unsigned bought) {
  Fields f;
  return f.u32(3).u16(0).s16(4).u32s({low, high, bought, 0});
}

class StageMapTest : public screen_test::ScreenRig {
 protected:
  // Logs in with these temporary counters, the stage templates and sheets at hand.
  void start_map(const std::map<std::string, unsigned>& words,
                 std::map<unsigned, std::vector<model_test::Package>> answers = {}) {
    model_test::PlayerInfo own;
    own.parts = 0x2;
    own.tmp = model_test::tmp(words);
    start(own, answers);
    ASSERT_TRUE(config().load_limit_table("limit_table.xml"));
    ASSERT_TRUE(config().load_three_star_table("three_star_table.xml"));
    ASSERT_TRUE(config().load_scene_resource("scene_resource.xml"));
    ASSERT_TRUE(config().load_armature_table("armature_table.xml"));
    CCUITemplate* templates = CCUITemplate::shareTemplate();
    for (const char* file : {"ui/ui_stage_map.xml", "ui/ui_stage_tip.xml"}) ASSERT_TRUE(templates->addTemplate(file));
    CCSceneResoureSp* registry = singleton_t<CCSceneResoureSp>::instance();
    registry->add("ui/stage_map.plist", "ui/stage_map.png");
    registry->add("ui/stage_tip.plist", "ui/stage_tip.png");
    saved_sections_ = config().map_sections;
  }
  void TearDown() override {
    CCTipsLayer::closeAllTips();
    config().map_sections = saved_sections_;
    config().custom.debug0 = 0;
    ScreenRig::TearDown();
  }
  // Section s of a kind as the test's own table: `count` stages cycling through `ids`, in the current town.
  void section(int kind, int s, int count, const std::vector<int>& ids) {
    stage_section& section = config().map_sections.sections[kind][s];
    section = stage_section{s, s == 0 ? doc()->current_town : doc()->current_town + 1, count, {}};
    for (int i = 0; i < count; ++i) section.ids.push_back(ids[std::size_t(i) % ids.size()]);
  }
  CCLevelCopyUILayer* hub() const { return dynamic_cast<CCLevelCopyUILayer*>(dialog()); }
  CCLevelCopyUILayer* open_map(int command) {
    open(command, 0);
    return hub();
  }
  void close_map() {
    if (hub()) hub()->EndDialog(0);
    frames(2);
  }
  static CCmap_itemUILayer* button(CCLevelCopyUILayer* map, int page, int slot) {
    CCfuben_main_pageUILayer* p = map ? map->page(page) : nullptr;
    return p ? p->button(slot) : nullptr;
  }
  static std::string frame_of(engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite ? sprite->getFrameName() : "<none>";
  }
  engine::Node* box() const { return CCNotificationLayer::instance()->getChildByTag(engine::Layer::kDialogTag); }
  // A purchase past its limit: the refusal's text, no box and no further request.
  void expect_refused(CCLevelCopyUILayer* map, int command, int text) {
    const std::size_t before = sent().size();
    catch_log();
    tap(map, command);
    frames(3);
    EXPECT_EQ(nullptr, box());
    EXPECT_EQ((std::vector<std::string>{float_of(text)}), floats());
    EXPECT_EQ(before, sent().size());
  }
  // The world centre of a node, where a touch or the finger lands on it.
  static engine::Point centre(engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
  }
  static std::string rich(engine::Node* panel, int tag) {
    auto* label = dynamic_cast<CCHtmlTTF*>(panel->getChildByTag(tag));
    return label ? label->getString() : "<none>";
  }

  map_section saved_sections_;
};

// The HUD's message opens the hub at the stage, in the stage's kind and town;
// the item cell's get button makes the same hub.
TEST_F(StageMapTest, TheHudsMessageAndTheGetButtonOpenTheHubAtTheStage) {
  start_map({{"F0", 3}, {"F1", 1}});
  hud->SendMessage(1302, 201, 0);
  frame();
  CCLevelCopyUILayer* map = hub();
  ASSERT_NE(nullptr, map);
  EXPECT_EQ(1, map->kind()) << "a jinyin stage";
  EXPECT_EQ(201, map->target());
  EXPECT_EQ(config().scene.items[0].scene, map->scene()) << "the scene of the section's sheets";
  EXPECT_NE(nullptr, dynamic_cast<CCfuben_jinyinUILayer*>(map->panel()));
  EXPECT_EQ("ui02_title_1.png", frame_of(map->getChildByTag(CCLevelCopyUILayer::kTagTitle)));
  close_map();

  hud->SendMessage(1302, 102, 0);
  frame();
  ASSERT_NE(nullptr, hub());
  EXPECT_EQ(0, hub()->kind());
  EXPECT_EQ("ui02_chapter_1.png", frame_of(hub()->getChildByTag(CCLevelCopyUILayer::kTagChapter)));
  EXPECT_EQ(0, hub()->section()) << "stage 102's town";
  close_map();

  CCUILayer* made = make_stage_map(101);
  auto* from_cell = dynamic_cast<CCLevelCopyUILayer*>(made);
  ASSERT_NE(nullptr, from_cell) << "a new hub, not a cached one";
  EXPECT_EQ(101, from_cell->target());
  EXPECT_EQ(0, from_cell->kind());
}

TEST_F(StageMapTest, InitSectionShowsTheOpenStagesAndTheOneLockedNext) {
  start_map({});
  section(stage_group_normal, 0, 21, {101, 102, 103, 104, 105, 106});
  const struct Row {
    const char* name;
    unsigned open;
    bool debug;
    int shown, pages, clickable;
  } rows[] = {
      {"nothing open: the first stage, locked", 0, false, 1, 1, 0},
      {"ten shown: no empty trailing page", 9, false, 10, 1, 9},
      {"eleven shown: a second page of one", 10, false, 11, 2, 10},
      {"twenty shown", 19, false, 20, 2, 19},
      {"more open than the section holds", 40, false, 21, 3, 21},
      {"the developer switch opens all", 0, true, 21, 3, 21},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    doc()->data.tmp.F[0] = row.open;
    config().custom.debug0 = row.debug ? 1 : 0;
    CCLevelCopyUILayer* map = open_map(1302);
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(row.shown, map->shown());
    EXPECT_EQ(row.pages, map->pager()->get_page_count());
    int visible = 0, clickable = 0, locked = 0;
    for (int p = 0; p < row.pages; ++p) {
      for (int l = 0; l < CCfuben_main_pageUILayer::kButtons; ++l) {
        CCmap_itemUILayer* b = button(map, p, l);
        ASSERT_NE(nullptr, b);
        if (!b->isVisible()) continue;
        ++visible;
        clickable += b->map_id() != 0;
        locked += frame_of(b->icon()) == "ui02_lock.png";
      }
    }
    EXPECT_EQ(row.shown, visible);
    EXPECT_EQ(row.clickable, clickable);
    EXPECT_EQ(row.shown - row.clickable, locked);
    if (row.open == 0 && !row.debug) {
      EXPECT_EQ("Ford of the Yellow River(1)", std::string(button(map, 0, 0)->name()->getString()));
      ASSERT_TRUE(tap(button(map, 0, 0), 18144));
      EXPECT_EQ(nullptr, CCTipsLayer::current()) << "a locked stage opens no tip";
    }
    close_map();
  }
}

TEST_F(StageMapTest, StarsShowTheScoreAndATapOpensTheStagesTip) {
  start_map({{"F0", 3}, {"B0", 30}});
  doc()->data.map_scores[101] = mapscore_info{0, 101, 0, 0};
  doc()->data.map_scores[102] = mapscore_info{0, 102, 0, 3};
  hud->SendMessage(1302, 101, 0);
  frame();
  CCLevelCopyUILayer* map = hub();
  ASSERT_NE(nullptr, map);
  const struct {
    int slot;
    std::vector<std::string> stars;
  } rows[] = {
      {0, {"ui02_star_on.png", "ui02_star_off.png", "ui02_star_off.png", "ui02_star_off.png"}},
      {1, {"ui02_star_on.png", "ui02_star_on.png", "ui02_star_on.png", "ui02_star_on.png"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.slot);
    std::vector<std::string> got;
    for (int i = 0; i < CCmap_itemUILayer::kStars; ++i) {
      engine::Node* star = button(map, 0, row.slot)->getChildByTag(CCmap_itemUILayer::kTagFirstStar + i);
      EXPECT_TRUE(star->isVisible());
      got.push_back(frame_of(star));
    }
    EXPECT_EQ(row.stars, got);
  }
  EXPECT_FALSE(button(map, 0, 2)->getChildByTag(CCmap_itemUILayer::kTagFirstStar)->isVisible()) << "no record";
  EXPECT_TRUE(button(map, 0, 2)->portrait()->isVisible()) << "stage 103's boss";

  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  ASSERT_TRUE(frames_until([&] { return overlay->is_indicate_shown(); })) << "the finger on the target stage";
  EXPECT_EQ(map->GetHandle(), overlay->indicate_owner());

  // A three-star stage's tip hides the finger; it comes back on the target once the tip closed.
  ASSERT_TRUE(tap(button(map, 0, 1), 18144));
  ASSERT_NE(nullptr, dynamic_cast<CCcopy_infoUILayer*>(CCTipsLayer::current()));
  EXPECT_FALSE(overlay->is_indicate_shown());
  CCTipsLayer::closeAllTips();
  ASSERT_TRUE(frames_until([&] { return overlay->is_indicate_shown(); }));

  ASSERT_TRUE(tap(button(map, 0, 0), 18144));
  auto* tip = dynamic_cast<CCcopy_infoUILayer*>(CCTipsLayer::current());
  ASSERT_NE(nullptr, tip);
  EXPECT_EQ(101, tip->map_id());
  EXPECT_EQ(map->GetHandle(), tip->getNotifyHandle());
  engine::Node* start = tip->getChildByTag(CCcopy_infoUILayer::kTagStart);
  ASSERT_NE(nullptr, start);
  const engine::Size& size = start->getContentSize();
  EXPECT_EQ(start->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)), overlay->indicate_point())
      << "the finger on the tip's start button";

  // The tip's start comes back as the start command: the room request for the stage.
  ASSERT_TRUE(tap(tip, CCcopy_infoUILayer::kCmdStart));
  ASSERT_TRUE(until_sent(1));
  EXPECT_EQ((Sent{{0x204c, plain("0000 00000065")}}), sent());
  EXPECT_EQ(101, doc()->last_chosen_stage);
  EXPECT_EQ(101, map->last_chosen());
  EXPECT_TRUE(map->starter().pending());
}

// Made by the item cell's get button (kind 0) for a jinyin stage on the
// second page: entering takes the kind from the stage, stands on the
// stage's page with the finger on the stage at once (before the first
// timer), and the page dots at y -20.
TEST_F(StageMapTest, EnteringTakesTheStagesKindAndPageWithTheFingerOnIt) {
  start_map({{"F1", 12}});
  std::vector<int> ids(11, 201);
  ids.push_back(202);
  section(stage_group_jinyin, 0, 12, ids);
  CCUILayer* made = make_stage_map(202);
  ASSERT_NE(nullptr, made);
  made->doModal(hud, false, 10);
  frame();
  CCLevelCopyUILayer* map = hub();
  ASSERT_EQ(made, map);
  EXPECT_EQ(1, map->kind()) << "the stage's group";
  EXPECT_NE(nullptr, dynamic_cast<CCfuben_jinyinUILayer*>(map->panel()));
  EXPECT_EQ("ui02_title_1.png", frame_of(map->getChildByTag(CCLevelCopyUILayer::kTagTitle)));
  EXPECT_EQ(2, map->pager()->get_page_count());
  EXPECT_EQ(1, map->pager()->get_page()) << "the page holding stage 202";
  CCmap_itemUILayer* target = button(map, 1, 1);
  ASSERT_EQ(202, target->map_id());
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  ASSERT_TRUE(overlay->is_indicate_shown()) << "placed on entering";
  engine::Sprite* icon = target->icon();
  engine::Point at = icon->convertToWorldSpace(icon->getPosition());
  at.x -= icon->getContentSize().width * 0.5f - 3.0f;
  at.y -= icon->getContentSize().height + 30.0f;
  EXPECT_EQ(at, overlay->indicate_point());
  EXPECT_EQ(map->GetHandle(), overlay->indicate_owner());
  ASSERT_NE(nullptr, map->pager()->getPageIndicate());
  EXPECT_EQ(-20.0f, map->pager()->getPageIndicate()->getPosition().y);
}

// The stage buttons are no UI roots: their buttons are hit-tested by the
// page, inside the pager around it, so a stage of the page beside the one
// shown, beyond the pager's right edge, takes no tap.
TEST_F(StageMapTest, AStageBeyondThePagerTakesNoTap) {
  start_map({{"F0", 20}});
  section(stage_group_normal, 0, 20, {101, 102});
  CCLevelCopyUILayer* map = open_map(1302);
  ASSERT_NE(nullptr, map);
  ASSERT_EQ(0, map->pager()->get_page());
  ASSERT_EQ(101, button(map, 1, 0)->map_id());
  ASSERT_TRUE(tap(button(map, 1, 0), 18144));
  EXPECT_EQ(nullptr, CCTipsLayer::current());
  ASSERT_TRUE(tap(button(map, 0, 0), 18144));
  EXPECT_NE(nullptr, CCTipsLayer::current()) << "the same stage on the page shown";
}

// A tip opened within 200 ms of the last one closing: the stage button's
// 1360 stops the hub's timer 1 that the closing started, so the finger stays
// on the new tip's start instead of going back to the target stage.
TEST_F(StageMapTest, ATipOpenedSoonAfterAnotherKeepsTheFingerOnItsStart) {
  start_map({{"F0", 3}});
  hud->SendMessage(1302, 101, 0);
  frame();
  CCLevelCopyUILayer* map = hub();
  ASSERT_NE(nullptr, map);
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  ASSERT_TRUE(overlay->is_indicate_shown());
  // Window timers run on the wall clock: past the 200 ms of a timer.
  auto past_a_timer = [&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    frames_until([&] { return std::chrono::steady_clock::now() > until; });
  };
  past_a_timer();  // timer 0 of entering has placed the finger once
  ASSERT_TRUE(tap(button(map, 0, 1), 18144));
  ASSERT_NE(nullptr, CCTipsLayer::current());
  ASSERT_TRUE(tap(CCTipsLayer::current(), 100000));
  ASSERT_EQ(nullptr, CCTipsLayer::current());
  ASSERT_TRUE(tap(button(map, 0, 1), 18144));
  auto* tip = dynamic_cast<CCcopy_infoUILayer*>(CCTipsLayer::current());
  ASSERT_NE(nullptr, tip);
  past_a_timer();
  EXPECT_TRUE(overlay->is_indicate_shown());
  EXPECT_EQ(centre(tip->getChildByTag(CCcopy_infoUILayer::kTagStart)), overlay->indicate_point());
}

// The tip's start through the hub, tapped: the level and stamina gates
// refuse with their texts and nothing reaches the server; the developer
// switch lifts the level gate. The server answers every start with a room
// for stage 101: for the start of 201 that is another map and asks for no
// game state; for 101's it does.
TEST_F(StageMapTest, TheTipsStartPassesTheGatesAndOnlyItsOwnRoomStartsTheGame) {
  start_map({{"F0", 3}, {"F1", 2}},
            {{0x204c, {{0x204d, Fields().u32s({0, 77}).u16(0).u32(101)}}}});
  const struct Row {
    const char* name;
    int stage, stamina, debug0;
    int refusal;  // 0: the start goes out
    Sent sent;    // all the server holds after the row
  } rows[] = {
      {"level 12 below 201's 15", 201, 50, 0, 32801, {}},
      {"stamina 4 below 101's 5", 101, 4, 0, 32841, {}},
      {"the developer switch lifts the level gate; the room is 101's", 201, 50, 1, 0, {{0x204c, plain("0000 000000c9")}}},
      {"101's room", 101, 50, 0, 0,
       {{0x204c, plain("0000 000000c9")}, {0x204c, plain("0000 00000065")}, {0x205b, plain("00000004")}}},
  };
  std::size_t rooms = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    doc()->data.tmp.B[0] = static_cast<unsigned short>(row.stamina);
    config().custom.debug0 = row.debug0;
    thread_log.reset();
    catch_log();
    hud->SendMessage(1302, row.stage, 0);
    frame();
    CCLevelCopyUILayer* map = hub();
    ASSERT_NE(nullptr, map);
    ASSERT_EQ(row.stage, button(map, 0, 0)->map_id());
    ASSERT_TRUE(tap(button(map, 0, 0), 18144));
    ASSERT_TRUE(tap(CCTipsLayer::current(), CCcopy_infoUILayer::kCmdStart));
    if (row.refusal) {
      frames(3);
      EXPECT_EQ(std::vector<std::string>{float_of(row.refusal)}, floats());
    } else {
      ASSERT_TRUE(until_received(0x204d, ++rooms));
      frames(5);
    }
    EXPECT_EQ(row.sent, sent());
    CCNotificationLayer::instance()->cancel_wait_response(0);
    close_map();
  }
}

// The counter notice of the player's own temporary counters (1288 with the
// own id and 0x20) redraws the hub's panel and the pages' mowang buttons;
// another player's, or another part of the data, leaves them as they were.
TEST_F(StageMapTest, OnlyTheOwnCounterNoticeRedrawsThePanelAndThePages) {
  start_map({{"F2", 2}});
  CCLevelCopyUILayer* map = open_map(10006);
  ASSERT_NE(nullptr, map);
  CCmap_itemUILayer* stage = button(map, 0, 0);
  ASSERT_EQ(301, stage->map_id());
  ASSERT_FALSE(stage->exhausted());
  doc()->data.tmp.E[1] = 1u << 4;  // 301's daily-use bit
  doc()->data.tmp.B[9] = 1;        // one mowang purchase made, of 1
  const struct Row {
    const char* name;
    unsigned uid;
    long what;
    bool redrawn;
  } rows[] = {
      {"another player", kUid + 1, 0x20, false},
      {"another part of the data", kUid, 0x10, false},
      {"the own temporary counters", kUid, 0x20, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CCNotifyAllMessageWnd(WM_PLAYER_DATA_CHANGED, long(row.uid), row.what);
    frame();
    EXPECT_EQ(row.redrawn, stage->exhausted());
    EXPECT_EQ(row.redrawn ? "<font color=\"#FFFF00\">Bought today 1/1</font>"
                          : "<font color=\"#FFFF00\">Bought today 0/1</font>",
              rich(map->panel(), 4));
  }
}

// The arrows of a kind of two sections, by where the player stands and how
// far the sections are open; the normal kind has none.
TEST_F(StageMapTest, TheSectionArrowsStopAtTheOpenAndTheConfiguredSections) {
  start_map({{"F0", 3}, {"F1", 4}});
  section(stage_group_jinyin, 0, 2, {201, 202});
  section(stage_group_jinyin, 1, 2, {201, 202});
  const struct Row {
    const char* name;
    int open_section;  // the highest open section index
    bool step;         // tap next first
    int at;
    bool previous, next;
  } rows[] = {
      {"section 0", 1, false, 0, false, true},
      {"the highest open section", 1, true, 1, true, false},
      {"open up to 15, the last configured section", 15, true, 1, true, false},
      {"section 0, the next one not open", 0, false, 0, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    doc()->scene_limit = row.open_section;
    CCLevelCopyUILayer* map = open_map(10007);
    ASSERT_NE(nullptr, map);
    auto* panel = dynamic_cast<CCfuben_jinyinUILayer*>(map->panel());
    ASSERT_NE(nullptr, panel);
    if (row.step) {
      ASSERT_TRUE(tap(map, CCLevelCopyUILayer::kCmdNext));
    }
    EXPECT_EQ(row.at, map->section());
    EXPECT_EQ("ui02_chapter_" + std::to_string(row.at + 1) + ".png",
              frame_of(map->getChildByTag(CCLevelCopyUILayer::kTagChapter)));
    EXPECT_EQ(row.previous, panel->previous()->isEnabled());
    EXPECT_EQ(row.next, panel->next()->isEnabled());
    if (!row.next) {
      tap(map, CCLevelCopyUILayer::kCmdNext);
      EXPECT_EQ(row.at, map->section()) << "a disabled arrow steps nowhere";
    }
    close_map();
  }
  CCLevelCopyUILayer* normal = open_map(1302);
  ASSERT_NE(nullptr, normal);
  EXPECT_NE(nullptr, dynamic_cast<CCfuben_normalUILayer*>(normal->panel()));
  EXPECT_EQ(nullptr, normal->get_item_by_cmd(CCLevelCopyUILayer::kCmdPrevious));
  EXPECT_EQ(std::string::npos, dump(normal).find("cmd=1001")) << "kind 0 has no arrows";
}

// Stage 301's daily-use bit (4) is set by the server's data; 302's bit
// number lies past the two words and never marks it spent.
TEST_F(StageMapTest, ASpentMowangStageIsGreyAndBoughtAgain) {
  start_map({{"F2", 2}, {"E1", 0xFFFFFFFFu}, {"E2", 0xFFFFFFFFu}, {"B9", 0}},
            {{kBuyMowang, {{0x20a5, mowang_counters(0, 0, 1)}, {0x20a4, Fields().u32s({0, 0, 0})}}}});
  auto* far = const_cast<map_limit*>(config().get_map_limit(302));
  ASSERT_NE(nullptr, far);
  const int bit = far->bit;
  far->bit = 70;
  CCLevelCopyUILayer* map = open_map(10006);
  ASSERT_NE(nullptr, map);
  CCmap_itemUILayer* spent = button(map, 0, 0);
  CCmap_itemUILayer* far_bit = button(map, 0, 1);
  ASSERT_EQ(301, spent->map_id());
  EXPECT_TRUE(spent->exhausted());
  EXPECT_FALSE(far_bit->exhausted()) << "bit 70 is no bit of the two words";
  const std::string tree = dump(spent);
  EXPECT_NE(std::string::npos, tree.find("colour=(100,100,100) \"ui02_m5.png\"")) << tree;
  EXPECT_TRUE(spent->getChildByTag(CCmap_itemUILayer::kTagBuy)->isVisible());
  EXPECT_FALSE(spent->name()->isVisible());
  EXPECT_FALSE(spent->getChildByTag(CCmap_itemUILayer::kTagMarker)->isVisible());
  EXPECT_EQ(std::string::npos, dump(far_bit).find("colour="));

  // The stage's touch area outside the buy button, which lies over its middle.
  engine::Node* stage = spent->get_item_by_cmd(18144);
  ASSERT_NE(nullptr, stage);
  const engine::Point corner = stage->convertToWorldSpace(engine::Point(4, 4));
  engine_test::tap(corner.x, corner.y);
  frames(2);
  EXPECT_EQ(nullptr, CCTipsLayer::current()) << "a spent stage ignores presses";
  EXPECT_TRUE(sent().empty());
  ASSERT_TRUE(tap(spent, 18201));
  ASSERT_TRUE(until_sent(1));
  EXPECT_EQ((Sent{{kBuyMowang, plain("0000012d")}}), sent());
  ASSERT_TRUE(frames_until([&] { return !spent->exhausted(); }));
  EXPECT_EQ(std::string::npos, dump(spent).find("colour="));
  EXPECT_FALSE(spent->getChildByTag(CCmap_itemUILayer::kTagBuy)->isVisible());
  EXPECT_TRUE(spent->name()->isVisible());
  far->bit = bit;
}

TEST_F(StageMapTest, BuyingStaminaAsksFirstAndStopsAtTheVipLimit) {
  // VIP 1 may buy 3 a day; one is bought.
  start_map({{"B3", 1}, {"B0", 30}}, {{kBuyStamina, {{0x2086, Fields().u32s({0, 0, 0, 0})}}}});
  CCLevelCopyUILayer* map = open_map(1302);
  ASSERT_NE(nullptr, map);
  EXPECT_EQ("<font color=\"#FFFF00\">Bought today 1/3</font>", rich(map->panel(), 1));
  EXPECT_EQ("<font color=\"#FFFF00\">Stamina 30</font>", rich(map->panel(), 2));
  for (int answer : {1, 0}) {
    SCOPED_TRACE(answer);
    ASSERT_TRUE(tap(map, CCLevelCopyUILayer::kCmdBuyStamina));
    ASSERT_NE(nullptr, box());
    EXPECT_NE(std::string::npos, dump(box()).find("Buy 60 stamina for 40 gold?")) << dump(box());
    ASSERT_TRUE(tap(box(), answer));
    frames(2);
  }
  ASSERT_TRUE(until_sent(1));
  EXPECT_EQ((Sent{{kBuyStamina, plain("00000000")}}), sent()) << "only the confirming answer buys";
  ASSERT_TRUE(until_received(0x2086));

  doc()->data.tmp.B[3] = 3;
  expect_refused(map, CCLevelCopyUILayer::kCmdBuyStamina, 21230);
}

// Jinyin entries: VIP 1 may buy 3; none bought, one of the level's two entries used.
TEST_F(StageMapTest, BuyingJinyinEntriesAsksTheListsPriceAndStopsAtTheLimit) {
  start_map({{"F1", 2}, {"C3", 1}}, {{0x20a1, {{0x20a2, Fields().u32s({0, 0, 0})}}}});
  CCLevelCopyUILayer* map = open_map(10007);
  ASSERT_NE(nullptr, map);
  EXPECT_EQ("<font color=\"#FFFF00\">Bought today 0/3</font>", rich(map->panel(), 1));
  EXPECT_EQ("Price: <font color=\"#FFFF00\">30</font> gold", rich(map->panel(), 7));
  EXPECT_EQ("<font color=\"#FFFF00\">Honour claims left: 1</font>", rich(map->panel(), 8));
  ASSERT_TRUE(tap(map, CCLevelCopyUILayer::kCmdBuyEntries));
  ASSERT_NE(nullptr, box());
  EXPECT_NE(std::string::npos, dump(box()).find("Buy more elite entries for 30 gold?")) << dump(box());
  ASSERT_TRUE(tap(box(), 0));
  ASSERT_TRUE(until_sent(1));
  EXPECT_EQ((Sent{{0x20a1, plain("00000000")}}), sent());
  ASSERT_TRUE(until_received(0x20a2));

  doc()->data.tmp.B[2] = 3;
  expect_refused(map, CCLevelCopyUILayer::kCmdBuyEntries, 32843);
}

// Stars 3 + 3 reach the first chest's 6; the claim's answer moves the chest
// index on to the next chest of 12.
TEST_F(StageMapTest, TheChestGlowsWhileClaimableAndTheClaimRedrawsHubAndDialog) {
  Fields next_chest;
  next_chest.u32(22).u16(0).s16(1).u32(1);
  start_map({{"F0", 3}}, {{kClaimChest, {{0x20a5, next_chest}, {0x20fb, Fields().u32s({0, 0, 0, 0}).u16(0)}}}});
  doc()->data.map_scores[101] = mapscore_info{0, 101, 0, 3};
  doc()->data.map_scores[102] = mapscore_info{0, 102, 0, 2};
  CCLevelCopyUILayer* map = open_map(1302);
  ASSERT_NE(nullptr, map);
  engine::Node* chest = map->getChildByTag(CCLevelCopyUILayer::kTagChest);
  auto* counter = dynamic_cast<engine::LabelTTF*>(map->getChildByTag(CCLevelCopyUILayer::kTagStars));
  EXPECT_EQ("5/6", std::string(counter->getString()));
  EXPECT_EQ(std::string::npos, dump(chest).find("ArmatureDisplay")) << "not claimable: no effect";
  close_map();

  doc()->data.map_scores[102].word3 = 3;
  map = open_map(1302);
  chest = map->getChildByTag(CCLevelCopyUILayer::kTagChest);
  EXPECT_EQ("6/6", std::string(dynamic_cast<engine::LabelTTF*>(map->getChildByTag(CCLevelCopyUILayer::kTagStars))->getString()));
  const std::string glowing = dump(chest);
  EXPECT_NE(std::string::npos, glowing.find("ArmatureDisplay")) << glowing;

  ASSERT_TRUE(tap(map, CCLevelCopyUILayer::kCmdChest));
  auto* dialog = dynamic_cast<CCthree_star_treasureUILayer*>(map->getChildByTag(engine::Layer::kDialogTag));
  ASSERT_NE(nullptr, dialog);
  EXPECT_TRUE(dialog->getChildByTag(100)->isVisible());
  EXPECT_FALSE(dialog->getChildByTag(101)->isVisible());
  ASSERT_TRUE(tap(dialog, 18265));
  ASSERT_TRUE(until_sent(1));
  EXPECT_EQ((Sent{{kClaimChest, plain("00000000")}}), sent());
  ASSERT_TRUE(until_received(0x20fb));
  frames(2);
  EXPECT_EQ("6/12", std::string(dynamic_cast<engine::LabelTTF*>(map->getChildByTag(CCLevelCopyUILayer::kTagStars))->getString()));
  EXPECT_EQ(std::string::npos, dump(chest).find("visible=true")) << "the effect hidden";
  EXPECT_EQ("6/12", std::string(dynamic_cast<engine::LabelTTF*>(dialog->getChildByTag(5))->getString()));
  EXPECT_FALSE(dialog->getChildByTag(100)->isVisible());
  EXPECT_TRUE(dialog->getChildByTag(101)->isVisible());
}

// Stage buttons leave neutral and come back from the layer cache reset: the
// spent mowang stage's button shows a normal stage.
TEST_F(StageMapTest, AReusedStageButtonStartsNeutral) {
  start_map({{"F0", 3}, {"F2", 2}, {"E1", 1u << 4}});
  CCLevelCopyUILayer* map = open_map(10006);
  ASSERT_NE(nullptr, map);
  CCmap_itemUILayer* spent = button(map, 0, 0);
  ASSERT_TRUE(spent->exhausted());
  ASSERT_TRUE(spent->portrait()->isVisible()) << "stage 301's boss";
  close_map();
  EXPECT_EQ("ui00_qiehuan_1.png", frame_of(spent->icon())) << "left neutral";
  EXPECT_EQ("ui00_qiehuan_1.png", frame_of(spent->portrait()));
  map = open_map(1302);
  ASSERT_NE(nullptr, map);
  bool reused = false;
  for (int l = 0; l < CCfuben_main_pageUILayer::kButtons; ++l) {
    SCOPED_TRACE(l);
    CCmap_itemUILayer* b = button(map, 0, l);
    reused |= b == spent;
    EXPECT_FALSE(b->exhausted());
    EXPECT_EQ(std::string::npos, dump(b).find("colour=")) << dump(b);
    EXPECT_FALSE(b->getChildByTag(CCmap_itemUILayer::kTagBuy)->isVisible());
    if (!b->isVisible()) {
      EXPECT_EQ("ui00_qiehuan_1.png", frame_of(b->icon())) << "an unused slot shows the neutral picture";
    }
  }
  EXPECT_TRUE(reused) << "the spent stage's button came from the layer cache";
}

}  // namespace
