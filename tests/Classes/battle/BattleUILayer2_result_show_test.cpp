// The result as the player meets it in a running battle scene, with the
// window timers on the test's frame clock and the recording audio engine: the
// finishing strike, the star result and its rewards, the defeat, the arena
// result, the activity ranking and the result music.
#include <gtest/gtest.h>

#include <cstring>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/CCactivity_resultUILayer.h"
#include "Classes/battle/CCactivity_result_itemUILayer.h"
#include "Classes/battle/CCfuben_startipUILayer.h"
#include "Classes/battle/CCjiesuan2UILayer.h"
#include "Classes/battle/CCpk_auto_jiesuanUILayer.h"
#include "Classes/battle/battleman2.h"
#include "Classes/flow/loadinglayer.h"
#include "Classes/protocol/messages_battle.h"
#include "Classes/protocol/messages_group.h"
#include "Classes/protocol/messages_items.h"
#include "Classes/ui/armature/Animation.h"
#include "Classes/ui/armature/Armature.h"
#include "Classes/ui/armature/Bone.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/widgets/CCListLayer.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "message_queue/package_header.h"
#include "message_queue/singleton.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/director.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/protocols.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/battle/scene_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using battle_scene_test::SceneTest;

// Shows battle results in a running scene and checks their pictures, texts and sounds against the
// test's frame clock. A test fills the HUD's result fields directly or sends it messages through
// server() and inside(), starts the display, and then advances frames while the timers unfold it.
// plays_during() both moves the clock and records when an effect sounded, and expect_at() compares
// those times with the due ones. Since time moves on with each such call, the checks in a test
// depend on their order.
class ResultShowTest : public SceneTest {
 protected:
  // The base set-up has to come first, because it provides the document that is written to here.
  void SetUp() override {
    SceneTest::SetUp();
    doc()->hero_config_id = 14001;
    // The item icons' sheet, registered by the start-up preload in the game.
    singleton_t<CCSceneResoureSp>::instance()->add("ui/overlay.plist", "ui/overlay.png");
  }
  // The times (ms after now) at which effect `id` played during the next `ms`.
  std::vector<int> plays_during(int id, int ms) {
    std::vector<int> at;
    const int64_t start = now_us;
    // Plays from before the call are counted first and left out. Several plays within one frame
    // each get an entry with the same time.
    int seen = effect_plays(id);
    while (now_us - start < int64_t(ms) * 1000) {
      frame();
      for (const int n = effect_plays(id); seen < n; ++seen) at.push_back(int((now_us - start) / 1000));
    }
    return at;
  }
  // Each time lies in the frame after its due time.
  static void expect_at(const std::vector<int>& due, const std::vector<int>& at) {
    // A wrong count ends this helper before it could index past the shorter list; the calling test
    // still goes on.
    ASSERT_EQ(due.size(), at.size());
    for (std::size_t i = 0; i < due.size(); ++i) {
      EXPECT_GE(at[i], due[i]);
      // A frame lasts about 33.3 ms, rounded up to 34. A sound due at 1398 ms may therefore be
      // seen from 1398 to 1431 ms.
      EXPECT_LT(at[i], due[i] + 34) << "due at " << due[i];
    }
  }
  // A missing display gives an empty name, which matches none of the expected movements.
  static std::string movement(ArmatureDisplay* display) {
    return display && display->getArmature() ? display->getArmature()->getAnimation()->getCurrentMovementName() : "";
  }
  static std::string text(engine::Node* node) {
    auto* label = dynamic_cast<engine::LabelProtocol*>(node);
    // The question mark keeps a missing label apart from an empty one, which matters where blank
    // cells are expected.
    return label ? label->getString() : "?";
  }
  static engine::Color3B colour(engine::Node* node) {
    auto* rgba = dynamic_cast<engine::RGBAProtocol*>(node);
    // The odd fallback colour equals none of the expected channel values, so a node without a
    // colour fails the check.
    return rgba ? rgba->getColor() : engine::Color3B(1, 2, 3);
  }
  // True once the running scene holds the loading layer, which is how leaving the battle shows.
  bool left() const {
    engine::Scene* running = engine::Director::instance()->getRunningScene();
    return running && dynamic_cast<LoadingLayer*>(running->getChildByTag(LoadingLayer::kTag));
  }
  // Delivers a message straight to this HUD instead of broadcasting it. The header's id selects
  // the handling, and the body is passed by address.
  void server(unsigned id, CMessageBody& body) {
    PHDR header;
    header.id = id;
    hud()->SendMessage(BattleUILayer2::kMsgServer, reinterpret_cast<long>(&header), reinterpret_cast<long>(&body));
  }
  // Same path as server(), but under the window message for inner game messages, whose sub-type
  // stands in the header's id.
  void inside(unsigned sub_type, CMessageBody& body) {
    PHDR header;
    header.id = sub_type;
    hud()->SendMessage(BattleUILayer2::kMsgAnswer, reinterpret_cast<long>(&header), reinterpret_cast<long>(&body));
  }
  int music_plays(int id) const {
    // The closing dot keeps track 11 from matching a file such as 110, and leaves the file
    // extension open.
    const std::string prefix = "sounds/" + std::to_string(id) + ".";
    int n = 0;
    for (const engine::AudioCall& call : engine::AudioEngine::instance()->calls()) {
      if (call.what == "playBackgroundMusic" && call.file.rfind(prefix, 0) == 0) ++n;
    }
    return n;
  }
};

