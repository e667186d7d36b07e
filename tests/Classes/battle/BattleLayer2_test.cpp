// The battle scene as the loading scene hands it over: the line-ups of the
// server's role information, the frame order, the way back and the layer tree.
#include "Classes/battle/BattleLayer2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "Classes/battle/BattlePlayerLayer2.h"
#include "Classes/flow/loadinglayer.h"
#include "Classes/protocol/messages_group.h"
#include "platform/engine/director.h"
#include "platform/engine/tmx_tiled_map.h"
#include "Classes/data/global_config.h"
#include "message_queue/singleton.h"
#include "tests/Classes/battle/scene_fixture.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

using battle_scene_test::SceneTest;

// Builds battle layers of different battle types, feeds them role messages or runs them frame by
// frame, and compares the simulation, the HUD and the node tree with fixed values. The line-up
// tests go through built(), which sets the battle type in the shared document and creates the
// layer, then pass a body_of() message to one of its handlers and read the roles back from
// battle() without running a frame. Tests of the running scene call enter() and step it with
// frame(). Whatever the layer takes from the document has to be set before built() or enter().
struct entry {
  int id;
  unsigned uid;
  int general;
  int cfg;
};

// Each entry is appended at role_count, so the roles keep the order of the list, which the group
// test depends on. Kind and second fill the two header halves and stay 0 unless a test needs them.
// All roles get the same 1000 HP, so a difference between two line-ups comes from the entries
// alone.
CGameNotifyRoleInfo body_of(std::initializer_list<entry> entries, unsigned short kind = 0, unsigned short second = 0) {
  CGameNotifyRoleInfo body;
  body.half1 = kind;
  body.half2 = second;
  for (const entry& e : entries) {
    game_role_info& r = body.roles[body.role_count++];
    r.half1 = static_cast<unsigned short>(e.id);
    r.half2 = static_cast<unsigned short>(e.general);
    r.word1 = e.uid;
    r.word2 = unsigned(e.cfg);
    r.word5 = 1000;  // max HP
  }
  return body;
}

// Appends to the message's name list, which is separate from its roles; the two are joined by uid.
// One call therefore names a player and, through the owner's name, all generals with that uid.
// Without a call the list stays empty. snprintf ends the text with a null even when it has to cut
// it.
void name_uid(CGameNotifyRoleInfo& body, unsigned uid, const char* name) {
  role_uid_and_name& n = body.names[body.name_count++];
  n.uid = uid;
  std::snprintf(n.name, sizeof n.name, "%s", name);
}

// Has to differ from kOwnUid, because the uid is what separates own roles from those of the other
// player in these messages.
constexpr unsigned kOther = 8002;

class BattleLayer2Test : public SceneTest {
 protected:
  // A battle layer built as the loading scene builds it, not yet entered.
  BattleLayer2* built(int battle_type) {
    // The type goes in before create(), since the mode, the base x and the placeholder role are
    // already expected on the layer that create() returns.
    doc()->battle_type = battle_type;
    layer_ = BattleLayer2::create();
    return layer_;
  }
  BattleLayer2* layer_ = nullptr;
};

// One expected role, looked up by id, so the order of the rows doesn't matter. Side is 0 for the
// own party and 1 for the opponents, and flags is compared as a whole word, so an extra bit fails
// as well as a missing one.
struct placed {
  int id;
  float x, y;
  int flags;
  int side;
  const char* name;
};

// The size check catches roles that no row mentions, such as a placeholder left behind. Positions
// get a tolerance of 0.05 because some are thirds of 200 in float. A missing role ends this helper
// through ASSERT_NE, but not the test that called it.
void expect_roles(battleman2& bm, std::initializer_list<placed> expected) {
  EXPECT_EQ(expected.size(), bm.roles.size());
  for (const placed& p : expected) {
    const CCRole* role = bm.get_role(p.id);
    ASSERT_NE(nullptr, role) << "role " << p.id;
    EXPECT_NEAR(p.x, role->x, 0.05) << "role " << p.id;
    EXPECT_NEAR(p.y, role->y, 0.05) << "role " << p.id;
    EXPECT_EQ(p.flags, role->flags) << "role " << p.id;
    EXPECT_EQ(p.side, role->side) << "role " << p.id;
    EXPECT_STREQ(p.name, role->name) << "role " << p.id;
  }
}

