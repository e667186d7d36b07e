/*
 * Checks the order of events in the director's frame and the view's coordinate mapping. Nodes
 * write their entering, updates, drawing and leaving into the fixture's journal, and the tests
 * compare it with the exact sequence expected. A scene change is only a request until a frame
 * carries it out, so the tests run a frame before looking at its effects. The journal is often
 * cleared after the first frame to leave only the events under test.
 */
#include "platform/engine/director.h"

#include "platform/engine/autorelease_pool.h"
#include "tests/platform/engine/engine_fixture.h"

using namespace engine_test;
using engine::Director;

namespace {

class DirectorTest : public EngineTest {};

TEST_F(DirectorTest, SceneEntersInTheNextFrameAndLeavesOnReplace) {
  engine::Scene* first = engine::Scene::create();
  first->addChild(new JournalNode(&journal, "a"));
  // The scene holds its own reference now, so the one that came with new is given back. The other
  // tests do the same with nodes they create by hand.
  first->getChildren()[0]->release();
  Director::instance()->runWithScene(first);
  EXPECT_TRUE(journal.empty());
  frames(1);
  EXPECT_EQ(first, Director::instance()->getRunningScene());
  EXPECT_EQ((std::vector<std::string>{"enter a", "draw a"}), journal);
  journal.clear();
  engine::Scene* second = engine::Scene::create();
  Director::instance()->replaceScene(second);
  frames(1);
  EXPECT_EQ(second, Director::instance()->getRunningScene());
  // There is no second "draw a": the old scene has left before this frame draws.
  EXPECT_EQ((std::vector<std::string>{"exit a"}), journal);
}

// Asks for a scene change from its update, once.
class ReplacingNode : public JournalNode {
 public:
  using JournalNode::JournalNode;
  // Clearing the pointer makes the request happen once. The node does not retain the scene, so the
  // test must keep it alive.
  void update(float dt) override {
    JournalNode::update(dt);
    if (next) Director::instance()->replaceScene(next);
    next = nullptr;
  }
  engine::Scene* next = nullptr;
};

TEST_F(DirectorTest, AReplacementAskedInAnUpdateTakesPlaceAfterTheFramesUpdatesBeforeItIsDrawn) {
  engine::Scene* first = engine::Scene::create();
  auto* a = new ReplacingNode(&journal, "a");
  auto* b = new JournalNode(&journal, "b");
  first->addChild(a);
  first->addChild(b);
  a->release();
  b->release();
  engine::Scene* second = engine::Scene::create();
  // The scene waits through a whole frame before the director is given it, and the pool would free
  // it at the end of that frame.
  second->retain();
  a->scheduleUpdate();
  b->scheduleUpdate();
  Director::instance()->runWithScene(first);
  frames(1);
  journal.clear();
  a->next = second;
  frames(1);
  EXPECT_EQ(second, Director::instance()->getRunningScene());
  EXPECT_EQ((std::vector<std::string>{"update a", "update b", "exit a", "exit b"}), journal)
      << "every update of the frame runs first; the old scene is not drawn again";
  second->release();
}

TEST_F(DirectorTest, NotificationNodeIsVisitedAboveTheSceneButNeverEntered) {
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(new JournalNode(&journal, "scene-child"));
  scene->getChildren()[0]->release();
  auto* overlay = new JournalNode(&journal, "overlay");
  Director::instance()->setNotificationNode(overlay);
  overlay->release();
  Director::instance()->runWithScene(scene);
  frames(2);
  // Over two frames the scene's child enters once and is drawn twice, each time before the
  // overlay. The overlay has no enter event.
  EXPECT_EQ((std::vector<std::string>{"enter scene-child", "draw scene-child", "draw overlay", "draw scene-child",
                                      "draw overlay"}),
            journal);
  EXPECT_FALSE(overlay->isRunning());
}

TEST_F(DirectorTest, ANotificationNodeEnteredByItsOwnerExitsWhenTheDirectorEnds) {
  auto* overlay = new JournalNode(&journal, "overlay");
  // With the reference from new the test now holds two, which is why it releases twice at the end.
  overlay->retain();  // its owner's reference
  Director::instance()->setNotificationNode(overlay);
  overlay->onEnter();
  // Called here so that the exit can be read from the journal. TearDown calls it again, so purging
  // must bear being repeated.
  Director::instance()->purge();
  EXPECT_EQ((std::vector<std::string>{"enter overlay", "exit overlay"}), journal);
  EXPECT_FALSE(overlay->isRunning());
  overlay->release();
  overlay->release();
}

TEST_F(DirectorTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
  Director::instance()->runWithScene(engine::Scene::create());
  engine::Node* temp = engine::Node::create();
  engine::Node* kept = engine::Node::create();
  kept->retain();
  EXPECT_TRUE(engine::AutoreleasePool::instance().contains(temp));
  frames(1);
  EXPECT_EQ(0u, engine::AutoreleasePool::instance().size());
  // What remains is the test's own reference; the pool's went at the end of the frame. The other
  // node is not looked at again because it is no longer kept alive.
  EXPECT_EQ(1u, kept->retainCount());
  kept->release();
}

TEST_F(DirectorTest, StoppedAnimationRunsNoUpdatesOrDrawing) {
  engine::Scene* scene = engine::Scene::create();
  auto* n = new JournalNode(&journal, "n");
  scene->addChild(n);
  n->release();
  n->scheduleUpdate();
  Director::instance()->runWithScene(scene);
  frames(1);
  Director::instance()->stopAnimation();
  journal.clear();
  frames(3);
  EXPECT_TRUE(journal.empty());
  Director::instance()->startAnimation();
  // One frame gives one update and one drawing; the three frames missed while stopped are not made
  // up.
  frames(1);
  EXPECT_EQ((std::vector<std::string>{"update n", "draw n"}), journal);
}

TEST_F(DirectorTest, DesignResolutionWithNoBorderPolicy) {
  // With no border the larger of the two ratios becomes the scale for both axes, so the design
  // covers the whole frame and may be cut on one side. For 1280x720 on 1137x640 the ratios are
  // about 1.1258 and 1.125; the width wins, and about 639.56 of the 640 units of height stay
  // visible.
  struct Case {
    float frame_w, frame_h, design_w, design_h;
    float scale, visible_w, visible_h;
  } cases[] = {
      {960, 640, 960, 640, 1.0f, 960, 640},
      {1280, 720, 1137, 640, 1280.0f / 1137, 1137, 720 / (1280.0f / 1137)},
      {1024, 768, 853, 640, 1024.0f / 853, 853, 768 / (1024.0f / 853)},
      {800, 480, 1066, 640, 800.0f / 1066, 1066, 480 / (800.0f / 1066)},
  };
  for (const Case& c : cases) {
    engine::GLView view;
    view.setFrameSize(c.frame_w, c.frame_h);
    view.setDesignResolutionSize(c.design_w, c.design_h, engine::ResolutionPolicy::NoBorder);
    EXPECT_FLOAT_EQ(c.scale, view.getScaleX()) << c.frame_w << "x" << c.frame_h;
    EXPECT_FLOAT_EQ(c.scale, view.getScaleY());
    EXPECT_FLOAT_EQ(c.visible_w, view.getVisibleSize().width);
    EXPECT_FLOAT_EQ(c.visible_h, view.getVisibleSize().height);
    EXPECT_EQ(engine::Size(c.design_w, c.design_h), view.getDesignResolutionSize());
  }
}

// Where a scene point lies on the frame: the design letter-boxed at 1.125
// in a wider frame, with 100 pixels of border each side, and back again.
TEST_F(DirectorTest, ScenePointsMapOntoTheFrameAndBack) {
  engine::GLView view;
  view.setFrameSize(1280, 720);
  view.setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ShowAll);
  // The scene's y grows upwards and the frame's downwards. Scene point (100, 40) lands at x = 100
  // + 100 * 1.125 = 212.5 and y = (640 - 40) * 1.125 = 675.
  const struct {
    engine::Point scene, frame;
  } cases[] = {{{0, 640}, {100, 0}}, {{960, 0}, {1180, 720}}, {{480, 320}, {640, 360}}, {{100, 40}, {212.5f, 675}}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.frame, view.toFramePoint(c.scene)) << c.scene.x << "," << c.scene.y;
    EXPECT_EQ(c.scene, view.toScenePoint(c.frame.x, c.frame.y));
  }
}