TEST_F(ResultShowTest, TheStarsSoundAtTheirOwnTimes) {
  struct row {
    int stars;
    std::vector<int> due;
    const char* movement;  // of the nested star armature
  };
  // The times depend on the star count: two stars do not simply use the first two times of three.
  // One star shares its single time with the first of two.
  for (const row& r : {row{3, {1398, 1698, 1964}, "three"}, row{2, {1485, 1716}, "two"}, row{1, {1485}, "one"}}) {
    SCOPED_TRACE(r.stars);
    enter(0, 101);
    hud()->stars = r.stars;
    hud()->show_pingfen();
    EXPECT_EQ(BattleUILayer2::kPhaseStars, hud()->hud_phase);
    // The window runs past the last due time, so a surplus sound would show up as a wrong count.
    expect_at(r.due, plays_during(513, 2100));
    ArmatureDisplay* result = hud()->result_armature();
    ASSERT_NE(nullptr, result);
    EXPECT_TRUE(result->isVisible());
    EXPECT_EQ("jiesuan", movement(result));
    EXPECT_EQ("jiesuan_zhuan", movement(hud()->result_light()));
    // The star count is played by an armature nested in this bone, so its movement is separate
    // from the outer one checked above.
    SPArmature::Bone* star = result->getArmature()->getBone("xingxing-001");
    ASSERT_TRUE(star && star->getChildArmature());
    EXPECT_EQ(r.movement, star->getChildArmature()->getAnimation()->getCurrentMovementName());
    CCjiesuan2UILayer* panel = hud()->star_result_panel();
    ASSERT_NE(nullptr, panel);
    for (int i = 1; i <= 3; ++i) {
      auto* sprite = dynamic_cast<engine::Sprite*>(panel->getChildByTag(CCjiesuan2UILayer::kTagFirstStar + i - 1));
      ASSERT_NE(nullptr, sprite);
      EXPECT_TRUE(sprite->isVisible());
      // All three stars stay visible and differ by picture. With two stars, the first two are full
      // and the third is empty.
      EXPECT_EQ(i <= r.stars ? "ui07_star_full.png" : "ui07_star_empty.png", sprite->getFrameName()) << i;
      const engine::Color3B c = colour(panel->getChildByTag(CCjiesuan2UILayer::kTagTitle + i - 1));
      EXPECT_EQ(i <= r.stars ? 255 : 125, c.r) << "condition " << i;
    }
    // The portrait's picture name carries the hero configuration id given in SetUp().
    EXPECT_EQ("ui73_role_14001.png", panel->portrait()->getFrameName());
    EXPECT_TRUE(panel->portrait()->isVisible());
    // The conditions of the stage's first level.
    EXPECT_EQ("Clear within 0 s", text(panel->getChildByTag(CCjiesuan2UILayer::kTagTime)));
    EXPECT_EQ("A combo of 0", text(panel->getChildByTag(CCjiesuan2UILayer::kTagCombo)));
  }
}

