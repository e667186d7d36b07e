/*
 * Checks a node's life in the tree: drawing order, entering and leaving the running scene,
 * schedules, coordinate spaces, the text dump and the search for styled ancestors. Journal nodes
 * write what happens to them into the fixture's shared journal, which tests clear before the part
 * they compare. Director frames drive the rest, and the first frame after runWithScene is the one
 * that enters the scene. Nodes made with new carry a reference of their own, released once a
 * parent holds them; those from create need no such release.
 */
#include "platform/engine/node.h"

#include "platform/engine/scene_dump.h"
#include "tests/platform/engine/engine_fixture.h"

using namespace engine_test;
using engine::Director;

namespace {

class NodeTest : public EngineTest {};

TEST_F(NodeTest, ChildrenVisitInZOrderThenOrderOfArrival) {
  auto* root = new JournalNode(&journal, "root");
  const struct {
    const char* name;
    int z;
  } kids[] = {{"p1", 1}, {"m1", -1}, {"z0a", 0}, {"p1b", 1}, {"z0b", 0}, {"m2", -2}};
  for (const auto& k : kids) {
    auto* n = new JournalNode(&journal, k.name);
    root->addChild(n, k.z);
    n->release();
  }
  root->visit();
  // Children below zero draw before their parent, the others after it. Equal z keeps the order of
  // arrival, so p1 comes before p1b.
  EXPECT_EQ((std::vector<std::string>{"draw m2", "draw m1", "draw root", "draw z0a", "draw z0b", "draw p1",
                                      "draw p1b"}),
            journal);
  // An invisible node hides its subtree; reordering moves a child behind later arrivals.
  journal.clear();
  // The children stand sorted as m2, m1, z0a, z0b, p1, p1b, so index 2 is z0a. Moving it to the
  // end leaves m2 at index 0 for the next line.
  root->reorderChild(root->getChildren()[2], 1);  // z0a to z 1, after p1b
  root->getChildren()[0]->setVisible(false);       // m2
  root->visit();
  EXPECT_EQ((std::vector<std::string>{"draw m1", "draw root", "draw z0b", "draw p1", "draw p1b", "draw z0a"}),
            journal);
  root->release();
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
  engine::Scene* scene = engine::Scene::create();
  auto* parent = new JournalNode(&journal, "parent");
  scene->addChild(parent);
  parent->release();
  Director::instance()->runWithScene(scene);
  frames(1);
  // Drops the parent's own entry, so that only what happens to the late child is compared.
  journal.clear();
  auto* late = new JournalNode(&journal, "late");
  parent->addChild(late, 0, 3);  // added to a running node: enters at once
  late->release();
  EXPECT_TRUE(late->isRunning());
  EXPECT_EQ(late, parent->getChildByTag(3));
  // The parent holds the only reference to the child, so the pointer is not used after this.
  parent->removeChildByTag(3);
  EXPECT_EQ(nullptr, parent->getChildByTag(3));
  EXPECT_EQ((std::vector<std::string>{"enter late", "exit late"}), journal);
}

TEST_F(NodeTest, CleanupStopsSchedulesOfTheSubtree) {
  engine::Scene* scene = engine::Scene::create();
  auto* parent = new JournalNode(&journal, "parent");
  auto* child = new JournalNode(&journal, "child");
  parent->addChild(child);
  child->release();
  scene->addChild(parent);
  parent->retain();  // keep it after removal to check its schedules
  parent->release();
  int ticks = 0;
  child->schedule("tick", [&](float) { ++ticks; });
  parent->scheduleUpdate();
  Director::instance()->runWithScene(scene);
  frames(2);
  EXPECT_EQ(1, ticks);  // scheduled before entering: paused until the first frame enters the scene
  // Cleanup goes down the subtree: the child's tick stops too, though only the parent was removed.
  // The retained parent still holds the child, which keeps both pointers valid for the checks
  // below.
  parent->removeFromParentAndCleanup(true);
  frames(2);
  EXPECT_EQ(1, ticks);
  EXPECT_FALSE(Director::instance()->getScheduler()->isUpdateScheduled(parent));
  EXPECT_FALSE(Director::instance()->getScheduler()->isScheduled(child, "tick"));
  parent->release();
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsSchedulesPausedForReuse) {
  engine::Scene* scene = engine::Scene::create();
  engine::Node* n = engine::Node::create();
  scene->addChild(n);
  Director::instance()->runWithScene(scene);
  frames(1);
  int ticks = 0;
  n->schedule("tick", [&](float) { ++ticks; });
  frames(1);
  EXPECT_EQ(1, ticks);
  // Removal would otherwise drop the last reference. It is given back once the scene holds the
  // node again.
  n->retain();
  n->removeFromParentAndCleanup(false);
  frames(2);
  EXPECT_EQ(1, ticks);
  scene->addChild(n);
  n->release();
  // Nothing was scheduled anew, so the second tick comes from the old schedule resuming with the
  // node.
  frames(1);
  EXPECT_EQ(2, ticks);
}

TEST_F(NodeTest, WorldAndNodeSpaceRoundTrip) {
  engine::Node* parent = engine::Node::create();
  engine::Node* child = engine::Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  child->setContentSize(engine::Size(10, 10));
  child->setAnchorPoint(engine::Point(0.5f, 0.5f));
  child->setPosition(20, 30);
  parent->addChild(child);
  // The point is the anchor itself, so it lands on the child's position (20, 30) in the parent.
  // Scaled by 2 and moved by (100, 50), that is (140, 110).
  const engine::Point world = child->convertToWorldSpace(engine::Point(5, 5));  // the anchor
  EXPECT_FLOAT_EQ(140, world.x);
  EXPECT_FLOAT_EQ(110, world.y);
  const engine::Point back = child->convertToNodeSpace(world);
  EXPECT_NEAR(5, back.x, 1e-4);
  EXPECT_NEAR(5, back.y, 1e-4);
  // The box is in the parent's space and leaves out its scale: 20 - 0.5 * 10 = 15.
  EXPECT_FLOAT_EQ(15, child->boundingBox().minX());
}

}  // namespace

