// The battle HUD's information panels as the player meets them: which
// panels each battle mode shows, the own role's bars and the low-HP warning,
// the arena opponent's bars, the stage name and the quit button.
#include <gtest/gtest.h>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/battleman2.h"
#include "Classes/battle/panels/CCZhanDouJueSeXinXiUILayer.h"
#include "Classes/battle/panels/CCgame_mapUILayer.h"
#include "Classes/battle/panels/CCpk_bloodUILayer.h"
#include "Classes/battle/panels/CCzhandouguaji_menuUILayer.h"
#include "Classes/data/global_config.h"
#include "message_queue/singleton.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/battle/panels/panel_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using battle_panel_test::PanelTest;

// Enters a battle of a given mode and compares the HUD's panels with the numbers of the battle
// behind them. Whether a panel exists or is visible is read from the text dump of the scene tree,
// through state_of(), count() and hidden_lines(); labels, bars and portraits are fetched from the
// panel by tag or accessor. Each change to a role's HP, MP or maximum is followed by one_tick()
// before the panel is read, since the panels take their values over during a tick.
class PanelsTest : public PanelTest {
 protected:
  // "absent", "hidden" or "shown": the first line of the tree naming the text.
  static std::string state_of(const std::string& name) {
    const std::string line = tree_line(name);
    // An empty line means that no node of the tree carries the name, which differs from a node
    // that exists but is invisible.
    if (line.empty()) return "absent";
    return line.find(" hidden") == std::string::npos ? "shown" : "hidden";
  }
  static std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  // Lines of the text holding `part` and marked hidden.
  static std::size_t hidden_lines(const std::string& text, const std::string& part) {
    std::size_t n = 0, start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      // The last line may lack a newline; its end is then the end of the text, and start moves
      // past it and ends the loop.
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      if (line.find(part) != std::string::npos && line.find(" hidden") != std::string::npos) ++n;
      start = end + 1;
    }
    return n;
  }
  CCRole* own() { return bm().get_role(bm().me); }
};

TEST_F(PanelsTest, EachModeShowsThePanelsOfItsBattle) {
  // The strings are results of state_of(), in the order in which the loop checks them. "hidden"
  // demands that the panel was built, "absent" that it was not.
  struct row {
    int type, stage;
    const char *role, *map, *boss, *group, *pk, *idle, *tip, *hide_toggle;
    std::size_t generals_panels;
  };
  const row rows[] = {
      {0, kQuietStage, "shown", "shown", "hidden", "absent", "absent", "shown", "shown", "hidden", 1},
      {1, kQuietStage, "shown", "hidden", "absent", "absent", "hidden", "shown", "absent", "hidden", 2},
      {2, kQuietStage, "shown", "shown", "hidden", "hidden", "absent", "shown", "absent", "hidden", 1},
      {3, kQuietStage, "shown", "hidden", "hidden", "absent", "absent", "shown", "absent", "shown", 1},
      {10, kQuietStage, "hidden", "hidden", "absent", "absent", "absent", "absent", "absent", "hidden", 1},
  };
  put_quiet_stage();
  for (const row& r : rows) {
    SCOPED_TRACE("battle type " + std::to_string(r.type));
    // The own player owns the placeholder figure: no opponent in the arena.
    doc()->data.own.kernel.uid = 10001;
    doc()->hero_config_id = 14503;
    ASSERT_NE(nullptr, enter(r.type, r.stage));
    const std::string all = tree();
    EXPECT_EQ(r.role, state_of("CCZhanDouJueSeXinXiUILayer")) << all;
    EXPECT_EQ(r.map, state_of("CCgame_mapUILayer"));
    EXPECT_EQ(r.boss, state_of("CCboss_bloodUILayer"));
    EXPECT_EQ(r.group, state_of("CCgroup_atk_rankUILayer"));
    EXPECT_EQ(r.pk, state_of("CCpk_bloodUILayer"));
    EXPECT_EQ(r.idle, state_of("CCzhandouguaji_menuUILayer"));
    EXPECT_EQ(r.tip, state_of("CCfuben_startipUILayer"));
    EXPECT_EQ(r.hide_toggle, state_of("MenuItemToggle tag=11"));
    // Neither class name contains the other, so rows are not counted as panels. Battle type 1 has
    // two panels and therefore 6 rows, the other types one panel and 3 rows.
    EXPECT_EQ(r.generals_panels, count(all, "CCwujang_infoUILayer"));
    EXPECT_EQ(3 * r.generals_panels, count(all, "CCwujiang_info_itemUILayer"));
    EXPECT_EQ(3 * r.generals_panels, hidden_lines(all, "CCwujiang_info_itemUILayer")) << "no generals: every row hidden";
    EXPECT_EQ(r.type == 10 ? "shown" : "absent", state_of("Menu tag=7")) << "the opening battle's skip menu";
  }
}