TEST_F(ResultShowTest, SevenStarsFromTheServerActAsThree) {
  enter(0, 101);
  CGIGameOverNotify notice;
  notice.score = 7;
  notice.word9 = 41;
  inside(GI_GAME_OVER_NOTIFY, notice);
  hud()->show_pingfen();
  // The same times and movement as for exactly three stars show that the value 7 was limited
  // before the display used it.
  expect_at({1398, 1698, 1964}, plays_during(513, 2100));
  SPArmature::Bone* star = hud()->result_armature()->getArmature()->getBone("xingxing-001");
  EXPECT_EQ("three", star->getChildArmature()->getAnimation()->getCurrentMovementName());
}

TEST_F(ResultShowTest, TheRewardsFollowTheStars) {
  fighting();
  hud()->stars = 3;
  hud()->reward_coin = 150;
  hud()->reward_exp = 40;
  hud()->reward_honor = 5;
  // The count includes the empty middle entry; with 2 the third item would be cut off.
  hud()->reward_item_count = 3;
  hud()->reward_items[0] = {11001, 2};
  hud()->reward_items[1] = {0, 0};  // no item: its slot stays hidden
  hud()->reward_items[2] = {11003, 4};
  hud()->show_pingfen();
  CCjiesuan2UILayer* panel = hud()->star_result_panel();
  ASSERT_NE(nullptr, panel);
  engine::Node* exp = panel->getChildByTag(CCjiesuan2UILayer::kTagExp);
  engine::Node* honour = panel->getChildByTag(CCjiesuan2UILayer::kTagHonour);
  run_seconds(0.3f);
  // The rewards are due at 200 ms, so they are up at 0.3 s.
  EXPECT_EQ(BattleUILayer2::kPhaseResult, hud()->hud_phase) << "the rewards are on screen";
  struct slot {
    int tag;
    bool shown;
    int item, amount;
  };
  // Tag 8 holds the coins, shown as item 12901 with the coin sum as its amount. Reward item i goes
  // to tag 9 + i, so the empty second entry leaves a gap at 10 and the third item stays at 11.
  for (const slot& s : {slot{8, true, 12901, 150}, slot{9, true, 11001, 2}, slot{10, false, 0, 0},
                        slot{11, true, 11003, 4}}) {
    engine::Node* place = panel->getChildByTag(s.tag);
    ASSERT_NE(nullptr, place);
    EXPECT_EQ(s.shown, place->isVisible()) << s.tag;
    if (!s.shown) continue;
    auto* icon = dynamic_cast<CCMyitemSprite*>(place->getChildByTag(CCjiesuan2UILayer::kTagSlotIcon));
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(s.item, icon->item());
    EXPECT_EQ(s.amount, icon->amount());
  }
  EXPECT_FALSE(exp->isVisible()) << "the values wait 2 s";
  run_seconds(1.8f);
  EXPECT_TRUE(exp->isVisible());
  // This makes 2.8 s since the start: the values have finished counting, while the back hint is
  // not due until 3.2 s.
  run_seconds(0.7f);
  EXPECT_EQ("40", text(exp));
  EXPECT_EQ("5", text(honour));
  // From the rewards at 200 ms: the reward sound and the back hint at 3 s, the shown items at 3.3 and 3.9 s.
  EXPECT_EQ(nullptr, hud()->back_hint());
  const int before = effect_plays(514);
  run_seconds(0.5f);
  // Now at 3.3 s, just past the reward sound at 3.2 s and before the first item sound at 3.5 s.
  EXPECT_EQ(before + 1, effect_plays(514));
  ASSERT_NE(nullptr, hud()->back_hint());
  EXPECT_EQ("idle", movement(hud()->back_hint()));
  run_seconds(1.0f);
  // The item sounds at 3.5 and 4.1 s both lie before the present 4.3 s; with the reward sound that
  // makes three.
  EXPECT_EQ(before + 3, effect_plays(514)) << "two item sounds; none for the hidden slot";
}