namespace {

TEST_F(NodeTest, SetZOrderReordersInTheParentOrKeepsTheZForTheNextAdd) {
  engine::Node* root = engine::Node::create();
  engine::Node* a = engine::Node::create();
  engine::Node* b = engine::Node::create();
  root->addChild(a, 5);
  root->addChild(b, 1);
  a->setZOrder(0);
  // The list is in its new order at once, without a visit in between.
  EXPECT_EQ(root->getChildren()[0], a);
  EXPECT_EQ(a->getZOrder(), 0);
  engine::Node* loose = engine::Node::create();
  loose->setZOrder(3);
  // Added without a z, the node keeps its own 3 and sorts behind the 1 of b.
  root->addChild(loose);
  EXPECT_EQ(loose->getZOrder(), 3);
  EXPECT_EQ(root->getChildren().back(), loose);
}

TEST_F(NodeTest, SkewsShowInTheDumpWhenSet) {
  engine::Node* n = engine::Node::create();
  EXPECT_EQ(engine::dump_tree(n), "Node tag=-1 z=0 pos=(0,0) size=(0,0)\n");
  n->setSkewX(12.5f);
  n->setSkewY(-3);
  EXPECT_EQ(engine::dump_tree(n), "Node tag=-1 z=0 pos=(0,0) size=(0,0) skew=(12.5,-3)\n");
}

TEST_F(NodeTest, TheFreeAncestorLookUpsFindTheNearestStyledAncestor) {
  engine::Node* hud = engine::Node::create();
  engine::Node* screen = engine::Node::create();
  engine::Node* page = engine::Node::create();
  engine::Node* button = engine::Node::create();
  // Both hud and screen are frames, so the look-up from the button must stop at the nearer one.
  // The page has no style and is passed over.
  hud->ModifyStyle(0, WS_ENTRANCE | WS_FRAME);
  screen->ModifyStyle(0, WS_TOP | WS_FRAME);
  hud->addChild(screen);
  screen->addChild(page);
  page->addChild(button);
  EXPECT_EQ(screen, getParentFrame(button));
  EXPECT_EQ(screen, getParentTop(button));
  EXPECT_EQ(hud, getParentEntrance(button));
  EXPECT_EQ(hud, getParentFrame(screen)) << "an ancestor, never the node itself";
  EXPECT_EQ(nullptr, getParentTop(hud));
  EXPECT_EQ(nullptr, getParentEntrance(static_cast<engine::Node*>(nullptr)));
}

}  // namespace
