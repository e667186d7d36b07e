// The director's scene dump of a small screen: what each line says of a node,
// and what it says of a sprite's colour and mirroring.
#include "platform/engine/scene_dump.h"

#include <gtest/gtest.h>

#include "platform/engine/label_ttf.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/sprite.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

using SceneDumpTest = engine_test::EngineTest;

// Values at their default are left out of a line, so each node here differs from the default in
// something: opacity, window id, command or scale.
TEST_F(SceneDumpTest, LinesCarryZWindowIdScaleOpacityAndWhatTheNodeShows) {
  engine::Scene* scene = engine::Scene::create();
  // Made without a size, this layer covers the whole 960 by 640 screen, while the next one keeps
  // its given 100 by 50.
  engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 120));
  scene->addChild(dim, 5, 1);
  engine::LayerColor* box = engine::LayerColor::create(engine::Color4B(10, 20, 30, 255), 100, 50);
  scene->addChild(box, -1);
  engine::Menu* menu = engine::Menu::create();
  scene->addChild(menu, 2);
  engine::MenuItemLabel* start = engine::MenuItemLabel::create(engine::LabelTTF::create("Start", "fnt/fzcy.ttf", 20));
  start->setCommand(100000);
  start->SetWndID(12);
  start->setPosition(480, 30);
  start->setScale(0.5f);
  menu->addChild(start, 3, 4);
  engine::Node* stretched = engine::Node::create();
  // Only one axis is scaled, which makes the dump print the pair (2,1) instead of the single
  // number it prints for the start item.
  stretched->setScaleX(2);
  menu->addChild(stretched);
  engine::Director::instance()->runWithScene(scene);
  frames(1);
  // Lines follow the drawing order, not the order of adding: the box at z -1 comes first and the
  // dim layer at z 5 last, though it was added first. Two spaces of indent mark each level. The
  // label's width is five letters of ten units, and the item prints that size unscaled beside its
  // scale.
  EXPECT_EQ(
      "Scene tag=-1 z=0 pos=(0,0) size=(960,640)\n"
      "  LayerColor tag=-1 z=-1 pos=(0,0) size=(100,50)\n"
      "  Menu tag=-1 z=2 pos=(0,0) size=(960,640)\n"
      "    Node tag=-1 z=0 pos=(0,0) size=(0,0) scale=(2,1)\n"
      "    MenuItemLabel tag=4 z=3 id=12 pos=(480,30) size=(50,20) scale=0.5 \"cmd=100000\"\n"
      "      LabelTTF tag=-1 z=0 pos=(0,0) size=(50,20) \"Start\"\n"
      "  LayerColor tag=1 z=5 pos=(0,0) size=(960,640) opacity=120\n",
      engine::Director::instance()->dumpScene());
  // The dump doesn't print a layer's colour, so it is checked on the node.
  EXPECT_EQ(engine::Color3B(10, 20, 30), box->getColor());
}

// The tree is dumped from a bare root, with no scene running. The tags 1 to 5 tell otherwise
// similar lines apart.
TEST_F(SceneDumpTest, ASpriteShowsAColourThatIsNotWhiteAndItsMirroring) {
  engine::Node* root = engine::Node::create();
  engine::Sprite* plain = engine::Sprite::create();
  engine::Sprite* greyed = engine::Sprite::create();
  greyed->setColor(engine::Color3B(100, 100, 100));
  engine::Sprite* mirrored = engine::Sprite::create();
  mirrored->setFlipX(true);
  // Neither this layer nor the red label below is white, yet their lines must stay without a
  // colour.
  engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(10, 20, 30, 255), 10, 10);
  engine::LabelTTF* label = engine::LabelTTF::create("red", "fnt/fzcy.ttf", 20);
  label->setColor(engine::Color3B(255, 0, 0));
  root->addChild(plain, 0, 1);
  root->addChild(greyed, 0, 2);
  root->addChild(mirrored, 0, 3);
  root->addChild(layer, 0, 4);
  root->addChild(label, 0, 5);
  EXPECT_EQ(
      "Node tag=-1 z=0 pos=(0,0) size=(0,0)\n"
      "  Sprite tag=1 z=0 pos=(0,0) size=(0,0)\n"
      "  Sprite tag=2 z=0 pos=(0,0) size=(0,0) colour=(100,100,100)\n"
      "  Sprite tag=3 z=0 pos=(0,0) size=(0,0) mirrored\n"
      "  LayerColor tag=4 z=0 pos=(0,0) size=(10,10)\n"
      "  LabelTTF tag=5 z=0 pos=(0,0) size=(30,20) \"red\"\n",
      engine::dump_tree(root))
      << "only plain sprites print their colour";
  // Back at the defaults both words must vanish from the whole dump, so the marks follow the
  // sprite's present state, not the fact that it was once changed.
  mirrored->setFlipX(false);
  greyed->setColor(engine::kWhite);
  EXPECT_EQ(std::string::npos, engine::dump_tree(root).find("colour"));
  EXPECT_EQ(std::string::npos, engine::dump_tree(root).find("mirrored"));
}

}  // namespace