TEST_F(ResultShowTest, ADefeatShowsNoRewardsAndTheBackHintAfter2200Ms) {
  enter(0, 101);
  hud()->stars = 0;
  hud()->show_pingfen();
  // No frame has run yet: without stars the display skips the star phase and goes straight to the
  // result.
  EXPECT_EQ(BattleUILayer2::kPhaseResult, hud()->hud_phase);
  EXPECT_EQ("shibai", movement(hud()->result_armature()));
  EXPECT_TRUE(hud()->result_armature()->isVisible());
  EXPECT_EQ(120, hud()->dim_mask()->getOpacity());
  EXPECT_EQ(nullptr, hud()->star_result_panel()) << "no star panel, no rewards";
  ASSERT_NE(nullptr, hud()->star_panel());
  EXPECT_TRUE(hud()->star_panel()->getChildByTag(CCfuben_startipUILayer::kTagClearFailed)->isVisible())
      << "the stage's conditions failed";
  // 2.15 s and then 2.25 s enclose the 2.2 s at which the hint is due.
  run_seconds(2.15f);
  EXPECT_EQ(nullptr, hud()->back_hint());
  run_seconds(0.1f);
  EXPECT_NE(nullptr, hud()->back_hint());
}

TEST_F(ResultShowTest, TheFinishingStrike) {
  struct row {
    const char* name;
    int map;
    bool boss_group;
    bool strike;
  };
  for (const row& r : {row{"a boss group", 101, true, true}, row{"a plain stage", 101, false, false},
                       row{"an elite stage", 201, false, true}}) {
    SCOPED_TRACE(r.name);
    enter(0, 101);
    // Only the id is changed after entering, so the elite row still runs on the steps and groups
    // loaded for map 101.
    bm().map_id = r.map;
    if (!r.boss_group) {
      for (step_item& step : bm().map.steps) {
        // Clears the bit of value 4, which marks a boss group, and keeps the others: 5 becomes 1.
        // Every group must lose it, as the case needs a stage with no boss group.
        for (group_item_ex& group : step.groups) group.c &= ~4;
      }
    }
    hud()->show_jipo();
    // The phase stays at the fight whether or not a strike is shown.
    EXPECT_EQ(BattleUILayer2::kPhaseFight, hud()->hud_phase);
    if (!r.strike) {
      EXPECT_EQ(nullptr, hud()->jipo_armature());
      EXPECT_TRUE(plays_during(513, 1500).empty());
      continue;
    }
    ASSERT_NE(nullptr, hud()->jipo_armature());
    EXPECT_EQ("jipo", movement(hud()->jipo_armature()));
    EXPECT_EQ(200, hud()->dim_mask()->getOpacity());
    // One strike animation carries four hits, each with its own sound.
    expect_at({650, 950, 1200, 1400}, plays_during(513, 1500));
  }
}

