// The template registry on the sample files: the UI configuration, frames added
// once with the first of a repeated id winning, and every element type of the
// builder placed as its rule says, read back from the scene dump and the nodes.
#include "Classes/ui/templates/CCUITemplate.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Classes/data/global_config.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "message_queue/singleton.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/sprite_frame_cache.h"
#include "tests/support/test_paths.h"
#include "platform/engine/director.h"
#include "platform/engine/label_bmfont.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "tests/Classes/ui/armature/armature_fixture.h"
#include "tests/Classes/ui/templates/ui_fixture.h"

namespace {

using ui_test::UiTest;

TEST_F(UiTest, ConfigurationListsWithTheirFixedFirstEntriesAndBoundedCommonSprites) {
  CCUITemplate* t = CCUITemplate::shareTemplate();
  EXPECT_EQ(t->fonts, (std::vector<std::string>{"fnt/default.fnt", "fnt/title.fnt", "fnt/number.fnt"}));
  ASSERT_EQ(t->btn_bg.size(), 2u);
  EXPECT_STREQ(t->btn_bg[0].name, "btn_bg.png");
  EXPECT_EQ(t->btn_bg[0].w, 2);
  EXPECT_EQ(t->btn_bg[0].h, -2);
  EXPECT_EQ(t->btn_bg[1].w, 0);
  ASSERT_EQ(t->focus_bg.size(), 1u);
  // Entry 0 is no resource; the item without "png" is not kept.
  ASSERT_EQ(t->ext_resource.size(), 3u);
  EXPECT_STREQ(t->ext_resource[0].png, "");
  EXPECT_STREQ(t->ext_resource[1].plist, "ui/tmpl_b.plist");
  EXPECT_STREQ(t->ext_resource[2].png, "ui/common.png");
  EXPECT_STREQ(t->ext_resource[2].plist, "");
  EXPECT_STREQ(t->common_sprite[27], "quality_none.png");
  EXPECT_STREQ(t->common_sprite[28], "shared.png");  // the later item replaces
  EXPECT_STREQ(t->common_sprite[38], "marker_scroll.png");
  EXPECT_STREQ(t->common_sprite[0], "");  // index absent: ignored
  EXPECT_FALSE(t->load_config("etc/no_such_file.xml"));
}

TEST_F(UiTest, RepeatedFrameIdKeepsTheFirstAndWarnsAndUnknownIdsBuildNothing) {
  CCUITemplate* t = CCUITemplate::shareTemplate();
  std::string log;
  {
    armature_test::ThreadLog thread_log;
    EXPECT_TRUE(t->addTemplate("ui/ui_second.xml"));
    EXPECT_EQ(t->create(424242, CCUITemplate::kKindLayer), nullptr);
    log = thread_log.text();
  }
  EXPECT_NE(log.find("add frame fail 9003"), std::string::npos) << log;
  EXPECT_NE(log.find("not found ui resource frame id 424242"), std::string::npos) << log;
  EXPECT_EQ(t->frame(9003)->w, 80);  // ui_default.xml's
  EXPECT_NE(t->frame(9040), nullptr);
  EXPECT_TRUE(t->addTemplate("ui/ui_second.xml"));  // added before: true at once
  EXPECT_FALSE(t->addTemplate("ui/no_such_file.xml"));
  EXPECT_EQ(t->create(9003, 99), nullptr);  // no such container kind
  EXPECT_TRUE(t->removeTemplate("ui/ui_second.xml"));
  EXPECT_EQ(t->frame(9040), nullptr);
  EXPECT_EQ(t->frame(9003), nullptr);  // the file lists it, so it goes
  EXPECT_FALSE(t->removeTemplate("ui/ui_second.xml"));
  // The frame comes back only when its own file is read again.
  EXPECT_TRUE(t->removeTemplate("ui/ui_default.xml"));
  EXPECT_TRUE(t->addTemplate("ui/ui_default.xml"));
  EXPECT_EQ(t->frame(9003)->w, 80);
}

TEST_F(UiTest, EveryElementTypeByItsPlacementRule) {
  ui_test::RecordingScreen* screen = open_screen(9001);
  struct Row {
    int tag;
    const char* line;
  } rows[] = {
      // Full-window black shade behind the centred frame; a nine-slice background.
      {CCUITemplate::kShadeTag, "LayerColor tag=1925104366 z=0 pos=(-280,-170) size=(960,640)"},
      {CCUITemplate::kBackgroundTag, "Scale9Sprite tag=1925104368 z=0 pos=(0,0) size=(400,300) \"panel.png\""},
      // 0: centre, scale ref1 / 100; a missing frame gives an empty sprite of (w, h), ref0 hides.
      {11, "Sprite tag=11 z=2 id=1 pos=(50,50) size=(60,30) scale=1.5 \"btn_tab.png\""},
      {12, "Sprite tag=12 z=0 id=2 pos=(60,60) size=(30,20) hidden"},
      // 2, 3: TrueType labels by their centre in their box; 0x80 of opacity in ref2.
      {13, "LabelTTF tag=13 z=0 id=3 pos=(200,250) size=(100,30) \"OK\""},
      {14, "LabelTTF tag=14 z=0 id=4 pos=(200,220) size=(100,30) opacity=128 \"Cancel\""},
      // 4: right-aligned: anchor (1, 0.5) at x + w/2.
      {15, "LabelBMFont tag=15 z=0 id=5 pos=(260,190) size=(120,32) \"Close\""},
      // 1: box placement: a plain layer, a colour layer, a container filled from 9003.
      {16, "Layer tag=16 z=0 id=6 pos=(60,170) size=(80,60)"},
      {17, "LayerColor tag=17 z=0 id=7 pos=(280,190) size=(40,20)"},
      {18, "CCUILayer tag=18 z=0 id=8 pos=(60,90) size=(80,60)"},
      // 6: a menu filled from 9002, by its box.
      {20, "Menu tag=20 z=0 id=10 pos=(100,10) size=(200,60)"},
      // 9: nine-slice by its box.
      {21, "Scale9Sprite tag=21 z=0 id=11 pos=(280,15) size=(100,50) \"panel.png\""},
      // 23: the bar fills from the left, reversed, 40 %; the window id is its sprite's.
      {23, "ProgressTimer tag=23 z=0 pos=(200,150) size=(100,12) \"bar 40% mid=(0,0) rate=(1,0) reverse bar.png\""},
      // 18-21: buttons with the element id as command; missing frame -> (w, h); ref1 = 1 hides.
      {24, "CCButtonSimpleSprite tag=24 z=0 id=14 pos=(40,280) size=(60,30) \"btn_tab.png cmd=14\""},
      {25, "CCButtonSimpleSprite tag=25 z=0 id=15 pos=(110,280) size=(50,50) \"cmd=15\""},
      {26, "CCButtonSprite tag=26 z=0 id=16 pos=(180,280) size=(80,40) hidden \"btn_ok.png cmd=16\""},
      {27, "CCButtonScaleSprite tag=27 z=0 id=17 pos=(260,280) size=(80,40) \"cmd=17\""},
      {28, "CCButtonWithTextSprite tag=28 z=0 id=18 pos=(340,280) size=(90,44) \"btn_bg.png cmd=18\""},
      // 12: item icons, the second scaled by ref2 / 100.
      {33, "CCMyitemSprite tag=33 z=0 id=23 pos=(60,150) size=(60,30) \"btn_tab.png cmd=23\""},
      {34, "CCMyitemSprite tag=34 z=0 id=24 pos=(110,150) size=(60,30) scale=0.5 \"btn_tab.png cmd=24\""},
  };
  for (const Row& row : rows) {
    engine::Node* node = screen->getChildByTag(row.tag);
    ASSERT_NE(node, nullptr) << row.tag;
    EXPECT_EQ(UiTest::line(node), row.line);
  }
  // Skipped: a sub-layer the screen does not supply (19), a missing nine-slice
  // frame (22), an unknown background index (29), a missing button frame (30),
  // a type nobody registered (32: 99).
  for (int tag : {19, 22, 29, 30, 32}) EXPECT_EQ(screen->getChildByTag(tag), nullptr) << tag;

  // Labels: size classes, alignments, outline, colours from 0xAARRGGBB.
  auto* outlined = static_cast<engine::LabelTTF*>(screen->getChildByTag(13));
  EXPECT_EQ(outlined->getFontName(), "fnt/fzcy.ttf");
  EXPECT_EQ(outlined->getFontSize(), 22);
  EXPECT_EQ(outlined->getHorizontalAlignment(), engine::TextAlignment::kCenter);
  EXPECT_EQ(outlined->getVerticalAlignment(), engine::VerticalTextAlignment::kCenter);
  EXPECT_TRUE(outlined->isStrokeEnabled());
  EXPECT_EQ(outlined->getStrokeColor(), engine::Color3B(0, 5, 5));
  EXPECT_EQ(outlined->getColor(), engine::Color3B(0, 0, 0));
  auto* plain = static_cast<engine::LabelTTF*>(screen->getChildByTag(14));
  EXPECT_EQ(plain->getHorizontalAlignment(), engine::TextAlignment::kRight);
  EXPECT_EQ(plain->getVerticalAlignment(), engine::VerticalTextAlignment::kTop);
  EXPECT_EQ(plain->getColor(), engine::Color3B(255, 0, 0));
  EXPECT_FALSE(plain->isStrokeEnabled());
  // A font index equal to the font count falls back to font 0.
  auto* bitmap = static_cast<engine::LabelBMFont*>(screen->getChildByTag(15));
  EXPECT_EQ(bitmap->getFntFile(), "fnt/default.fnt");
  EXPECT_EQ(bitmap->getAnchorPoint(), engine::Point(1, 0.5f));
  EXPECT_TRUE(bitmap->isLineBreakWithoutSpace());
  EXPECT_EQ(static_cast<engine::LayerColor*>(screen->getChildByTag(17))->getColor(), engine::Color3B(255, 0, 0));
  // Sub-layers lose the frame bit; the template container also the root bit.
  EXPECT_FALSE(screen->getChildByTag(16)->GetStyle() & WS_FRAME);
  EXPECT_FALSE(screen->getChildByTag(18)->GetStyle() & (WS_FRAME | WS_TOP));
  EXPECT_TRUE(screen->GetStyle() & WS_TOP);
  // The text button's text sits on the background's centre; the bar's sprite has the id.
  EXPECT_EQ(screen->getChildByTag(28)->getChildByTag(0)->getPosition(), engine::Point(45, 22));
  // Item icons: ref1 = 1 hides the level label only, 3 both.
  EXPECT_EQ(static_cast<CCMyitemSprite*>(screen->getChildByTag(33))->label_flags(), CCMyitemSprite::kLevelHidden);
  EXPECT_EQ(static_cast<CCMyitemSprite*>(screen->getChildByTag(34))->label_flags(),
            CCMyitemSprite::kLevelHidden | CCMyitemSprite::kAmountHidden);
  EXPECT_EQ(screen->find_item(201)->getParent(), screen->getChildByTag(18));
  EXPECT_EQ(screen->find_item(0), nullptr);
}

TEST_F(UiTest, MenuTemplateItemsHaveThreeLooksAndCommands) {
  ui_test::RecordingScreen* screen = open_screen(9001);
  auto* menu = static_cast<engine::Menu*>(screen->getChildByTag(20));
  struct Row {
    int tag;
    const char* normal;
    const char* pressed;
    float pressed_scale;
    engine::Point pressed_at;
    const char* disabled;
    engine::Color3B disabled_colour;
  } rows[] = {
      // A plain sprite element in a menu: its own "_p" and "_d" frames, in place.
      {1, "btn_ok.png", "btn_ok_p.png", 1, {0, 0}, "btn_ok_d.png", engine::kWhite},
      // No variants: the pressed look enlarged and kept centred, the disabled one grey.
      {2, "btn_tab.png", "btn_tab.png", 1.1f, {-3, -1.5f}, "btn_tab.png", engine::Color3B(100, 100, 100)},
      // ref1 = 1 shifts a real pressed frame as well.
      {3, "btn_ok.png", "btn_ok_p.png", 1, {-4, -2}, "btn_ok_d.png", engine::kWhite},
  };
  for (const Row& row : rows) {
    auto* item = dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(row.tag));
    ASSERT_NE(item, nullptr) << row.tag;
    EXPECT_EQ(item->getCommand(), 100 + row.tag);
    EXPECT_EQ(item->getNormalImage()->describe(), row.normal);
    EXPECT_EQ(item->getSelectedImage()->describe(), row.pressed);
    EXPECT_FLOAT_EQ(item->getSelectedImage()->getScale(), row.pressed_scale) << row.tag;
    EXPECT_FLOAT_EQ(item->getSelectedImage()->getPosition().x, row.pressed_at.x) << row.tag;
    EXPECT_FLOAT_EQ(item->getSelectedImage()->getPosition().y, row.pressed_at.y) << row.tag;
    EXPECT_EQ(item->getDisabledImage()->describe(), row.disabled);
    EXPECT_EQ(static_cast<engine::Sprite*>(item->getDisabledImage())->getColor(), row.disabled_colour) << row.tag;
  }
  auto* label_item = dynamic_cast<engine::MenuItemLabel*>(menu->getChildByTag(4));
  ASSERT_NE(label_item, nullptr);
  EXPECT_EQ(label_item->getCommand(), 104);
  EXPECT_EQ(label_item->getContentSize(), engine::Size(40, 20));
  EXPECT_FLOAT_EQ(label_item->getLabel()->getScale(), 2);  // s = 50 -> 50 / 25
}