TEST_F(DirectorTest, KeyStateTableIsClearedAndKeypadReachesEnabledLayers) {
  Director* d = Director::instance();
  d->initKeyboardState();
  for (int i = 0; i < 128; ++i) ASSERT_EQ(0, d->getKeyboardState()[i]);
  struct KeyLayer : engine::Layer {
    int back = 0, menu = 0;
    void keyBackClicked() override { ++back; }
    void keyMenuClicked() override { ++menu; }
  };
  // With no layer registered the dispatcher reports that nobody took the key.
  EXPECT_FALSE(d->getKeypadDispatcher()->dispatchKeypad(engine::KeypadKey::Back));
  engine::Scene* scene = engine::Scene::create();
  auto* layer = new KeyLayer();
  // The layer is made with new and not with create(), so it has to be initialised by hand.
  layer->init();
  // Asked for before the layer is on stage; the keys reach it once the scene has entered.
  layer->setKeypadEnabled(true);
  scene->addChild(layer);
  layer->release();
  d->runWithScene(scene);
  frames(1);
  EXPECT_TRUE(d->getKeypadDispatcher()->dispatchKeypad(engine::KeypadKey::Back));
  EXPECT_TRUE(d->getKeypadDispatcher()->dispatchKeypad(engine::KeypadKey::Menu));
  EXPECT_EQ(1, layer->back);
  EXPECT_EQ(1, layer->menu);
  layer->removeFromParentAndCleanup(true);  // leaving the scene unregisters it
  EXPECT_FALSE(d->getKeypadDispatcher()->dispatchKeypad(engine::KeypadKey::Back));
}

TEST_F(DirectorTest, DumpShowsTheSceneTreeAndTheNotificationNode) {
  engine::Scene* scene = engine::Scene::create();
  engine::Layer* layer = engine::Layer::create();
  engine::Node* child = engine::Node::create();
  child->setPosition(10, 20);
  child->setContentSize(engine::Size(30, 40));
  child->setVisible(false);
  layer->addChild(child, 0, 7);
  scene->addChild(layer);
  Director::instance()->runWithScene(scene);
  Director::instance()->setNotificationNode(engine::Layer::create());
  frames(1);
  // Each level is indented by two spaces, and only the invisible node carries a mark. The scene
  // and the layers take the view's size without being given one. The notification node follows
  // under its own heading because it is not part of the scene's tree.
  EXPECT_EQ(
      "Scene tag=-1 z=0 pos=(0,0) size=(960,640)\n"
      "  Layer tag=-1 z=0 pos=(0,0) size=(960,640)\n"
      "    Node tag=7 z=0 pos=(10,20) size=(30,40) hidden\n"
      "notification:\n"
      "  Layer tag=-1 z=0 pos=(0,0) size=(960,640)\n",
      Director::instance()->dumpScene());
}

}  // namespace
