// The own tasks through the real network thread and pump, with bodies the
// Python game server encodes: the player data places its tasks by kind, a
// thirteenth branch task and a task-state notice with every branch slot busy
// go to slot 14; a player data that arrives before the scripts run leaves the
// texts unfilled, and the real Lua host with the sample controller.lua fills
// them when the town says the scripts are ready.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/runtime/lua_bindings.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/lua_engine.h"
#include "tests/Classes/data/model_fixture.h"

namespace {

using model_test::Fields;
using model_test::list;
using model_test::PlayerInfo;

constexpr unsigned kQaInfo = 0x20F4, kRankEndless = 0x20E2, kPkNearRank = 0x20C2;

// task_info {word 0, task id, kind, state, word 4, word 5}
Fields task(unsigned id, unsigned kind, unsigned state = 1, unsigned word0 = 0) {
  return Fields().u32s({word0, id, kind, state, 0, 0});
}

model_test::Package own_tasks(unsigned uid, const std::vector<Fields>& tasks) {
  PlayerInfo info;
  info.uid = uid;
  info.parts = 0x1000;
  info.tasks = list(tasks);
  return {0x2007, model_test::player_info(info)};
}

class TasksTest : public model_test::ModelTest {
 protected:
  void TearDown() override {
    engine::LuaEngine::destroyDefaultEngine();
    ModelTest::TearDown();
  }
  std::vector<unsigned> slot_tasks() const {
    std::vector<unsigned> out;
    for (const task_slot& s : doc()->data.tasks) out.push_back(s.task_id);
    return out;
  }
};

TEST_F(TasksTest, TasksArePlacedByKindAndTheOverflowTakesSlotFourteen) {
  std::vector<Fields> thirteen_branches = {task(10001, 0)};
  for (unsigned i = 1; i <= 13; ++i) thirteen_branches.push_back(task(20000 + i, 1, 2));
  Fields notice;  // {state, task id, word 0, kind, word 4, word 5}
  notice.u32s({1, 29999, 7, 1, 0, 0});
  log_in({
      {kQaInfo, {own_tasks(kUid, {task(20001, 1), task(10001, 0), task(30001, 3), task(40001, 2)})}},
      {kRankEndless, {own_tasks(kUid, thirteen_branches)}},
      {kPkNearRank, {{0x2026, notice}}},
  });
  player_doc* d = doc();
  d->get_qa_info();
  ASSERT_TRUE(until_received(0x2007, 2));
  EXPECT_EQ((std::vector<unsigned>{10001, 20001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40001, 30001}), slot_tasks())
      << "kind 0 to slot 0, 1 to the first free branch slot, 2 to slot 13, 3 to slot 14";
  EXPECT_EQ(-1, d->data.current_task_slot);

  d->get_rank_endless();
  ASSERT_TRUE(until_received(0x2007, 3));
  std::vector<unsigned> busy = {10001};
  for (unsigned i = 1; i <= 12; ++i) busy.push_back(20000 + i);
  busy.push_back(0);
  busy.push_back(20013);
  EXPECT_EQ(busy, slot_tasks()) << "all slots cleared first; the thirteenth branch task goes to slot 14";

  d->get_pk_near_rank();
  ASSERT_TRUE(until_received(0x2026));
  EXPECT_EQ(29999u, d->data.tasks[14].task_id) << "a new branch task with slots 1-12 busy";
  EXPECT_EQ(7u, d->data.tasks[14].word0);
  EXPECT_EQ(1u, d->data.tasks[14].state);
  EXPECT_EQ(14, d->data.current_task_slot);
}

TEST_F(TasksTest, TextsOfTasksPlacedBeforeTheScriptsRunAreFilledWhenTheyAreReady) {
  log_in({{kQaInfo, {own_tasks(kUid, {task(10002, 0), task(20001, 1)})}}});
  player_doc* d = doc();
  d->get_qa_info();
  ASSERT_TRUE(until_received(0x2007, 2));
  EXPECT_EQ(0, d->data.task_texts[0].m_task_dict) << "no script engine yet: the text stays unfilled";
  EXPECT_EQ(0, d->data.task_texts[1].m_task_dict);
  EXPECT_EQ(-1, d->get_valid_task()) << "a missing text: nothing to track";

  // The town's first start: the Lua host with the bindings runs the sample start-up script.
  engine::LuaEngine* lua = engine::LuaEngine::defaultEngine();
  engine::ScriptEngineManager::instance()->setScriptEngine(lua);
  tolua__open(lua->getLuaState());
  const std::string script = engine::FileUtils::instance()->fullPathForFilename("luaScript/controller.lua");
  lua->addSearchPath(script.substr(0, script.rfind("/luaScript/") + 1));
  ASSERT_EQ(0, lua->executeScriptFile(script));
  d->on_lua_init();

  const task_data_t& main_text = d->data.task_texts[0];
  EXPECT_EQ(10002, main_text.m_task_dict);
  EXPECT_EQ(2, main_text.m_unlock_level);
  EXPECT_EQ(43011, main_text.m_title);
  EXPECT_EQ(800, main_text.m_reward_coin);
  EXPECT_EQ(20001, d->data.task_texts[1].m_task_dict);
  EXPECT_EQ(43101, d->data.task_texts[1].m_title);
  ASSERT_EQ(&d->data.task_texts[1], d->get_task_data(20001));
  EXPECT_EQ(nullptr, d->get_task_data(55555)) << "a task in no slot";
  EXPECT_EQ(0, d->get_valid_task()) << "the main task to accept at level 12 >= its unlock level 2";
}

}  // namespace
