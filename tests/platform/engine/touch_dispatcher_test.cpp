// The targeted touch dispatch as the player meets it: fingers through the
// renderer's callbacks, layers in a running scene.
#include "platform/engine/touch_dispatcher.h"

#include <gtest/gtest.h>

#include "platform/engine/scene.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using engine_test::finger_down;
using engine_test::finger_move;
using engine_test::finger_up;
using engine_test::TouchLayer;

class TouchDispatcherTest : public engine_test::EngineTest {
 protected:
  // The scene has to be running before the tests use it, because a layer hears of touches only
  // while it is in the running scene.
  void SetUp() override {
    EngineTest::SetUp();
    scene = engine::Scene::create();
    engine::Director::instance()->runWithScene(scene);
    frames(1);
  }
  // The new layer is left to the scene to keep alive, so the returned pointer is good while the
  // layer is still a child there.
  TouchLayer* layer(const std::string& name, int priority, bool claims = true, bool swallows = true) {
    auto* l = new TouchLayer(&journal, name, priority, claims, swallows);
    scene->addChild(l);
    return l;
  }
  // One finger down, moved once and lifted; what was asked, in order.
  std::vector<std::string> stroke() {
    // Starting from an empty journal lets one test compare several strokes separately. The finger
    // is lifted at the end, so the same id can go down again in the next stroke.
    journal.clear();
    finger_down(1, 100, 100);
    finger_move(1, 120, 100);
    finger_up(1, 120, 100);
    return journal;
  }
  engine::Scene* scene = nullptr;
};

using Journal = std::vector<std::string>;

// Index i in both arrays stands for the layer with the i-th priority, in the order they are asked.
// A swallow flag has an effect only together with a claim.
struct PriorityCase {
  const char* name;
  bool claims[4];    // the layers at -120, -116, -110, -60
  bool swallows[4];
  Journal expected;
};

TEST_F(TouchDispatcherTest, LowerPriorityIsAskedFirstAndASwallowedTouchGoesNoFurther) {
  // In the third case -120 claims without swallowing, so asking goes on; -116 declines; -110
  // claims and swallows, so -60 is not asked. The move and the end then go to -120 and -110, the
  // two that claimed.
  const PriorityCase cases[] = {
      {"the limiter claims and swallows: nobody else hears of the touch",
       {true, true, true, true}, {true, true, true, true},
       {"began -120", "moved -120", "ended -120"}},
      {"nobody claims: all are asked in priority order, nobody gets the rest",
       {false, false, false, false}, {true, true, true, true},
       {"began -120", "began -116", "began -110", "began -60"}},
      {"a claim without swallowing lets the next ones be asked; a swallowing claim stops them",
       {true, false, true, true}, {false, true, true, true},
       {"began -120", "began -116", "began -110", "moved -120", "moved -110", "ended -120", "ended -110"}},
      {"two claims without swallowing both follow the finger",
       {false, true, false, true}, {false, false, false, false},
       {"began -120", "began -116", "began -110", "began -60", "moved -116", "moved -60", "ended -116",
        "ended -60"}},
      {"the screen alone claims",
       {false, false, false, true}, {true, true, true, true},
       {"began -120", "began -116", "began -110", "began -60", "moved -60", "ended -60"}},
  };
  const int priorities[4] = {-120, -116, -110, -60};
  for (const PriorityCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TouchLayer*> layers;
    // Registered in the opposite order, so the order asked is the priorities' own.
    for (int i = 3; i >= 0; --i) {
      layers.push_back(layer(std::to_string(priorities[i]), priorities[i], c.claims[i], c.swallows[i]));
    }
    EXPECT_EQ(c.expected, stroke());
    // The rows share one scene, so this row's layers must go before the next four are added.
    for (TouchLayer* l : layers) l->removeFromParentAndCleanup(true);
  }
}

