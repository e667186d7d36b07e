#pragma once
// The daily-task panel: the current daily task with its action (accept, go,
// hand in) and its cancel, or, once ten are done, the refresh offer.
#include "Classes/protocol/messages_login.h"
#include "Classes/protocol/messages_tasks.h"
#include "Classes/screens/screen.h"

class CCButtonWithTextSprite;
namespace engine {
class LabelTTF;
}

class CCricangrenwuUILayer : public Screen<CCricangrenwuUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCricangrenwuUILayer", 299, screen_cache::never, true, 0, true};
  // Message-box bases.
  enum : long { kBoxRefresh = 2, kBoxCancel = 4 };
  static void describe(screen_table<CCricangrenwuUILayer>& t);

  void onEnter() override;
  void refresh();

 private:
  bool on_action(long, long);
  bool on_cancel(long, long);
  bool on_box(long base, long index);
  bool on_close_notify(long, long);
  bool on_task_state(const PHDR&, const CTaskStateNotify& notice);
  bool on_daily_info(const PHDR&, const CDailyTaskinfoNotify&);
  bool on_tmp_info(const PHDR&, const CTmpInfoNotify&);

  engine::LabelTTF* title_ = nullptr;
  engine::LabelTTF* description_ = nullptr;
  engine::Node* reward_group_ = nullptr;
  engine::LabelTTF* reward_caption_ = nullptr;
  engine::LabelTTF* reward_amount_ = nullptr;
  engine::LabelTTF* footer_ = nullptr;
  CCButtonWithTextSprite* action_ = nullptr;
  engine::Node* cancel_ = nullptr;
};