TEST_F(BattleLayer2Test, LineUps) {
  {
    SCOPED_TRACE("normal: one player and two generals, named from the list");
    BattleLayer2* layer = built(0);
    CGameNotifyRoleInfo body = body_of({{1, kOwnUid, 0, 14001}, {2, kOwnUid, 14011, 14011}, {3, kOwnUid, 14012, 14012}});
    name_uid(body, kOwnUid, "tarvo");
    layer->on_role_info_notify(&body);
    // Roles of one column share a height of 200 starting at y 50, split into count + 1 equal gaps.
    // The single player stands at 50 + 200 / 2 = 150, the two generals at 50 + 200 / 3 = 116.67
    // and 50 + 400 / 3 = 183.33. Players and generals are counted apart, with x 230 and 80.
    expect_roles(layer->battle(), {{1, 230, 150, 0x300, 0, "tarvo"},
                                   {2, 80, 50 + 200.0f / 3, 0x1800, 0, "tarvo's Zhao Yun"},
                                   {3, 80, 50 + 400.0f / 3, 0x1800, 0, "tarvo's Guan Yu"}});
    EXPECT_EQ(1, layer->battle().me);
    EXPECT_EQ(1, layer->battle().follow);
  }
  {
    SCOPED_TRACE("group: two players, the other's figures driven remotely, the group bits from the first entry");
    BattleLayer2* layer = built(2);
    CGameNotifyRoleInfo body = body_of({{1, kOther, 0, 14001}, {2, kOwnUid, 0, 14002}}, 2, 0);
    layer->on_role_info_notify(&body);
    // Both entries are players, so they share the column at x 230 and the height is cut in thirds.
    // The flags differ just in 0x60000, which marks the figure of the other uid. No name list was
    // sent, so both names are empty.
    expect_roles(layer->battle(), {{1, 230, 50 + 200.0f / 3, 0x1300 | 0x60000, 0, ""},
                                   {2, 230, 50 + 400.0f / 3, 0x1300, 0, ""}});
    EXPECT_EQ(GROUP_NO_STORY | GROUP_BATTLE | GROUP_APPLY_SAMPLES, layer->battle().group_word)
        << "the first entry is not the own: no AI master";
    // The same layer gets a second message whose first entry has the own uid, and this alone has
    // to add the AI master bit that the first message left out.
    CGameNotifyRoleInfo mine_first = body_of({{2, kOwnUid, 0, 14002}}, 2, 0);
    layer->on_role_info_notify(&mine_first);
    EXPECT_TRUE(layer->battle().group_word & GROUP_AI_MASTER);
  }
  {
    SCOPED_TRACE("arena: own player and lone general, two opponents; the placeholder goes");
    BattleLayer2* layer = built(1);
    ASSERT_NE(nullptr, layer->battle().get_role(0)) << "the placeholder stands until the line-up";
    // The opponent's name comes from this cached player data, not from the message, which has no
    // name list here. It must be in the document before the notify call, because the names are
    // checked right after it.
    doc()->other_players[kOther] = std::make_unique<player_cache_data>();
    std::snprintf(doc()->other_players[kOther]->kernel.name, 36, "%s", "rival");
    doc()->other_players[kOther]->kernel.uid = kOther;
    CGameNotifyRoleInfo body = body_of(
        {{1, kOwnUid, 0, 14001}, {2, kOwnUid, 14011, 14011}, {3, kOther, 0, 14002}, {4, kOther, 14012, 14012}});
    layer->on_role_info_notify(&body);
    const float w = 960;
    // Arena positions start from base_x 30 instead of the column split. The opponents count back
    // from the far edge of a 960 wide field: 30 + 960 - 170 = 820 for the player and 30 + 960 -
    // 120 = 870 for the general. A general stands at y 260, 60 above its player.
    expect_roles(layer->battle(), {{1, 30 + 200, 200, 0x1300, 0, "tarvo"},
                                   {2, 30 + 120, 220 + 40, 0x1900, 0, "tarvo's Zhao Yun"},
                                   {3, 30 + w - 170, 200, 0x100000 | 0x3302, 1, "rival"},
                                   {4, 30 + w - 120, 220 + 40, 0x100000 | 0x3900, 1, "rival's Guan Yu"}});
    EXPECT_EQ(nullptr, layer->battle().get_role(0)) << "no role 0 is scored in the arena result";
  }
  {
    SCOPED_TRACE("PK: a lone own general stands at 220; the demo line-up drives the opponent itself");
    BattleLayer2* layer = built(1);
    CGameNotifyRoleInfo body = body_of({{2, kOwnUid, 14011, 14011}, {3, kOther, 0, 14002}});
    layer->on_pk_auto(&body);
    EXPECT_NEAR(220, layer->battle().get_role(2)->y, 0.01);
    // Compared with the arena line-up above, the 0x100000 bit is absent from the opponent's flags;
    // the other bits are the same.
    EXPECT_EQ(0x3302, layer->battle().get_role(3)->flags);
  }
  {
    SCOPED_TRACE("PK: an entry with id 0 updates the role 0 in place");
    BattleLayer2* layer = built(1);
    // Id 0 is the id of the placeholder that create() already put there, so this entry meets an
    // existing role instead of adding one.
    CGameNotifyRoleInfo body = body_of({{0, kOwnUid, 0, 14001}});
    layer->on_pk_auto(&body);
    ASSERT_NE(nullptr, layer->battle().get_role(0));
    EXPECT_EQ(kOwnUid, layer->battle().get_role(0)->uid);
  }
  {
    SCOPED_TRACE("a null body does nothing; world boss battles have no placeholder");
    BattleLayer2* layer = built(0);
    layer->on_role_info_notify(nullptr);
    EXPECT_EQ(1u, layer->battle().roles.size());
    // built() replaces layer_, so the next line looks at this world boss layer and no longer at
    // the one that got the null body.
    EXPECT_TRUE(built(3)->battle().roles.empty());
    EXPECT_TRUE(layer_->battle().no_waves);
  }
}

