// The bag over the player's own items as the game server sent them: a cell
// holding an item's instance id shows that item's icon with its level, data 0
// empties the icon, and the image ids 0 and 1 show the default icon and the
// lock.
#include "Classes/ui/grid/CCBagCtrl.h"

#include <gtest/gtest.h>

#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/ui/tips/client_fixture.h"

namespace {

class BagCtrlTest : public ui_test::ClientUiTest {};

// item_info {uid, template, level, amount, 0, sockets, 0, position}.
model_test::Fields levelled_item(unsigned uid, unsigned template_id, unsigned level, unsigned amount) {
  model_test::Fields f;
  return f.u32s({uid, template_id, level, amount, 0}).u16(0).u16(0).u16(0).u32(0).u32(0xFFFFFFFF);
}

TEST_F(BagCtrlTest, CellsShowTheOwnItemsAndDataZeroEmptiesThem) {
  log_in_with({levelled_item(601, 11060, 7, 1), levelled_item(602, 11044, 0, 4)});
  CCBagCtrl* bag = CCBagCtrl::create("ui/bag.xml");
  ASSERT_NE(nullptr, bag->cell_layer());
  bag->set_item(0, 11060, 601);
  bag->set_item(1, 11044, 602);
  auto* sword = dynamic_cast<CCMyitemSprite*>(bag->cell_layer()->getChildByTag(CCBagCtrl::icon_tag(0)));
  ASSERT_NE(nullptr, sword);
  EXPECT_EQ(11060, sword->item());
  EXPECT_EQ(601, sword->item_uid());
  engine::Node* level = sword->getChildByTag(CCMyitemSprite::kLevelTag);
  ASSERT_NE(nullptr, level);
  EXPECT_TRUE(level->isVisible());
  EXPECT_NE(std::string::npos, level->describe().find('7')) << level->describe();
  EXPECT_EQ(engine::Point(40, 360), sword->getPosition()) << "centred in cell 0";
  auto* ruby = dynamic_cast<CCMyitemSprite*>(bag->cell_layer()->getChildByTag(CCBagCtrl::icon_tag(1)));
  ASSERT_NE(nullptr, ruby);
  EXPECT_EQ(4, ruby->amount());

  bag->set_item(0, 0, 0);
  EXPECT_EQ(0, sword->item()) << "data 0 empties the icon";
  EXPECT_EQ(sword, bag->cell_layer()->getChildByTag(CCBagCtrl::icon_tag(0)));

  bag->set_item(2, 1, 0);
  EXPECT_EQ("item_bg_lock.png", bag->cell_layer()->getChildByTag(2)->describe());
  bag->set_item(3, 0, 0);
  EXPECT_EQ("ui00_icon_di.png", bag->cell_layer()->getChildByTag(3)->describe());
  bag->set_item(4, 7777, 999);  // not owned: no icon
  EXPECT_EQ(nullptr, bag->cell_layer()->getChildByTag(CCBagCtrl::icon_tag(4)));
}

}  // namespace