TEST_F(PanelsTest, TheIdleMenuHoldsTheAutoFightToggle) {
  enter(0, 101);
  engine::MenuItemToggle* toggle = hud()->auto_fight_toggle();
  ASSERT_NE(nullptr, toggle);
  ASSERT_NE(nullptr, hud()->idle_menu);
  engine::Node* menu = hud()->idle_menu->getChildByTag(CCzhandouguaji_menuUILayer::kTagMenu);
  // The toggle must sit inside the panel's own menu, where the hidden placeholder also remains.
  EXPECT_EQ(menu, toggle->getParent());
  EXPECT_EQ(BattleUILayer2::kTagAutoFightToggle, toggle->getTag());
  EXPECT_FALSE(menu->getChildByTag(CCzhandouguaji_menuUILayer::kTagPlaceholder)->isVisible());
  // Below the boss bar at the right edge.
  const engine::Point at = hud()->idle_menu->getPosition();
  // Measured from the right and top edges of a 960 by 640 window: (880, 490).
  EXPECT_EQ(960 - 80, at.x);
  EXPECT_EQ(640 - 70 - 80, at.y);
}

TEST_F(PanelsTest, TheOwnRolesBarsAndTheWarningAtExactlyTenPercent) {
  enter(0, 101);
  // With the enemies' AI off, their attacks do not disturb the HP values written below.
  bm().enable_enemy_ai(false);
  CCZhanDouJueSeXinXiUILayer* panel = hud()->role_info_panel;
  ASSERT_NE(nullptr, panel);
  EXPECT_EQ(std::to_string(own()->level), text_of(panel, CCZhanDouJueSeXinXiUILayer::kTagLevel));
  auto* portrait = dynamic_cast<engine::Sprite*>(panel->getChildByTag(CCZhanDouJueSeXinXiUILayer::kTagPortrait));
  EXPECT_EQ("ui02_rb" + std::to_string(own()->cfg) + "_r.png", portrait->getFrameName());
  struct row {
    double hp;
    const char* text;
    float bar;
    bool warning;
  };
  EXPECT_EQ(nullptr, hud()->low_hp_warning) << "made on first use";
  // The order matters: the warning does not exist in the first row, is made at 100 and has to be
  // hidden again at 101. The bar shows whole percents, so 101 of 1000 still reads 10, but the
  // warning compares the exact share, 10.1 percent, and stays off. Zero HP warns too.
  for (const row& r : {row{500, "500/1000", 50, false}, row{100, "100/1000", 10, true}, row{101, "101/1000", 10, false},
                       row{0, "0/1000", 0, true}}) {
    SCOPED_TRACE(r.text);
    own()->combat.max_hp = 1000;
    own()->stats.hp = r.hp;
    one_tick();
    EXPECT_EQ(r.text, text_of(panel, CCZhanDouJueSeXinXiUILayer::kTagHpText));
    EXPECT_EQ(r.bar, panel->hp_bar()->getPercentage());
    EXPECT_EQ(r.warning, hud()->low_hp_warning && hud()->low_hp_warning->isVisible());
  }
  // A node centred at (480, 320) with this size covers the whole window.
  EXPECT_NE("", tree_line("Scale9Sprite tag=129 z=0 pos=(480,320) size=(960,640)")) << "the window's size";
  own()->stats.mp = 200;
  one_tick();
  EXPECT_EQ("200/200", text_of(panel, CCZhanDouJueSeXinXiUILayer::kTagMpText));
  EXPECT_EQ(100, panel->mp_bar()->getPercentage());
  own()->stats.mp = 51;
  one_tick();
  // Unlike the HP bar, this one keeps the fraction: 51 of 200 is 25.5 percent.
  EXPECT_EQ(25.5f, panel->mp_bar()->getPercentage());
}

