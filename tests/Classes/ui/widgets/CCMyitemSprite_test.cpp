// The item icon: what it shows for each kind of item (levels, the stone-scroll
// number, the amount, the quality frame and the marker), and its tip opened by
// a real touch, closed in mode 1 when the finger lifts or slides off, kept in
// mode 0, and safe when the tip closed first.
#include "Classes/ui/widgets/CCMyitemSprite.h"

#include <gtest/gtest.h>

#include "Classes/data/global_config.h"
#include "Classes/ui/tips/CCTipsLayer.h"
#include "platform/engine/director.h"
#include "message_queue/singleton.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/label_ttf.h"
#include "tests/Classes/ui/boxes/boxes_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using ui_test::UiTest;

class ItemIconTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::FileUtils* files = engine::FileUtils::instance();
    files->setAssetsRoot(testing_support::source_dir() + "/tests/Classes/ui/widgets/data/");
    ASSERT_TRUE(singleton_t<global_config_t>::instance()->load_base_table("base_table.xml"));
    files->setAssetsRoot(testing_support::source_dir() + "/data/sample/");
    screen = open_screen(9010);
  }
  void TearDown() override {
    CCTipsLayer::closeAllTips();
    UiTest::TearDown();
  }
  // The tips' templates and the overlay they open on, as the shell installs it.
  void install_tips() {
    ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/ui_tips.xml"));
    overlay = ui_test::install_overlay();
  }
  // An icon of 40 x 40 centred at (700, 500) on the screen.
  CCMyitemSprite* icon(int item, int amount, int level_switch, int level, int label_flags = 0) {
    CCMyitemSprite* i = CCMyitemSprite::createWithSpriteFrameName("icon_b.png");
    i->show_level(!(label_flags & CCMyitemSprite::kLevelHidden));
    i->show_amount(!(label_flags & CCMyitemSprite::kAmountHidden));
    i->initWithItemDict(item, amount, level_switch, level);
    i->setPosition(700, 500);
    screen->addChild(i, 0, 99);
    return i;
  }
  // A child's text or frame when shown, "-" when hidden or absent.
  static std::string shown(engine::Node* icon, int tag) {
    engine::Node* c = icon->getChildByTag(tag);
    return c && c->isVisible() ? c->describe() : "-";
  }
  ui_test::RecordingScreen* screen = nullptr;
  CCNotificationLayer* overlay = nullptr;
};

TEST_F(ItemIconTest, WhatEachKindOfItemShows) {
  const struct {
    const char* name;
    int item, amount, level_switch, level, label_flags;
    const char *level_text, *scroll, *amount_text, *quality, *marker;
  } rows[] = {
      {"stone: Lv. of its quality, switch off", 11040, 5, 0, 9, 0, "Lv.3", "-", "-", "i11041.png", "-"},
      {"equipment with the switch", 11060, 3, 1, 12, 0, "Lv.12", "-", "3", "i11041.png", "-"},
      {"equipment without the switch", 11060, 3, 0, 12, 0, "-", "-", "3", "i11041.png", "-"},
      {"no amount", 11060, 0, 1, 12, 0, "Lv.12", "-", "-", "i11041.png", "-"},
      {"labels hidden by flags", 11060, 3, 1, 12, 3, "-", "-", "-", "i11041.png", "-"},
      {"amount without flag 0x100000", 11044, 4, 1, 2, 0, "Lv.2", "-", "-", "i11041.png", "-"},
      {"stone scroll", 11041, 1, 0, 0, 0, "-", "5", "-", "i11041.png", "-"},
      {"jewellery scroll", 11042, 1, 0, 0, 0, "-", "-", "-", "i11041.png", "marker_scroll.png"},
      {"type 0 whose adap is itself", 11043, 1, 0, 0, 0, "-", "-", "-", "-", "-"},
      {"no base record", 11099, 1, 1, 5, 0, "-", "-", "-", "-", "-"},
  };
  for (const auto& row : rows) {
    CCMyitemSprite* i = icon(row.item, row.amount, row.level_switch, row.level, row.label_flags);
    EXPECT_EQ(shown(i, CCMyitemSprite::kLevelTag), row.level_text) << row.name;
    EXPECT_EQ(shown(i, CCMyitemSprite::kScrollTag), row.scroll) << row.name;
    EXPECT_EQ(shown(i, CCMyitemSprite::kAmountTag), row.amount_text) << row.name;
    EXPECT_EQ(shown(i, CCMyitemSprite::kQualityTag), row.quality) << row.name;
    EXPECT_EQ(shown(i, CCMyitemSprite::kMarkerTag), row.marker) << row.name;
    screen->removeChild(i, true);
  }
}

