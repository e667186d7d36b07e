// The item-tip chooser: the tip of each item id range (none in the gaps), of
// each type of an owned item, the wing look-up's level from the asking icon's
// item, the cut rule of look-up tips, and the fills of the plain tips.
#include "Classes/ui/tips/CCItemTipsDelegate.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/data/player_doc.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/tips/item_tips.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "platform/engine/label_ttf.h"
#include "tests/Classes/ui/tips/tips_fixture.h"

namespace {

using engine::Point;
using engine::Size;

class ItemTipsDelegateTest : public ui_test::TipsTest {
 protected:
  void SetUp() override {
    // The base goes first: open_screen needs the running scene that it sets up.
    TipsTest::SetUp();
    screen = open_screen(9010);
  }
  void TearDown() override {
    // The player document is a singleton and outlives the test, so an item left in it would be
    // seen by the next one.
    singleton_t<player_doc>::instance()->data.own.items.clear();
    TipsTest::TearDown();
  }
  // The 5 is the caller's number, which the totem tip displays. A cut other than 0 asks for the
  // tip without its button strip.
  CCTipsLayer* dict(int id, int cut = 0, engine::Node* asking = nullptr) {
    return CCItemTipsDelegate::showDictTips(id, asking ? asking : screen, Point(300, 300), Size(60, 60), 5, cut);
  }
  // A missing tip gets a name too, so that the gaps can stand in the same tables as the tips.
  static std::string name_of(const CCTipsLayer* tip) { return tip ? tip->typeName() : "none"; }
  // "?" marks a child that is absent or is no label, which keeps it apart from a label with empty
  // text.
  static std::string text(engine::Node* parent, int tag) {
    auto* label = dynamic_cast<engine::LabelTTF*>(parent->getChildByTag(tag));
    return label ? label->getString() : "?";
  }
  ui_test::RecordingScreen* screen = nullptr;
};

TEST_F(ItemTipsDelegateTest, EachIdRangeOpensItsTipAndTheGapsNone) {
  // The rows probe both ends of several gaps, such as 11563 and 11699, and the ids just outside
  // the whole range, 10999 and 13000. From 12810 to 12850 the kinds change within a few ids:
  // totem, jewellery scroll, stone scroll, wing drug.
  const struct {
    int id;
    const char* tip;
  } rows[] = {
      {11001, "CCequipment_dict_tipsUILayer"},
      {11002, "CCwing_dict_tipsUILayer"},  // type 7 in the equipment range
      {11100, "none"},
      {11150, "CCstone_tipsUILayer"},
      {11350, "CCjewelleryUILayer"},
      {11400, "CCjewellery_materialUILayer"},
      {11500, "CCjewellery_scrollUILayer"},
      {12825, "CCjewellery_scrollUILayer"},
      {11563, "none"},
      {11699, "none"},
      {11750, "CCstone_scrollUILayer"},
      {12835, "CCstone_scrollUILayer"},
      {11950, "CCbox_tipsUILayer"},
      {12000, "none"},
      {12099, "none"},
      {12150, "CCgift_tipsUILayer"},
      {12810, "CCtotem_tipsUILayer"},
      {12850, "CCwing_drugUILayer"},
      {12860, "none"},
      {12899, "none"},
      {12950, "CCeconomy_item_tipsUILayer"},
      {10999, "none"},
      {13000, "none"},
  };
  for (const auto& row : rows) {
    CCTipsLayer* tip = dict(row.id);
    EXPECT_EQ(row.tip, name_of(tip)) << row.id;
    if (!tip) continue;
    EXPECT_EQ(overlay, tip->getParent()) << row.id;
    EXPECT_EQ(screen->GetHandle(), tip->getNotifyHandle()) << row.id;
    // Each row starts with no tip open. Otherwise the limit of two open tips would close earlier
    // ones in the middle of the table.
    CCTipsLayer::closeAllTips();
    frames(1);
  }
}

TEST_F(ItemTipsDelegateTest, AnOwnedItemOpensTheTipOfItsTypeWithItsUid) {
  // Here the type in the item's base record decides, not its id range. 12950 opens a tip when
  // looked up by id, but as an owned item its type 0 opens none.
  const struct {
    unsigned base;
    const char* tip;
  } rows[] = {
      {11001, "CCequipment_tipsUILayer"}, {11002, "CCwing_tipsUILayer"},  {11150, "CCstone_tipsUILayer"},
      {11750, "CCstone_scrollUILayer"},   {12835, "CCstone_scrollUILayer"}, {11400, "CCjewellery_materialUILayer"},
      {12825, "CCjewellery_scrollUILayer"}, {11500, "CCjewellery_scrollUILayer"}, {11350, "CCjewelleryUILayer"},
      {11950, "CCbox_tipsUILayer"},       {12150, "CCgift_tipsUILayer"},  {12810, "CCtotem_tipsUILayer"},
      {12950, "none"},  // type 0
      {19999, "none"},  // no base record
  };
  for (const auto& row : rows) {
    // The item is never put into the player's document: this overload works from the pointer it is
    // given.
    item_info item{};
    item.uid = 700;
    item.base_id = row.base;
    CCTipsLayer* tip = CCItemTipsDelegate::showTips(&item, screen, Point(300, 300), Size(60, 60), 0, 0);
    EXPECT_EQ(row.tip, name_of(tip)) << row.base;
    // Tips outside the CCitemTipsLayer family have no uid to compare, so the cast skips them.
    if (auto* owned = dynamic_cast<CCitemTipsLayer*>(tip)) {
      EXPECT_EQ(700, owned->uid()) << row.base;
    }
    CCTipsLayer::closeAllTips();
    frames(1);
  }
  // The overload taking a uid has to find the item itself, and no item 12345 is owned.
  EXPECT_EQ(nullptr, CCItemTipsDelegate::showTips(12345, screen, Point(300, 300), Size(60, 60), 0))
      << "an unknown uid opens nothing";
}

TEST_F(ItemTipsDelegateTest, TheWingLookUpShowsTheLevelOfTheAskingIconsItem) {
  item_info wing{};
  wing.uid = 801;
  wing.base_id = 11002;
  wing.upgrade = 9;
  // The icon below refers to this wing by uid 801, so the wing must be in the document before the
  // tip is asked for.
  singleton_t<player_doc>::instance()->data.own.items[801] = wing;
  CCMyitemSprite* icon = CCMyitemSprite::createWithSpriteFrameName("btn_tab.png");
  ASSERT_NE(nullptr, icon);
  screen->addChild(icon);
  icon->initWithItemDict(11002, 1, 801, 9);
  CCTipsLayer* tip = dict(11002, 0, icon);
  ASSERT_EQ("CCwing_dict_tipsUILayer", name_of(tip));
  EXPECT_EQ("9", text(tip, 10));
  EXPECT_EQ("Crow Wings", text(tip, 1));
  EXPECT_EQ("2", text(tip, 19));
  CCTipsLayer::closeAllTips();
  // With uid 0 the icon stands for no owned item, though wing 801 is still in the document.
  icon->initWithItemDict(11002, 1, 0, 1);
  EXPECT_EQ("1", text(dict(11002, 0, icon), 10)) << "no owned item: level 1";
}

TEST_F(ItemTipsDelegateTest, ACutTipLosesItsButtonStripAndATouchThereClosesIt) {
  CCTipsLayer* tip = dict(11150, 1);
  ASSERT_NE(nullptr, tip);
  engine::Node* bg = tip->getChildByTag(CCUITemplate::kBackgroundTag);
  ASSERT_NE(nullptr, bg);
  // The cut takes 48 off the bottom of a 200 high background: 152 remain, and the lower edge rises
  // to 48. getAdjust reports that same shift.
  EXPECT_EQ(Size(240, 152), bg->getContentSize());
  EXPECT_EQ(48, bg->boundingBox().origin.y);
  EXPECT_EQ(Point(0, 48), tip->getAdjust());
  EXPECT_FALSE(tip->getChildByTag(100)->isVisible());
  EXPECT_FALSE(tip->getChildByTag(101)->isVisible());
  // Taken as a copy before the tap, since the tap closes the tip.
  const Point corner = tip->getPosition();
  engine_test::tap(corner.x + 120, corner.y + 150);  // on the body, off the buttons: closes as well
  EXPECT_EQ(nullptr, tip->getParent());

  tip = dict(11150, 1);
  // A height of 24 lies inside the removed strip, which reaches up to 48. The hidden button must
  // not take the touch, so the tip closes and no click is heard.
  engine_test::tap(tip->getPosition().x + 60, tip->getPosition().y + 24);  // where button 100 was
  EXPECT_EQ(nullptr, tip->getParent());
  EXPECT_TRUE(screen->heard_of(CCUILayer::kMsgButtonClick).empty());

  // The tip uncut (the same one, from the layer cache, once its frame ended):
  // full background, buttons back.
  frames(1);
  // A cached tip still carries the changes of its last cut, so opening it uncut has to restore the
  // background, the shift and the buttons.
  tip = dict(11150, 0);
  bg = tip->getChildByTag(CCUITemplate::kBackgroundTag);
  EXPECT_EQ(Size(240, 200), bg->getContentSize());
  EXPECT_EQ(0, bg->boundingBox().origin.y);
  EXPECT_EQ(Point(0, 0), tip->getAdjust());
  EXPECT_TRUE(tip->getChildByTag(100)->isVisible());
}

TEST_F(ItemTipsDelegateTest, PlainTipsShowTheirRecordsTexts) {
  CCTipsLayer* stone = dict(11150);
  ASSERT_NE(nullptr, stone);
  EXPECT_EQ("Ruby", text(stone, 1));
  EXPECT_EQ("Set it in a socket.", text(stone, 8));
  EXPECT_EQ("150", text(stone, 12));
  EXPECT_EQ("Level 7 stone", text(stone, 4));
  EXPECT_EQ("Worth 7", text(stone, 5));
  EXPECT_EQ("Kind 7", text(stone, 6));
  CCTipsLayer* gift = dict(12150);
  ASSERT_NE(nullptr, gift);
  // The gift's texts hang under its child 0, not directly under the tip as the stone's do.
  EXPECT_EQ("Spring Gift", text(gift->getChildByTag(0), 100));
  EXPECT_EQ("Flowers and coins.", text(gift->getChildByTag(0), 101));
  CCTipsLayer::closeAllTips();
  CCTipsLayer* totem = dict(12810);
  EXPECT_EQ("5", text(totem, 5)) << "the caller's number";
  // The number passed is 0 this time, and label 1 shows dashes instead of a count.
  CCTipsLayer* gold = CCItemTipsDelegate::showDictTips(12950, screen, Point(300, 300), Size(60, 60), 0, 0);
  EXPECT_EQ("Gold", text(gold, 0));
  EXPECT_EQ("--", text(gold, 1));
  CCTipsLayer::closeAllTips();
  // 5000000000 does not fit in 32 bits, so the amount must stay 64 bits wide all the way to the
  // label.
  CCTipsLayer* amount = CCItemTipsDelegate::showEconomyTips(5000000000LL, 3, screen, Point(300, 300), Size(60, 60));
  ASSERT_NE(nullptr, amount);
  EXPECT_EQ("5000000000", text(amount, 0));
  EXPECT_EQ("3", text(amount, 1));
}

TEST_F(ItemTipsDelegateTest, TheGiftListsItsContentAndFitsItsBackground) {
  for (int cut = 0; cut < 2; ++cut) {  // the second time from the layer cache
    SCOPED_TRACE(cut);
    CCTipsLayer* gift = dict(12150, cut);
    ASSERT_NE(nullptr, gift);
    engine::Node* box = gift->getChildByTag(0);
    // The rows are measured from the header, so these checks hold wherever the template puts it.
    const float top = box->getChildByTag(102)->getPosition().y;  // the header
    // One content entry (item 11001), the separator, the sale row: 20 + 6 + 20.
    ASSERT_NE(nullptr, box->getChildByTag(0));
    EXPECT_EQ("Iron Sword", text(box->getChildByTag(0), 0));
    EXPECT_EQ(top - 4 - 20, box->getChildByTag(0)->getPosition().y);
    ASSERT_NE(nullptr, box->getChildByTag(CCgift_tipsUILayer::kTagSeparator));
    EXPECT_EQ(top - 26, box->getChildByTag(CCgift_tipsUILayer::kTagSeparator)->getPosition().y);
    ASSERT_NE(nullptr, box->getChildByTag(CCgift_tipsUILayer::kTagSaleRow));
    EXPECT_EQ("Sells for  150", text(box->getChildByTag(CCgift_tipsUILayer::kTagSaleRow), 0));
    EXPECT_EQ(top - 46, box->getChildByTag(CCgift_tipsUILayer::kTagSaleRow)->getPosition().y);
    // Three rows are added per fill: entry, separator and sale row. If the second round kept the
    // first round's rows, the count would be 10 instead of 7.
    EXPECT_EQ(4u + 3u, box->getChildren().size()) << "the template's four and the rows of the last fill";
    engine::Node* button = gift->getChildByTag(100);
    const float h = button->getContentSize().height;
    // The buttons move up or down with the length of the list, ending half their height below the
    // sale row.
    EXPECT_EQ(top - 46 - h / 2, button->getPosition().y);
    EXPECT_EQ(60, button->getPosition().x) << "the buttons keep their x";
    // The background keeps what lies above the buttons' strip (and the cut strip).
    const float d = button->getPosition().y - h + 18 + (cut ? 48 : 0);
    engine::Node* bg = gift->getChildByTag(CCUITemplate::kBackgroundTag);
    EXPECT_EQ(Size(240, 200 - d), bg->getContentSize());
    EXPECT_EQ(d, bg->boundingBox().origin.y);
    EXPECT_EQ(Point(0, d), gift->getAdjust());
    EXPECT_EQ(cut == 0, button->isVisible());
    // The layer keeps its full size although less of it is visible, so placement has to allow for
    // d. In the expected y below, d cancels out: 360 - (200 - d) - d is 160 in both rounds.
    EXPECT_EQ(Size(240, 200), gift->getContentSize());
    // Placed as a tip of the visible size: right of (300, 300) clearing 60, its visible top at 360.
    EXPECT_EQ(Point(360, 360 - (200 - d) - d), gift->getPosition());
    // The tip must be closed and its frame ended before the next round can get it back from the
    // cache.
    CCTipsLayer::closeAllTips();
    frames(1);
  }
}

}  // namespace