// A maximum of 0 must not be divided by. The text still shows both numbers, and the warning is not
// even created, although 5 HP would be low against an ordinary maximum.
TEST_F(PanelsTest, WithoutAMaximumThereIsNoShareAndNoWarning) {
  enter(0, 101);
  bm().enable_enemy_ai(false);
  own()->combat.max_hp = 0;
  own()->stats.hp = 5;
  one_tick();
  EXPECT_EQ("5/0", text_of(hud()->role_info_panel, CCZhanDouJueSeXinXiUILayer::kTagHpText));
  EXPECT_EQ(nullptr, hud()->low_hp_warning);
}

TEST_F(PanelsTest, TheArenaOpponentsBarsShowWhatItLost) {
  enter(1, 101);
  CCRole* opponent = add_role(1, kOtherUid, 0, 14002, 1000, 1000);
  std::snprintf(opponent->name, sizeof opponent->name, "%s", "rival");
  opponent->stats.mp = 200;
  one_tick();
  CCpk_bloodUILayer* bar = hud()->pk_bar;
  ASSERT_NE(nullptr, bar);
  EXPECT_EQ("shown", state_of("CCpk_bloodUILayer"));
  EXPECT_EQ("rival", text_of(bar, CCpk_bloodUILayer::kTagName));
  EXPECT_EQ("1000/1000", text_of(bar, CCpk_bloodUILayer::kTagHpText));
  EXPECT_EQ("200/200", text_of(bar, CCpk_bloodUILayer::kTagMpText));
  // These bars grow with the loss, the reverse of the own role's: full HP gives 0, and 250 of 1000
  // left gives 75 further down.
  EXPECT_EQ(0, bar->hp_bar()->getPercentage()) << "nothing lost at full HP";
  EXPECT_EQ(0, bar->mp_bar()->getPercentage()) << "nothing lost at 200 MP";
  auto* head = dynamic_cast<engine::Sprite*>(bar->getChildByTag(CCpk_bloodUILayer::kTagPortrait));
  EXPECT_EQ("ui02_rb14002_r.png", head->getFrameName());
  // The negative scale mirrors the portrait horizontally.
  EXPECT_EQ(-1, head->getScaleX());
  opponent->stats.hp = 250;
  opponent->stats.mp = 100;
  one_tick();
  EXPECT_EQ(75, bar->hp_bar()->getPercentage());
  EXPECT_EQ(50, bar->mp_bar()->getPercentage());
  // HP is still 250 here, so the bar falling from 75 to 0 comes from the missing maximum alone.
  opponent->combat.max_hp = 0;
  one_tick();
  EXPECT_EQ(0, bar->hp_bar()->getPercentage()) << "no maximum, no share";
}

TEST_F(PanelsTest, TheStageNameCarriesItsNumberOrTheEndlessFloor) {
  const map_item* item = singleton_t<global_config_t>::instance()->get_map_item(101);
  ASSERT_NE(nullptr, item);
  ASSERT_EQ(1, item->sub);
  const std::string name = singleton_t<global_config_t>::instance()->get_string(unsigned(item->name));
  enter(0, 101);
  EXPECT_EQ(name + "(1)", text_of(hud()->map_panel, CCgame_mapUILayer::kTagText));
  // The stored value is one below the floor shown: 4 gives "(5)". It is set before entering, and
  // battle type 4 uses it in place of the stage's own number 1.
  doc()->data.endless.word2 = 4;
  enter(4, 101);
  EXPECT_EQ(name + "(5)", text_of(hud()->map_panel, CCgame_mapUILayer::kTagText)) << "the fifth floor";
}

TEST_F(PanelsTest, TheQuitButtonOfTheRolePanelAsksFirst) {
  enter(0, 101);
  engine::Node* menu = hud()->role_info_panel->getChildByTag(CCZhanDouJueSeXinXiUILayer::kTagMenu);
  // In this panel the placeholder tag belongs to the quit button itself.
  engine::Node* quit = menu->getChildByTag(CCZhanDouJueSeXinXiUILayer::kTagPlaceholder);
  ASSERT_NE(nullptr, quit);
  // No box may be open beforehand, or the check after the tap would pass without the tap doing
  // anything.
  EXPECT_EQ(0, hud()->open_box);
  engine_test::tap_middle(quit);
  EXPECT_NE(0, hud()->open_box) << "the quit confirmation";
}

}  // namespace