TEST_F(TouchDispatcherTest, AtEqualPriorityTheLastRegisteredIsAskedFirst) {
  // Neither layer claims, so both are asked and the journal shows the order.
  layer("A", -60, false);
  layer("B", -60, false);
  EXPECT_EQ((Journal{"began B", "began A"}), stroke());
}

TEST_F(TouchDispatcherTest, AClaimerRemovedInItsBeganGetsNothingMore) {
  layer("A", -60, true);
  TouchLayer* b = layer("B", -60, true);
  // The layer may be destroyed inside its own callback, so the dispatcher must not touch it
  // afterwards. The claim still counts for this stroke: its move and end go to nobody, and A hears
  // first of the next stroke.
  b->on_began = [b] { b->removeFromParentAndCleanup(true); };  // the scene held the only reference
  EXPECT_EQ((Journal{"began B"}), stroke()) << "B claimed and swallowed; A was never asked";
  EXPECT_EQ((Journal{"began A", "moved A", "ended A"}), stroke());
}

TEST_F(TouchDispatcherTest, ADelegateRemovedDuringADispatchIsNotAskedInIt) {
  TouchLayer* a = layer("A", -60, false);
  TouchLayer* b = layer("B", -60, false);
  // B is registered last and so asked first; A is still due in the same dispatch when it is
  // switched off.
  b->on_began = [a] { a->setTouchEnabled(false); };
  EXPECT_EQ((Journal{"began B"}), stroke());
}

TEST_F(TouchDispatcherTest, ADelegateAddedDuringADispatchSeesTheNextTouch) {
  TouchLayer* a = layer("A", -60, false);
  TouchLayer* c = nullptr;
  // The callback runs whenever A is asked, so the check on c keeps it from adding a second layer.
  // In the first stroke C gets neither the began nor the move and end that follow; in the second
  // its claim at -120 swallows the touch before A.
  a->on_began = [&] {
    if (!c) c = layer("C", -120, true);
  };
  EXPECT_EQ((Journal{"began A"}), stroke());
  EXPECT_EQ((Journal{"began C", "moved C", "ended C"}), stroke());
}

TEST_F(TouchDispatcherTest, ALayerIsAskedOnlyWhileInTheRunningScene) {
  auto* l = new TouchLayer(&journal, "L", -60, true, true);
  EXPECT_TRUE(stroke().empty()) << "touch enabled but not in the scene";
  scene->addChild(l);
  EXPECT_EQ((Journal{"began L", "moved L", "ended L"}), stroke());
  // Leaving the scene would drop the last reference. The extra one keeps the layer alive until the
  // scene has taken it back two calls later.
  l->retain();
  l->removeFromParentAndCleanup(true);
  EXPECT_TRUE(stroke().empty()) << "left the scene";
  scene->addChild(l);
  l->release();
  // The layer is in the running scene again, so the silence that follows comes from the switch
  // alone.
  l->setTouchEnabled(false);
  EXPECT_TRUE(stroke().empty()) << "touch disabled";
}

TEST_F(TouchDispatcherTest, ANewPriorityReordersARegisteredLayer) {
  layer("A", -60, false);
  TouchLayer* b = layer("B", -60, false);
  // At equal priority B would be asked first as the later one. Since -50 is higher than -60, it
  // now comes after A.
  b->setTouchPriority(-50);
  EXPECT_EQ((Journal{"began A", "began B"}), stroke());
}

TEST_F(TouchDispatcherTest, ALayerThatLeavesWhileHoldingATouchGetsNoEnd) {
  TouchLayer* a = layer("A", -60, true);
  journal.clear();
  finger_down(1, 10, 10);
  // The layer claimed the touch and goes while the finger is still down, so the lift must find no
  // claimer and reach no freed object.
  a->removeFromParentAndCleanup(true);
  finger_up(1, 10, 10);
  EXPECT_EQ((Journal{"began A"}), journal);
}