TEST_F(UiTest, FrameBackgroundsByKind) {
  CCUITemplate* t = CCUITemplate::shareTemplate();
  struct Row {
    int id;
    const char* line;  // the background's line, or "" when none
  } rows[] = {
      {9030, "Sprite tag=1925104368 z=0 pos=(60,40) size=(64,64) \"panel.png\""},
      {9031, "LayerColor tag=-1 z=0 pos=(0,0) size=(120,80) opacity=40"},
      {9032, "LayerColor tag=-1 z=0 pos=(0,0) size=(960,640)"},
      {9033, ""},
  };
  for (const Row& row : rows) {
    engine::Node* layer = t->create(row.id, CCUITemplate::kKindLayer);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), engine::Size(120, 80));
    if (!*row.line) {
      EXPECT_EQ(layer->getChildrenCount(), 0u) << row.id;
      continue;
    }
    ASSERT_EQ(layer->getChildrenCount(), 1u) << row.id;
    EXPECT_EQ(UiTest::line(layer->getChildren()[0]), row.line);
  }
  auto* rect = static_cast<engine::LayerColor*>(t->create(9031, CCUITemplate::kKindLayer)->getChildren()[0]);
  EXPECT_EQ(rect->getColor(), engine::Color3B(10, 20, 30));
  auto* window = static_cast<engine::LayerColor*>(t->create(9032, CCUITemplate::kKindLayer)->getChildren()[0]);
  EXPECT_EQ(window->getColor(), engine::Color3B(0, 0, 0));
}

