#pragma once
// The stage's star conditions during a dungeon battle (template 459): the
// time limit counting down with its bar, the own role's hit points against the
// threshold with theirs, and the clear condition; a missed condition shows its
// failed mark in place of its text, and a lost battle fails them all.
#include "Classes/ui/templates/CCUILayer.h"

class battleman2;
namespace engine {
class ProgressTimer;
}

class CCfuben_startipUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 459;
  enum : int {
    kTagTimeBar = 1,
    kTagHpBar = 2,
    kTagTimeText = 3,
    kTagHpText = 4,
    kTagTimeFailed = 5,
    kTagHpFailed = 6,
    kTagClear = 7,
    kTagClearFailed = 8,
  };
  enum : long { kTimerTime = 1, kTimerHp = 2 };

  // A new panel (never from the layer cache); null without its template.
  static CCfuben_startipUILayer* create();
  CCfuben_startipUILayer() : CCUILayer(kTemplateId) {}

  // The stage's conditions (its first reward row's target); 0 is ignored.
  void set_map_id(int map_id);
  // The own battle role, whose hit points are watched: looked up by id in the
  // simulation at every tick, so a role the simulation dropped is never read.
  void set_role(battleman2* bm, int role_id) {
    bm_ = bm;
    role_id_ = role_id;
  }
  void refresh();
  void start_count();
  void fail();

  void onEnter() override;
  void onExit() override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  const char* typeName() const override { return "CCfuben_startipUILayer"; }

  int time_limit() const { return time_limit_; }
  int threshold() const { return threshold_; }
  float remaining() const { return remaining_; }
  engine::ProgressTimer* time_bar() const { return time_bar_; }
  engine::ProgressTimer* hp_bar() const { return hp_bar_; }

 private:
  void on_time_tick();
  void on_hp_tick();
  void show(int tag, bool visible);
  engine::ProgressTimer* replace_bar(int tag);

  int map_id_ = 0;
  battleman2* bm_ = nullptr;
  int role_id_ = 0;
  int time_limit_ = 0;
  int threshold_ = 0;
  float remaining_ = 0;
  engine::ProgressTimer* time_bar_ = nullptr;
  engine::ProgressTimer* hp_bar_ = nullptr;
};