TEST_F(BattleLayer2Test, LongNamesAreCutToTheRoleName) {
  // A general whose name fills most of the role's name by itself.
  std::string texts = config_tree::read_file(config_tree::sample_dir() + "/etc/string_table.xml");
  // The item goes before the last closing root tag so that it stays inside the table. The changed
  // text is stored as an update before load_string_table runs, so that the lookup of 14013 finds
  // the long name.
  texts.insert(texts.rfind("</root>"), "<item id=\"14013\">Zhuge Liang the Sleeping Dragon of Wolong Hill</item>\n");
  put_update("etc/string_table.xml", texts);
  ASSERT_TRUE(singleton_t<global_config_t>::instance()->load_string_table("string_table.xml", false));
  BattleLayer2* layer = built(0);
  CGameNotifyRoleInfo body = body_of({{2, kOwnUid, 14013, 14013}});
  name_uid(body, kOwnUid, "an-owner-name-of-thirty-five-chars");
  layer->on_role_info_notify(&body);
  const CCRole* role = layer->battle().get_role(2);
  ASSERT_NE(nullptr, role);
  // The owner's name has 34 characters and "'s " adds 3, which leaves 26 of the general's name, up
  // to the D of Dragon. Together that is 63 characters and the closing null.
  EXPECT_EQ(63u, std::strlen(role->name));
  EXPECT_EQ(0, std::strncmp(role->name, "an-owner-name-of-thirty-five-chars's Zhuge Liang the Sleeping Dragon", 63));
}

TEST_F(BattleLayer2Test, ModesOfTheBattleTypes) {
  struct row {
    int type, mode, endless, switches;
    float base_x;
    size_t roles;
  };
  // Type 4 runs in mode 0 and differs from type 0 by the endless flag. Type 10 comes after it on
  // purpose of the check: the document is shared by all rows, so the expected 0 shows that
  // building a layer also clears the flag. Type 3 alone starts without a role.
  for (const row& r : {row{0, 0, 0, 0, 0, 1}, row{1, 1, 0, 0, 30, 1}, row{2, 2, 0, 0, 0, 1}, row{3, 3, 0, 0x8, 0, 0},
                       row{4, 0, 1, 0, 0, 1}, row{10, 10, 0, 0x23, 0, 1}}) {
    SCOPED_TRACE(r.type);
    doc()->hero_config_id = 14503;
    BattleLayer2* layer = built(r.type);
    EXPECT_EQ(r.mode, layer->battle().mode);
    EXPECT_EQ(r.switches, layer->battle().mode_switches);
    EXPECT_EQ(r.endless, doc()->endless_battle);
    EXPECT_EQ(r.base_x, layer->battle().base_x);
    EXPECT_EQ(r.roles, layer->battle().roles.size());
    if (r.type == 10) {
      EXPECT_EQ(14503, layer->battle().get_role(0)->cfg);
    }
  }
}