TEST_F(UiTest, TemplateIntegersAreDecimalBrokenFilesAddNothingAndNoTemplateHoldsItself) {
  CCUITemplate* t = CCUITemplate::shareTemplate();
  engine::FileUtils* files = engine::FileUtils::instance();
  const std::string odd_root = testing_support::source_dir() + "/tests/Classes/ui/templates/data/";
  files->setAssetsRoot(odd_root);
  EXPECT_FALSE(t->addTemplate("ui/unclosed.xml"));
  EXPECT_EQ(t->frame(1), nullptr);
  ASSERT_TRUE(t->addTemplate("ui/odd_numbers.xml"));
  // The registry outlives the test, and these frames take the widget samples'
  // ids: the file goes with the test, read from its own folder.
  struct Unload {
    const std::string& root;
    ~Unload() {
      engine::FileUtils::instance()->setAssetsRoot(root);
      CCUITemplate::shareTemplate()->removeTemplate("ui/odd_numbers.xml");
    }
  } unload{odd_root};
  files->setAssetsRoot(testing_support::source_dir() + "/data/sample/");
  const ui_frame_t* f = t->frame(9101);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->ref4, 0);
  EXPECT_EQ(f->ref3, 10);
  ASSERT_EQ(f->elements.size(), 1u);
  EXPECT_EQ(f->elements[0].id, 0);
  EXPECT_EQ(f->elements[0].tag, -7);
  EXPECT_EQ(f->elements[0].z, -2);
  EXPECT_EQ(f->elements[0].ref1, 0);

  // 9102 holds 9103, which holds 9102 (as a menu) and itself: each inner one stays empty.
  std::string log;
  engine::Node* outer = nullptr;
  {
    armature_test::ThreadLog thread_log;
    outer = t->create(9102, CCUITemplate::kKindLayer);
    log = thread_log.text();
  }
  ASSERT_NE(outer, nullptr);
  engine::Node* inner = outer->getChildByTag(1);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->getChildByTag(2)->getChildrenCount(), 0u);
  EXPECT_EQ(inner->getChildByTag(3)->getChildrenCount(), 0u);
  EXPECT_NE(log.find("ui frame 9102 contains itself"), std::string::npos) << log;
  EXPECT_NE(log.find("ui frame 9103 contains itself"), std::string::npos) << log;
}

