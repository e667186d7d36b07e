// The developer drag test screen behind the developer lock: its two drag cell
// views of types 1 and 2, and a finger that drags a cell's content with a long
// press: dropped on a cell the screen refuses it (it stays docked there),
// dropped beside the cells it flies back.
#include "Classes/flow/CCtestUILayer.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/flow/CCsub_itemUILayer.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "engine_ext/client_settings.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"
#include "tests/Classes/data/road_fixture.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

class DragTestScreenTest : public road_test::RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    launch();
    doc()->developer_flags = int(client_settings::instance().number("developer_access_code", 0) << 16);
    ASSERT_TRUE(CCUITemplate::shareTemplate()->addTemplate("ui/test.xml"));
    for (const char* stem : {"ui/ui_common0", "ui/ui_common1", "ui/ui_common2"}) {
      engine::Texture2D* texture = engine::TextureCache::instance()->addImage(std::string(stem) + ".png");
      ASSERT_NE(nullptr, texture) << stem;
      engine::SpriteFrameCache::instance()->addSpriteFramesWithFile(std::string(stem) + ".plist", texture);
    }
  }
  // The screen alone in a scene, cell 1 of the first view holding a content.
  CCtestUILayer* open() {
    CCtestUILayer* screen = CCtestUILayer::create();
    if (!screen) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(screen);
    engine::Director::instance()->replaceScene(scene);
    frames(2);
    CCsub_itemUILayer* first = screen->item(1);
    if (!first || !first->fill_cell(engine::Sprite::createWithSpriteFrameName("test_icon.png"), 1)) return nullptr;
    return screen;
  }
  // A long press on the node's middle until the view lifts the content, a move, and the release.
  void drag(CCsub_itemUILayer* view, engine::Node* from, engine::Point to) {
    const engine::Point start = engine_test::middle_of(from);
    engine_test::finger_down(0, start.x, start.y);
    ASSERT_TRUE(frames_until([&] { return view->isDragging(); }));
    engine_test::finger_move(0, to.x, to.y);
    frame();
    engine_test::finger_up(0, to.x, to.y);
    frames(2);
  }
};

TEST_F(DragTestScreenTest, WithoutTheLockThereAreNoTestScreens) {
  doc()->developer_flags = 0;
  EXPECT_EQ(nullptr, CCtestUILayer::create());
  EXPECT_EQ(nullptr, CCsub_item2UILayer::create());
}

TEST_F(DragTestScreenTest, TheScreenHoldsTwoDragCellViewsOfTypesOneAndTwo) {
  CCtestUILayer* screen = open();
  ASSERT_NE(nullptr, screen);
  for (int type : {1, 2}) {
    ASSERT_NE(nullptr, screen->item(type)) << type;
    EXPECT_EQ(type, screen->item(type)->type());
    EXPECT_EQ(0, screen->item(type)->GetStyle() & WS_TOP) << "a drag rises into the screen";
  }
  EXPECT_EQ(nullptr, screen->item(3));
  CCsub_item2UILayer* second = CCsub_item2UILayer::create();
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(107, second->template_id());
  EXPECT_NE(nullptr, second->getChildByTag(1));
}

TEST_F(DragTestScreenTest, AContentDroppedOnACellIsRefusedAndStaysDockedThere) {
  CCtestUILayer* screen = open();
  ASSERT_NE(nullptr, screen);
  CCsub_itemUILayer* view = screen->item(1);
  engine::Node* target = view->getChildByTag(2);
  drag(view, view->getChildByTag(1), engine_test::middle_of(target));
  EXPECT_NE(nullptr, target->getChildByTag(CCCellDragView::kTempTag)) << engine::Director::instance()->dumpScene();
  EXPECT_EQ(nullptr, target->getChildByTag(CCCellDragView::kContentTag)) << "not accepted";
}

TEST_F(DragTestScreenTest, AContentDroppedBesideTheCellsFliesBack) {
  CCtestUILayer* screen = open();
  ASSERT_NE(nullptr, screen);
  CCsub_itemUILayer* view = screen->item(1);
  engine::Node* cell = view->getChildByTag(1);
  const engine::Point beside = engine_test::middle_of(cell) + engine::Point(0, -100);
  drag(view, cell, beside);
  ASSERT_TRUE(frames_until([&] { return cell->getChildByTag(CCCellDragView::kContentTag) != nullptr; }))
      << engine::Director::instance()->dumpScene();
  for (int tag : {1, 2, 3}) EXPECT_EQ(nullptr, view->getChildByTag(tag)->getChildByTag(CCCellDragView::kTempTag));
}

}  // namespace
