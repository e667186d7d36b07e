// The factory over the sample armature table: the class each record type
// makes, the reuse of idle cached displays (also through an alias), the
// release of idle displays, and the enter and exit flags.
#include "Classes/ui/displays/armature_display_factory.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "Classes/ui/displays/npcDisplay.h"
#include "Classes/ui/displays/playerDisplay.h"
#include "Classes/ui/displays/roleSimpleDisplay.h"
#include "message_queue/singleton.h"
#include "platform/engine/autorelease_pool.h"
#include "tests/Classes/ui/displays/display_fixture.h"

namespace {

using display_test::DisplayTest;

armature_display_factory* factory() { return singleton_t<armature_display_factory>::instance(); }

// Takes the display off the stage and lets the frame end, so that only the cache holds it.
void leave(ArmatureDisplay* display) {
  display->removeFromParentAndCleanup(true);
  engine::AutoreleasePool::instance().drain();
}

TEST_F(DisplayTest, RecordTypeChoosesTheClass) {
  struct Case {
    int id;
    const std::type_info& kind;
  };
  const Case table[] = {{54128, typeid(ArmatureDisplay)},      // type 1
                        {20010, typeid(npcDisplay)},           // type 2
                        {10102, typeid(roleSimpleDisplay)},    // type 3
                        {10103, typeid(playerDisplay)},        // type 4
                        {20003, typeid(roleSimpleDisplay)}};  // type 3 on another sheet
  for (const Case& c : table) {
    ArmatureDisplay* d = factory()->createArmature(c.id);
    ASSERT_NE(d, nullptr) << c.id;
    EXPECT_EQ(typeid(*d), c.kind) << c.id;
    EXPECT_NE(d->getArmature(), nullptr) << c.id;
  }
  EXPECT_EQ(factory()->createArmature(99999), nullptr) << "no record";
  auto* figure = dynamic_cast<playerDisplay*>(factory()->createArmature(10100));
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->get_name_point(), engine::Point(0, 160)) << "h 120 + 40";
  EXPECT_EQ(figure->getFlags(), 0x10);
}

TEST_F(DisplayTest, ACacheableDisplayIsHandedOutAgainOnceItLeft) {
  ArmatureDisplay* first = on_stage(10100);
  ArmatureDisplay* second = on_stage(10100);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second) << "the first is still on screen";
  leave(first);
  EXPECT_EQ(make(10100), first);
  EXPECT_EQ(make(10101), first) << "an alias of the same type shares the cache";
  EXPECT_EQ(factory()->cache().listed(10100), 2u);
  EXPECT_NE(factory()->cache().getArmatureleastUsedt(10101), 0);
}

TEST_F(DisplayTest, AnAliasOfAnotherTypeNeverGetsTheWrongClass) {
  ArmatureDisplay* figure = on_stage(10100);
  leave(figure);
  ArmatureDisplay* role = make(24000);  // type 3, alias 10100
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(typeid(*role), typeid(roleSimpleDisplay));
  EXPECT_NE(role, figure);
  engine::AutoreleasePool::instance().drain();
  EXPECT_EQ(make(24000), role);
  EXPECT_EQ(make(10100), figure);
}

TEST_F(DisplayTest, ReleasingKeepsDisplaysInUse) {
  ArmatureDisplay* shown = on_stage(10100);
  ArmatureDisplay* idle = on_stage(10100);
  leave(idle);
  const int before = ArmatureDisplay::m_s_dealloc;
  factory()->releaseArmature(10101);  // through the alias
  EXPECT_EQ(factory()->cache().listed(10100), 1u);
  EXPECT_EQ(ArmatureDisplay::m_s_dealloc, before + 1) << "the idle one went";
  EXPECT_EQ(shown->getParent(), stage);
  EXPECT_NE(make(10100), shown);
}

TEST_F(DisplayTest, PlayOnEnterAndStopOnExit) {
  auto* role = on_stage<roleSimpleDisplay>(10102, 7);  // flags 0x60
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(movement(role), "idle") << "movement 0 on entering";
  EXPECT_NE(role->getStepAction(), nullptr);
  role->retain();
  role->removeFromParentAndCleanup(true);
  EXPECT_EQ(role->getStepAction(), nullptr) << "stopped on leaving";
  EXPECT_EQ(role->getZOrder(), 0);
  stage->addChild(role);
  frames(1);
  EXPECT_EQ(movement(role), "idle");
  EXPECT_NE(role->getStepAction(), nullptr);
  role->release();

  ArmatureDisplay* plain = on_stage(10103);  // flags 0: nothing plays by itself
  EXPECT_EQ(plain->getStepAction(), nullptr);
}

}  // namespace