TEST_F(UiTest, PerElementFontSizeOverridesTheOutlinedLabelOnly) {
  auto& sizes = singleton_t<global_config_t>::instance()->zone.ui;
  sizes[9001][3] = 31;
  sizes[9001][4] = 33;
  ui_test::RecordingScreen* screen = open_screen(9001);
  sizes.erase(9001);
  EXPECT_EQ(static_cast<engine::LabelTTF*>(screen->getChildByTag(13))->getFontSize(), 31);
  EXPECT_EQ(static_cast<engine::LabelTTF*>(screen->getChildByTag(14))->getFontSize(), 20);
}

TEST_F(UiTest, ProgressBarFramesComeOnlyFromTheEngineCache) {
  engine::SpriteFrameCache::purge();
  CCUITemplate* t = CCUITemplate::shareTemplate();
  // bar.png is in a registered sheet that nothing has loaded yet: no bar.
  EXPECT_EQ(t->create(9034, CCUITemplate::kKindLayer)->getChildrenCount(), 0u);
  ASSERT_NE(ui_sprite_frame("bar.png"), nullptr);
  engine::Node* layer = t->create(9034, CCUITemplate::kKindLayer);
  ASSERT_EQ(layer->getChildrenCount(), 1u);
  EXPECT_EQ(UiTest::line(layer->getChildren()[0]), "ProgressTimer tag=1 z=0 pos=(60,40) size=(100,12) \"radial 75% bar.png\"");
}

}  // namespace