// A touch's points, in scene points, as the claimer sees them.
class PointLayer : public engine::Layer {
 public:
  // One-by-one mode delivers touches singly to the three overrides below. Autorelease hands the
  // new object over to whichever scene it is added to.
  PointLayer() {
    init();
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    autorelease();
  }
  // The true from record doubles as the claim, without which the moves and the end would not
  // arrive.
  bool ccTouchBegan(engine::Touch* t) override { return record(t); }
  void ccTouchMoved(engine::Touch* t) override { record(t); }
  void ccTouchEnded(engine::Touch* t) override { record(t); }
  bool record(engine::Touch* t) {
    // The points are copied at the moment of the call, because the touch's location and previous
    // location change as the finger moves. The order matches the fields of Seen.
    seen.push_back({t->getID(), t->getLocation(), t->getPreviousLocation(), t->getStartLocation()});
    return true;
  }
  struct Seen {
    int id;
    engine::Point location, previous, start;
  };
  std::vector<Seen> seen;
};

TEST_F(TouchDispatcherTest, ATouchKeepsItsLocationPreviousLocationAndStart) {
  auto* l = new PointLayer();
  scene->addChild(l);
  // The expected points are in a scene 640 high with y counted up, so 40 becomes 640 - 40 = 600,
  // and the later 50 and 70 become 590 and 570.
  renderer_touch_began(3, 100, 40);  // frame pixels: y counts down from the top
  renderer_touch_moved(3, 110, 50);
  renderer_touch_ended(3, 130, 70);
  ASSERT_EQ(3u, l->seen.size());
  const engine::Point start(100, 600);
  EXPECT_EQ(3, l->seen[2].id);
  EXPECT_EQ(start, l->seen[0].location);
  // At the start there is no earlier point, so the previous location equals the first one.
  EXPECT_EQ(start, l->seen[0].previous);
  EXPECT_EQ(engine::Point(110, 590), l->seen[1].location);
  EXPECT_EQ(start, l->seen[1].previous);
  EXPECT_EQ(engine::Point(130, 570), l->seen[2].location);
  EXPECT_EQ(engine::Point(110, 590), l->seen[2].previous);
  // The start stays that of the began, although the finger has moved twice since.
  EXPECT_EQ(start, l->seen[2].start);
}

