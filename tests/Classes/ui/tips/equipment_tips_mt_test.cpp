// What the equipment and wing tips show of the player's own items, from the
// fixture's configuration: attributes at the item's level with the engraving
// bonus, the engraving line, the gem sockets inlaid, empty or absent, and the
// quality colour. The items come from the Python game server at the login.
#include <gtest/gtest.h>

#include <string>

#include "Classes/ui/tips/CCItemTipsDelegate.h"
#include "Classes/ui/tips/item_tips.h"
#include "engine_ext/CCHtmlTTF.h"
#include "platform/engine/label_ttf.h"
#include "tests/Classes/ui/tips/client_fixture.h"

namespace {

using model_test::Fields;

enum : unsigned { kHelm = 901, kRing = 902, kWing = 903 };

// An owned item at a level, with its socket levels and engraving count.
Fields owned(unsigned uid, unsigned template_id, unsigned level, unsigned socket0, unsigned engravings) {
  return Fields().u32s({uid, template_id, level, 1, 0}).u16(socket0).u16(0).u16(0).u32(engravings).u32(0xFFFFFFFF);
}

std::string bonus_value(int value, int bonus) {
  return "<font color=\"#FF6700\">+" + std::to_string(value) + "<font color=\"#00FF00\">(+" + std::to_string(bonus) +
         ")</font></font>";
}

class EquipmentTipsTest : public ui_test::ClientUiTest {
 protected:
  void SetUp() override {
    ClientUiTest::SetUp();
    // The helmet at level 2 with a level-2 gem in its first socket and three
    // engravings (totem level 1, 20 %); the ring of a type without a totem.
    log_in_with({owned(kHelm, 11013, 2, 2, 3), owned(kRing, 11014, 1, 0, 0), owned(kWing, 11015, 2, 0, 0)});
  }
  CCTipsLayer* open(unsigned uid) {
    CCTipsLayer* tip = CCItemTipsDelegate::showTips(int(uid), nullptr, engine::Point(500, 300), engine::Size(60, 60), 0);
    frame();
    return tip;
  }
  static std::string rich(engine::Node* tip, int tag) {
    auto* r = dynamic_cast<CCHtmlTTF*>(tip->getChildByTag(tag));
    return r ? r->getString() : "<none>";
  }
  static bool shown(engine::Node* tip, int tag) { return tip->getChildByTag(tag)->isVisible(); }
  static engine::Color3B colour(engine::Node* tip, int tag) {
    return dynamic_cast<engine::LabelTTF*>(tip->getChildByTag(tag))->getColor();
  }
};

TEST_F(EquipmentTipsTest, TheEquipmentShowsItsAttributesEngravingAndSockets) {
  CCTipsLayer* tip = open(kHelm);
  ASSERT_NE(nullptr, tip);
  EXPECT_EQ("Lion Helm", label_text(tip, 1));
  for (int tag : {1, 2, 3}) EXPECT_EQ(engine::Color3B(80, 150, 255), colour(tip, tag)) << "quality 2, tag " << tag;
  EXPECT_EQ("Engraved Rare Lv.1", label_text(tip, 19));
  EXPECT_EQ(engine::Color3B(40, 220, 220), colour(tip, 19));
  EXPECT_EQ("Bonus 20%", label_text(tip, 20));
  EXPECT_TRUE(shown(tip, 54));
  EXPECT_EQ("Attack", label_text(tip, 4));
  EXPECT_EQ(bonus_value(150, 30), rich(tip, 5));
  EXPECT_EQ("Defence", label_text(tip, 6));
  EXPECT_EQ(bonus_value(60, 12), rich(tip, 7));

  // Socket 0 inlaid with the level-2 gem, socket 1 empty, socket 2 absent.
  EXPECT_EQ("Clear Ruby", label_text(tip, 13));
  EXPECT_EQ(engine::Color3B(200, 40, 40), colour(tip, 13));
  EXPECT_EQ("<font color=\"#FFFFFF\">Health +12<font color=\"#00FF00\">(+2)</font></font>", rich(tip, 14));
  EXPECT_TRUE(shown(tip, 51));
  EXPECT_EQ("Chip Ruby", label_text(tip, 15));
  EXPECT_EQ("Empty socket", rich(tip, 16));
  EXPECT_FALSE(shown(tip, 52));
  for (int tag : {17, 18, 53}) EXPECT_FALSE(shown(tip, tag)) << tag;
}

TEST_F(EquipmentTipsTest, WithoutATotemTheBonusIsZero) {
  CCTipsLayer* tip = open(kRing);
  ASSERT_NE(nullptr, tip);
  EXPECT_EQ(bonus_value(80, 0), rich(tip, 5));
  EXPECT_FALSE(shown(tip, 6)) << "no second attribute";
  EXPECT_FALSE(shown(tip, 7));
  EXPECT_EQ("", label_text(tip, 19));
  EXPECT_FALSE(shown(tip, 54));
  for (int tag : {13, 14, 51}) EXPECT_FALSE(shown(tip, tag)) << tag;
}

TEST_F(EquipmentTipsTest, TheWingShowsSixAttributesAndItsSocketWithoutBonus) {
  CCTipsLayer* tip = open(kWing);
  ASSERT_NE(nullptr, tip);
  const char* names[] = {"Attack", "Defence", "Health", "Hit", "Dodge", "Critical"};  // the sample texts
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(names[n], label_text(tip, 10 + n));
    EXPECT_EQ("<font color=\"#FF6700\">+" + std::to_string(10 * (n + 1)) + "</font>", rich(tip, 50 + n));
  }
  EXPECT_EQ("Chip Ruby", label_text(tip, 20));
  EXPECT_EQ("Empty socket", rich(tip, 30));
  EXPECT_FALSE(shown(tip, 40));
  EXPECT_FALSE(shown(tip, 21));
  EXPECT_EQ(engine::Color3B(90, 210, 90), colour(tip, 1)) << "quality 1";
}

}  // namespace