TEST_F(BattleLayer2Test, AClearedStageTellsNoStory) {
  // An entry with default values is enough: what counts is that the stage has a score at all, not
  // how high it is. It has to be there before enter() builds the battle.
  doc()->data.map_scores[101] = mapscore_info{};
  enter(0, 101);
  EXPECT_TRUE(bm().group_word & GROUP_NO_STORY);
}

TEST_F(BattleLayer2Test, TheBackgroundOfTheBattleMap) {
  enter(0, 101);
  ASSERT_NE(nullptr, battle->main_map());
  EXPECT_EQ("bg/tmx/river_ground.tmx", battle->main_map()->getFile());
  const std::string all = tree();
  EXPECT_NE(std::string::npos, all.find("ParallaxNode")) << all;
  EXPECT_NE(std::string::npos, all.find("TMXTiledMap") ) << all;
  // The far map's effect object with "ani" stands on it; the one without is skipped.
  const std::string waterfall = tree_line("hit_spark");
  EXPECT_NE(std::string::npos, waterfall.find("z=5 pos=(420,260.5)")) << all;
}

TEST_F(BattleLayer2Test, AnEventOfTheSimulationReachesTheHudInTheSameFrame) {
  // Each loop stops at the frame that raised the event, and the HUD is read without another frame
  // in between, so a HUD that lags by one frame fails. The cap of 200 frames turns an event that
  // never comes into a failed assertion instead of an endless loop.
  enter(0, 101);
  // The countdown passes below 4 s in the frame after the start: the HUD shows it then.
  for (int i = 0; i < 200 && bm().event != BE_COUNTDOWN; ++i) frame();
  ASSERT_EQ(BE_COUNTDOWN, bm().event);
  EXPECT_TRUE(hud()->countdown_armature()->isVisible());
  EXPECT_NE(std::string::npos, tree_line("countdown").find("123GO")) << tree();
  for (int i = 0; i < 200 && bm().event != BE_COUNTDOWN_END; ++i) frame();
  ASSERT_EQ(BE_COUNTDOWN_END, bm().event);
  EXPECT_EQ(BattleUILayer2::kPhaseFight, hud()->hud_phase);
  EXPECT_FALSE(hud()->countdown_armature()->isVisible());
  EXPECT_EQ(BS_FIGHT, bm().state) << "the HUD's key_enter came in the same frame";
}

TEST_F(BattleLayer2Test, LeavingGoesThroughTheLoadingScene) {
  struct row {
    int type, flag, target, source;
  };
  // The flag picks the target (0 gives 1, 1 gives 0), while the battle type decides the source (2
  // for type 0, 3 for type 1). Every row enters a battle anew, because the previous row has left
  // its scene.
  for (const row& r : {row{0, 0, 1, 2}, row{0, 1, 0, 2}, row{1, 0, 1, 3}}) {
    SCOPED_TRACE(r.type * 10 + r.flag);
    enter(r.type, 101);
    battle->SendMessage(BattleLayer2::kMsgLeave, r.flag, 0);
    frame();
    engine::Scene* running = engine::Director::instance()->getRunningScene();
    auto* loading = dynamic_cast<LoadingLayer*>(running->getChildByTag(LoadingLayer::kTag));
    ASSERT_NE(nullptr, loading);
    EXPECT_EQ(r.target, loading->target());
    EXPECT_EQ(r.source, loading->source());
  }
}

TEST_F(BattleLayer2Test, TheTreeAfterEntering) {
  struct row {
    int type;
    bool controls, skip, stars;
  };
  // Presence is compared with the expected bool, so a node that shows up in the wrong battle type
  // fails too. Type 10 swaps the touch controls for the skip item, and the stars belong to type 0
  // alone.
  for (const row& r : {row{0, true, false, true}, row{1, true, false, false}, row{10, false, true, false}}) {
    SCOPED_TRACE(r.type);
    enter(r.type, 101);
    const std::string all = tree();
    EXPECT_NE(std::string::npos, all.find("BattleLayer2")) << all;
    EXPECT_NE(std::string::npos, all.find("BattlePlayerLayer2")) << all;
    EXPECT_NE(std::string::npos, all.find("BattleUILayer2")) << all;
    EXPECT_EQ(r.controls, all.find("CCbutton_controlUILayer") != std::string::npos) << all;
    EXPECT_EQ(r.controls, all.find("joystick_pad.png") != std::string::npos) << all;
    EXPECT_EQ(r.skip, all.find("MenuItemFont") != std::string::npos) << all;
    EXPECT_EQ(r.stars, all.find("CCfuben_startipUILayer") != std::string::npos) << all;
  }
}

}  // namespace