TEST_F(TouchDispatcherTest, FramePixelsBecomeScenePointsThroughTheDesignResolution) {
  struct Case {
    const char* name;
    float frameW, frameH, designW, designH;
    engine::ResolutionPolicy policy;
    float x, y;
    engine::Point expected;
  };
  // With NoBorder the larger scale wins: 1280 / 960 = 4/3 against 640 / 640 = 1. The frame then
  // shows 640 / (4/3) = 480 of the 640 design points in height, so 80 are cut at the top and 80 at
  // the bottom. The frame's top edge is therefore at 640 - 80 = 560, and its middle (640, 320)
  // lands on (480, 320).
  const Case cases[] = {
      {"same size: only y flips", 960, 640, 960, 640, engine::ResolutionPolicy::ExactFit, 100, 40, {100, 600}},
      {"half the design: points halve", 960, 640, 480, 320, engine::ResolutionPolicy::ExactFit, 100, 40, {50, 300}},
      {"top left corner", 960, 640, 480, 320, engine::ResolutionPolicy::ExactFit, 0, 0, {0, 320}},
      {"no border, wider frame: the design is cut at top and bottom", 1280, 640, 960, 640,
       engine::ResolutionPolicy::NoBorder, 640, 320, {480, 320}},
      {"no border: the frame's top edge is inside the design", 1280, 640, 960, 640,
       engine::ResolutionPolicy::NoBorder, 0, 0, {0, 560}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* view = new engine::GLView();
    view->setFrameSize(c.frameW, c.frameH);
    view->setDesignResolutionSize(c.designW, c.designH, c.policy);
    engine::Director::instance()->setOpenGLView(view);
    auto* l = new PointLayer();
    scene->addChild(l);
    renderer_touch_began(1, c.x, c.y);
    // Cancelling frees finger 1 for the next row. PointLayer does not record cancels, so one entry
    // is expected.
    renderer_touch_cancelled(1, c.x, c.y);
    ASSERT_EQ(1u, l->seen.size());
    EXPECT_FLOAT_EQ(c.expected.x, l->seen[0].location.x);
    EXPECT_FLOAT_EQ(c.expected.y, l->seen[0].location.y);
    l->removeFromParentAndCleanup(true);
  }
}

TEST_F(TouchDispatcherTest, FingersTheDispatcherDoesNotKnowAreIgnored) {
  layer("A", -60, true);
  journal.clear();
  // Finger 7 has no began, so its move and lift match no touch.
  finger_move(7, 1, 1);
  finger_up(7, 1, 1);
  EXPECT_TRUE(journal.empty()) << "never went down";
  finger_down(1, 1, 1);
  finger_down(1, 2, 2);
  EXPECT_EQ((Journal{"began A"}), journal) << "a second began for a finger that is down";
  // Ends the one accepted touch, so that every id in the loop below starts out free.
  finger_up(1, 2, 2);
  journal.clear();
  // Two fingers more than the limit go down and none is lifted. The layer claims every touch it is
  // asked about, so the journal counts the accepted ones, and the last two neither reach it nor
  // raise the active count.
  for (int id = 0; id < int(engine::TouchDispatcher::kMaxTouches) + 2; ++id) finger_down(id, 5, 5);
  EXPECT_EQ(engine::TouchDispatcher::kMaxTouches, journal.size());
  EXPECT_EQ(engine::TouchDispatcher::kMaxTouches,
            engine::Director::instance()->getTouchDispatcher()->activeTouchCount());
}

TEST_F(TouchDispatcherTest, WithoutASurfaceTouchesAreDropped) {
  layer("A", -60, true);
  // The layer is registered and would claim the touch; what is missing is the view that turns
  // frame pixels into scene points.
  engine::Director::instance()->setOpenGLView(nullptr);
  journal.clear();
  finger_down(1, 1, 1);
  EXPECT_TRUE(journal.empty());
}

// A standard delegate hears of the touches no swallowing claim took.
class AllAtOnceLayer : public engine::Layer {
 public:
  // No touch mode is set here, so the layer gets the default one, in which touches arrive as a
  // list.
  explicit AllAtOnceLayer(std::vector<std::string>* journal) : journal_(journal) {
    init();
    setTouchEnabled(true);
    autorelease();
  }
  void ccTouchesBegan(const std::vector<engine::Touch*>& t) override { note("began", t); }
  void ccTouchesMoved(const std::vector<engine::Touch*>& t) override { note("moved", t); }
  void ccTouchesEnded(const std::vector<engine::Touch*>& t) override { note("ended", t); }

 private:
  // The number in the entry is how many touches came in that one call, so a single finger gives
  // "began all 1".
  void note(const char* what, const std::vector<engine::Touch*>& t) {
    journal_->push_back(std::string(what) + " all " + std::to_string(t.size()));
  }
  std::vector<std::string>* journal_;
};

TEST_F(TouchDispatcherTest, AllAtOnceLayersGetWhatNoSwallowingClaimTook) {
  scene->addChild(new AllAtOnceLayer(&journal));
  // A claims without swallowing, so both layers follow the finger, and the one-by-one claimer
  // comes first at every step.
  TouchLayer* a = layer("A", -60, true, false);
  EXPECT_EQ((Journal{"began A", "began all 1", "moved A", "moved all 1", "ended A", "ended all 1"}), stroke());
  a->removeFromParentAndCleanup(true);
  // A swallowing claim hides the whole stroke from the all-at-once layer, its move and end as well
  // as its began.
  layer("S", -60, true, true);
  EXPECT_EQ((Journal{"began S", "moved S", "ended S"}), stroke());
}

}  // namespace
