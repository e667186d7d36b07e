// The stage information tip as the player meets it on the overlay: what it
// shows of a normal, a jinyin and a mowang stage, its buttons tapped with real
// touches handing the ways in back to its notify window (then closing, which
// that window hears as 1026), the repeat refused below three stars, and the
// guide finger it points for the stage map.
#include "Classes/screens/world/CCcopy_infoUILayer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Classes/data/player_doc.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/screens/world/stage_tip_fixture.h"

namespace {

using stage_tip_test::Messages;

// The rig's map acts as the tip's notify window and keeps the messages it receives in map->got,
// which is how the tests see what a button handed back.
class StageTipTest : public stage_tip_test::StageTipRig {
 protected:
  // The notify handle is set before the tip is shown, and the stage after it. The frame at the end
  // lets the tip draw before its texts are read.
  CCcopy_infoUILayer* open_tip(int stage) {
    CCcopy_infoUILayer* tip = CCcopy_infoUILayer::create();
    tip->setNotifyHandle(map->GetHandle());
    tip->show();
    tip->set_map_id(stage);
    frame();
    return tip;
  }
  static std::string background(engine::Node* tip) {
    return static_cast<engine::Sprite*>(tip->getChildByTag(CCUITemplate::kBackgroundTag))->getFrameName();
  }
  // The stars in word3 decide both whether the repeat is allowed and where the guide finger
  // points.
  void score(int stage, unsigned stars) { doc()->data.map_scores[unsigned(stage)].word3 = stars; }
};

TEST_F(StageTipTest, EachStageGroupShowsItsCounterAndItsWaysIn) {
  doc()->data.tmp.B[2] = 1;  // jinyin purchases made today, of the VIP row's 3
  doc()->data.tmp.B[9] = 0;  // mowang purchases, of 1
  struct Row {
    int stage;
    const char* name;
    bool counter;
    const char* counted;
    bool repeat, rooms;
    const char* stamina;
  };
  // The counter reads purchases made over the limit, so 1 of 3 gives "1/3" and none of 1 gives
  // "0/1"; the normal stage has none. The mowang stage offers rooms where the other two offer the
  // repeat.
  const Row rows[] = {
      {101, "Ford of the Yellow River(1)", false, "", true, false, "5"},
      {201, "Trial of Gold", true, "1/3", true, false, "10"},
      {301, "Demon Camp", true, "0/1", false, true, "12"},
  };
  // A known name goes into common sprite 0 before any tip opens, so the check after closing can
  // tell the restored picture from the tip's own.
  std::strcpy(CCUITemplate::shareTemplate()->common_sprite[0], "panel.png");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stage);
    CCcopy_infoUILayer* tip = open_tip(row.stage);
    EXPECT_EQ(row.stage, tip->map_id());
    EXPECT_EQ(row.name, text(tip, 21));
    EXPECT_EQ(row.stamina, text(tip, 14));
    EXPECT_EQ(row.counter, shown(tip, 17));
    EXPECT_EQ(row.counter, shown(tip, 18));
    // The normal stage hides its counter, so whatever text the label holds is not compared.
    if (row.counter) {
      EXPECT_EQ(row.counted, text(tip, 18));
    }
    EXPECT_EQ(row.repeat, shown(tip, CCcopy_infoUILayer::kTagRepeat));
    EXPECT_EQ(row.rooms, shown(tip, CCcopy_infoUILayer::kTagRooms));
    EXPECT_TRUE(shown(tip, CCcopy_infoUILayer::kTagStart));
    EXPECT_EQ("ui72_guanqiaxinxiBG.png", background(tip)) << "the tip's picture while it is shown";
    // The tip is still read after it leaves its parent, so this check relies on the object
    // outliving its removal.
    tip->safeRemoveFromParent();
    EXPECT_EQ("panel.png", background(tip)) << "common sprite 0 back for the next use";
  }
}

TEST_F(StageTipTest, TheFirstStarRowGivesTheConditionsAndTheRewards) {
  CCcopy_infoUILayer* tip = open_tip(101);
  EXPECT_EQ("Stage information", text(tip, 1));
  EXPECT_EQ("Star conditions", text(tip, 10));
  EXPECT_EQ("Clear within 150 seconds", text(tip, 11));
  EXPECT_EQ("Keep 30% of your life", text(tip, 12));
  EXPECT_EQ("60", text(tip, 16)) << "experience of the three-star row";
  EXPECT_EQ("2", text(tip, 20)) << "honour of the three-star row";
  auto* coin = dynamic_cast<CCMyitemSprite*>(tip->getChildByTag(CCcopy_infoUILayer::kTagCoinIcon));
  ASSERT_NE(nullptr, coin);
  EXPECT_EQ(12901, coin->item());
  EXPECT_EQ(100, coin->amount());
  ASSERT_NE(nullptr, tip->reward_icon());
  EXPECT_TRUE(tip->reward_icon()->isVisible());
  EXPECT_EQ(11003, tip->reward_icon()->item());
  EXPECT_EQ(1, tip->reward_icon()->amount());
  // Zero must leave the stage already set in place, so the tip keeps 101 and does not go blank.
  tip->set_map_id(0);
  EXPECT_EQ(101, tip->map_id()) << "map 0 is ignored";
}