TEST_F(ItemIconTest, LabelPlacesAndLooks) {
  CCMyitemSprite* equipment = icon(11060, 3, 1, 12);
  engine::Node* level = equipment->getChildByTag(CCMyitemSprite::kLevelTag);
  EXPECT_FLOAT_EQ(level->getScale(), 0.8f);
  EXPECT_EQ(level->getPosition(),
            engine::Point(level->getContentSize().width / 2 + 5, 40 - level->getContentSize().height / 2));
  auto* amount = static_cast<engine::LabelTTF*>(equipment->getChildByTag(CCMyitemSprite::kAmountTag));
  EXPECT_EQ(amount->getDimensions(), engine::Size(80, 24));
  EXPECT_EQ(amount->getHorizontalAlignment(), engine::TextAlignment::kRight);
  EXPECT_EQ(amount->getStrokeColor(), engine::Color3B(47, 5, 5));
  EXPECT_EQ(amount->getPosition(), engine::Point(40 - 40 - 5, 12 + 5));
  CCMyitemSprite* scroll = icon(11041, 1, 0, 0);
  engine::Node* number = scroll->getChildByTag(CCMyitemSprite::kScrollTag);
  EXPECT_EQ(number->getPosition(), engine::Point(23, 20));
  CCMyitemSprite* jewel = icon(11042, 1, 0, 0);
  EXPECT_EQ(jewel->getChildByTag(CCMyitemSprite::kMarkerTag)->getPosition(), engine::Point(7, 11));
  // Leaving the scene resets the quality frame and the marker to common sprite 27.
  screen->removeChild(jewel, false);
  EXPECT_EQ(jewel->getChildByTag(CCMyitemSprite::kQualityTag)->describe(), "quality_none.png");
  EXPECT_EQ(jewel->getChildByTag(CCMyitemSprite::kMarkerTag)->describe(), "quality_none.png");
}

TEST_F(ItemIconTest, TipsOpenOnPressAndCloseByMode) {
  install_tips();
  CCMyitemSprite* i = icon(11060, 3, 0, 0);
  i->set_tips_mode(1);
  engine_test::finger_down(0, 700, 500);
  auto* tip = dynamic_cast<CCTipsLayer*>(i->open_tip());
  ASSERT_NE(nullptr, tip);
  EXPECT_STREQ("CCequipment_dict_tipsUILayer", tip->typeName());
  EXPECT_EQ(i->GetHandle(), tip->getNotifyHandle());
  // Beside the icon, clearing it by 1.5 times its 40 x 40; no room on the right, so on the left.
  EXPECT_EQ(engine::Point(700 - 240 - 60, 560 - 200), tip->getPosition());
  const std::string dump = engine::Director::instance()->dumpScene();
  EXPECT_NE(std::string::npos, dump.find("notification:\n  CCNotificationLayer")) << dump;
  EXPECT_NE(std::string::npos, dump.find("    CCequipment_dict_tipsUILayer")) << dump;
  engine_test::finger_up(0, 700, 500);
  EXPECT_EQ(tip->getParent(), nullptr);
  EXPECT_EQ(i->open_tip(), nullptr);
  // No press or release message and no sound; the click goes to the frame.
  EXPECT_TRUE(screen->heard_of(CCUILayer::kMsgButtonDown).empty());
  EXPECT_TRUE(screen->heard_of(CCUILayer::kMsgButtonUp).empty());
  EXPECT_EQ(screen->heard_of(CCUILayer::kMsgButtonClick), (std::vector<ui_test::Heard>{{CCUILayer::kMsgButtonClick, 0, 99}}));

  // Sliding off closes it too.
  engine_test::finger_down(0, 700, 500);
  tip = dynamic_cast<CCTipsLayer*>(i->open_tip());
  ASSERT_NE(nullptr, tip);
  engine_test::finger_move(0, 100, 100);
  EXPECT_EQ(tip->getParent(), nullptr);
  engine_test::finger_up(0, 100, 100);

  // Mode 0: the tip stays until it closes itself.
  i->set_tips_mode(0);
  engine_test::tap(700, 500);
  tip = dynamic_cast<CCTipsLayer*>(i->open_tip());
  ASSERT_NE(nullptr, tip);
  EXPECT_EQ(tip->getParent(), overlay);
  screen->removeChild(i, true);  // leaving the scene drops the reference
  EXPECT_EQ(tip->getParent(), overlay);
  CCTipsLayer::closeAllTips();

  // Tips off: nothing opens.
  CCMyitemSprite* quiet = icon(11060, 1, 0, 0);
  quiet->enable_tips(false);
  engine_test::tap(700, 500);
  EXPECT_EQ(nullptr, quiet->open_tip());
  EXPECT_EQ(nullptr, CCTipsLayer::current());
}

TEST_F(ItemIconTest, ATipThatClosedFirstIsReleasedSafely) {
  install_tips();
  CCMyitemSprite* i = icon(11060, 3, 0, 0);
  i->set_tips_mode(1);
  engine_test::finger_down(0, 700, 500);
  ASSERT_NE(nullptr, i->open_tip());
  CCTipsLayer::closeAllTips();  // the tip closes itself; the icon still holds it
  frames(1);
  engine_test::finger_up(0, 700, 500);
  EXPECT_EQ(i->open_tip(), nullptr);
  frames(1);
}

}  // namespace