TEST_F(ResultShowTest, TheArenaResult) {
  fighting(1);
  ASSERT_EQ(1, bm().mode);
  CPlayerPKAutoResultResponse answer;
  answer.word2 = 1;  // won
  // This id has to equal word1 of the reward notice below, which is how the HUD pairs the two
  // messages.
  answer.word5 = 66;
  server(0x20c7, answer);
  EXPECT_EQ(66u, hud()->result_id);
  CRewardNotify reward;
  reward.word1 = 66;
  // word2 is the coin sum and word6 the extra reward; both are read back from the panel at the end
  // of their count.
  reward.word2 = 500;
  reward.word6 = 20;
  server(0x2028, reward);
  // The result wait's first tick, 200 ms later, shows it.
  run_frames(7);
  EXPECT_EQ(BattleUILayer2::kPhaseResult, hud()->hud_phase);
  EXPECT_EQ("shengli", movement(hud()->pk_result_armature()));
  engine::Sprite* portrait = hud()->own_portrait();
  ASSERT_NE(nullptr, portrait);
  EXPECT_TRUE(portrait->isVisible());
  CCpk_auto_jiesuanUILayer* panel = hud()->pk_result_panel();
  ASSERT_NE(nullptr, panel);
  engine::Node* coin = panel->getChildByTag(CCpk_auto_jiesuanUILayer::kTagCoin);
  engine::Node* extra = panel->getChildByTag(CCpk_auto_jiesuanUILayer::kTagExtra);
  EXPECT_FALSE(coin->isVisible());
  // The portrait slides in after 0.16 s for 0.16 s, then grows for 0.65 s.
  run_seconds(1.0f);
  const float half = portrait->getContentSize().width / 2;
  // The resting place depends on the picture's width. Up to a half width of 100 it is 100 plus
  // that half: a width of 200 gives 200. Beyond that a quarter of the excess is added instead: a
  // width of 280 gives 100 + 40 / 4 = 110.
  EXPECT_FLOAT_EQ(100 + (half > 100 ? (half - 100) / 4 : half), portrait->getPosition().x);
  EXPECT_FLOAT_EQ(325, portrait->getPosition().y);
  // The slide and growth end at 0.97 s, so after 1 s the portrait has its final scale.
  EXPECT_NEAR(1.005f, portrait->getScaleX(), 1e-4);
  EXPECT_EQ(nullptr, hud()->back_hint());
  // The coins count from 0.6 s to 1.2 s, the extra reward from 0.8 s to 1.4 s; the back hint at 1.4 s.
  run_seconds(0.5f);
  EXPECT_EQ("500", text(coin));
  EXPECT_EQ("20", text(extra));
  EXPECT_NE(nullptr, hud()->back_hint());
  // The extra second lies after both counts have ended and shows that no further count-up sound
  // follows.
  run_seconds(1.0f);
  EXPECT_EQ(6, effect_plays(504)) << "the count-up sound from its third tick to its eighth";
}