TEST_F(StageTipTest, TheButtonsHandTheWayInToTheStageMapAndClose) {
  score(101, 2);
  // The refusal appears only as a floating message, so catching starts before the tap that causes
  // it.
  catch_log();
  CCcopy_infoUILayer* tip = open_tip(101);
  ASSERT_TRUE(tap(tip, CCcopy_infoUILayer::kCmdRepeat));
  EXPECT_EQ(std::vector<std::string>{float_of(21879)}, floats()) << "a two-star stage is not repeated";
  EXPECT_NE(nullptr, tip->getParent()) << "the tip stays";
  // A refused repeat sends neither the command nor the closing message, so the map has heard
  // nothing at all.
  EXPECT_TRUE(map->got.empty());

  score(101, 3);
  ASSERT_TRUE(tap(tip, CCcopy_infoUILayer::kCmdRepeat));
  EXPECT_EQ(nullptr, tip->getParent());
  // Each entry is the message followed by its two values: 273 brings the button's command and the
  // stage, 1026 brings zeros. The order matters, since the map must learn the way in before it
  // hears that the tip is gone.
  EXPECT_EQ((Messages{{273, 18082, 101}, {1026, 0, 0}}), map->got) << "the command first, then the tip closed";

  // The map's list only grows, so it is emptied before each further button; the tip is opened
  // again because the last tap closed it.
  map->got.clear();
  tip = open_tip(101);
  ASSERT_TRUE(tap(tip, CCcopy_infoUILayer::kCmdStart));
  EXPECT_EQ((Messages{{273, 18083, 101}, {1026, 0, 0}}), map->got);

  map->got.clear();
  tip = open_tip(301);
  ASSERT_TRUE(tap(tip, CCcopy_infoUILayer::kCmdRooms));
  EXPECT_EQ((Messages{{273, 18081, 301}, {1026, 0, 0}}), map->got);
}

TEST_F(StageTipTest, TheGuideFingerPointsAtTheWayInToTake) {
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  // Takes the middle of the button in its own coordinates and turns it into a world point, the
  // form in which the overlay keeps the finger's position.
  auto centre = [](engine::Node* tip, int tag) {
    engine::Node* button = tip->getChildByTag(tag);
    const engine::Size& size = button->getContentSize();
    return button->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
  };
  struct Row {
    const char* name;
    int task_stage, twice;
    unsigned stars;
    int at;  // the button's tag, 0: the finger hidden
  };
  // The second and third rows differ only in twice, which moves the finger from start to repeat.
  // In the fourth, twice is set but the task's stage is 102 and the tip shows 101, so start is
  // right. The last matches the task as the third does, yet three stars hide the finger.
  const Row rows[] = {
      {"a stage to win", 0, 0, 1, CCcopy_infoUILayer::kTagStart},
      {"the task's stage, asked once", 101, 0, 1, CCcopy_infoUILayer::kTagStart},
      {"the task's stage, asked more than once", 101, 1, 1, CCcopy_infoUILayer::kTagRepeat},
      {"another stage than the task's", 102, 1, 2, CCcopy_infoUILayer::kTagStart},
      {"three stars", 101, 1, 3, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    doc()->portal_stage = row.task_stage;
    doc()->task_stage_twice = row.twice;
    score(101, row.stars);
    CCcopy_infoUILayer* tip = open_tip(101);
    // The finger is first shown elsewhere with owner 0. The three-star row thus proves that
    // point_guide hides a visible finger, and the other rows that it moves the finger and changes
    // its owner.
    overlay->show_indicate(engine::Point(1, 1), 0, 0, 0);
    tip->point_guide(map->GetHandle());
    frames(2);
    if (row.at) {
      EXPECT_TRUE(overlay->is_indicate_shown());
      // The finger belongs to the window whose handle was passed in, the stage map, and not to the
      // tip that holds the button.
      EXPECT_EQ(map->GetHandle(), overlay->indicate_owner());
      EXPECT_EQ(centre(tip, row.at), overlay->indicate_point());
    } else {
      EXPECT_FALSE(overlay->is_indicate_shown());
    }
    tip->safeRemoveFromParent();
  }
}

}  // namespace