TEST_F(ResultShowTest, TheActivityRanking) {
  enter(0, 101);
  // The battle is entered as a dungeon and switched to mode 3 afterwards, so no world-boss roles
  // are needed for the ranking.
  bm().mode = 3;
  CGIGameGetActivityRewardResponse answer;
  // Six rows reach past the specially coloured ranks, so the last one shows the common colour.
  answer.count = 6;
  for (unsigned short i = 0; i < 6; ++i) {
    answer.rewards[i].half1 = static_cast<unsigned short>(i + 1);
    std::snprintf(answer.rewards[i].name, sizeof answer.rewards[i].name, "player %d", i + 1);
    answer.rewards[i].word6 = 100u - i;
  }
  // A reference into the message, so the later change of the name alters what the second answer
  // carries.
  game_rank_reward_item& own = answer.reward1;
  own.half1 = 9;
  std::snprintf(own.name, sizeof own.name, "%s", "tarvo");
  own.word1 = 12;
  own.word2 = 21005;
  own.word3 = 5000;
  // Counted in hundredths of a percent: 1234 appears as 12.34%.
  own.word4 = 1234;
  own.word5 = 77;
  own.word6 = 300;
  answer.reward2.half1 = 3;
  // This marker makes the second row absent although its rank is set, so all of its cells must
  // come out blank.
  answer.reward2.half2 = CCactivity_resultUILayer::kNoItem;
  answer.word2 = 2;  // the reward kind
  hud()->hud_phase = BattleUILayer2::kPhaseResult;
  inside(GI_GAME_GET_ACTIVITY_REWARD_RESPONSE, answer);
  EXPECT_EQ(BattleUILayer2::kPhaseLeaving, hud()->hud_phase);
  CCactivity_resultUILayer* ranking = hud()->activity_result();
  ASSERT_NE(nullptr, ranking);
  run_frames(2);
  EXPECT_EQ(hud(), ranking->getParent()) << "a dialog over the HUD";
  EXPECT_EQ(10, ranking->getZOrder());
  CCactivity_result_itemUILayer* header = ranking->row(CCactivity_resultUILayer::kTagHeader);
  ASSERT_NE(nullptr, header);
  EXPECT_EQ("Rank", text(header->getChildByTag(CCactivity_result_itemUILayer::kCellRank)));
  EXPECT_EQ("Reward", text(header->getChildByTag(CCactivity_result_itemUILayer::kCellReward)));
  CCactivity_result_itemUILayer* own_row = ranking->row(CCactivity_resultUILayer::kTagOwn);
  struct cell {
    int tag;
    const char* text;
  };
  // The cells do not follow the order of the record: word3, word4, word5 and word6 fill cells 2 to
  // 5, while word1 comes after them in cell 6 and word2 becomes the job name in cell 7.
  for (const cell& c : {cell{0, "9"}, cell{1, "tarvo"}, cell{2, "5000"}, cell{3, "12.34%"}, cell{4, "77"},
                        cell{5, "Honour 300"}, cell{6, "12"}, cell{7, "Job"}}) {
    EXPECT_EQ(c.text, text(own_row->getChildByTag(c.tag))) << "own row cell " << c.tag;
  }
  CCactivity_result_itemUILayer* second = ranking->row(CCactivity_resultUILayer::kTagSecond);
  for (int tag = 0; tag < CCactivity_result_itemUILayer::kCells; ++tag) {
    EXPECT_EQ("", text(second->getChildByTag(tag))) << "the absent second row is blank, cell " << tag;
  }
  CCListLayer* list = ranking->list();
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(6u, list->getItemOrder().size());
  // List entries carry their index as tag, so rank 1 is found under 0 and rank 6 under 5.
  engine::Node* first = list->getContainer()->getChildByTag(0);
  engine::Node* sixth = list->getContainer()->getChildByTag(5);
  ASSERT_TRUE(first && sixth);
  EXPECT_EQ("player 1", text(first->getChildByTag(CCactivity_result_itemUILayer::kCellName)));
  EXPECT_EQ("Honour 100", text(first->getChildByTag(CCactivity_result_itemUILayer::kCellReward)))
      << "the reward text of kind 2";
  EXPECT_EQ(215, colour(first->getChildByTag(0)).g) << "the first rank colour";
  EXPECT_EQ(255, colour(sixth->getChildByTag(0)).g) << "the common colour";

  // A second answer only moves the phase on.
  hud()->hud_phase = BattleUILayer2::kPhaseResult;
  std::snprintf(own.name, sizeof own.name, "%s", "someone");
  inside(GI_GAME_GET_ACTIVITY_REWARD_RESPONSE, answer);
  EXPECT_EQ(BattleUILayer2::kPhaseLeaving, hud()->hud_phase);
  EXPECT_EQ(ranking, hud()->activity_result());
  // The new name does not appear, so the open ranking was neither rebuilt nor refilled.
  EXPECT_EQ("tarvo", text(own_row->getChildByTag(CCactivity_result_itemUILayer::kCellName)));

  // Closing the ranking leaves the battle.
  engine::Node* close = ranking->getChildByTag(9) ? ranking->getChildByTag(9)->getChildByTag(1) : nullptr;
  ASSERT_NE(nullptr, close) << tree();
  // The tap goes to the nested button itself, and the next two frames let the closing take effect
  // and the scene change.
  engine_test::tap_middle(close);
  run_frames(2);
  EXPECT_TRUE(left());
}

TEST_F(ResultShowTest, TheResultMusic) {
  enter(0, 101);
  // The sound value picks the music: 18 starts track 11 and 17 starts track 12.
  for (const auto& [sound, music] : {std::pair{18, 11}, std::pair{17, 12}}) {
    bm().result_sound = sound;
    // The audio engine keeps its earlier calls, so the check is on the increase and not on the
    // total.
    const int before = music_plays(music);
    hud()->play_result_sound();
    EXPECT_EQ(before + 1, music_plays(music)) << sound;
  }
}

}  // namespace
