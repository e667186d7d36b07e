#pragma once
// The battle scene's root layer. Until the battle scene is built, it is the
// smallest layer the loading scene prepares: it pre-builds no display and
// records the local demonstration line-ups it is handed.
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"

struct CGameNotifyRoleInfo;

class BattleLayer2 : public engine::Layer {
 public:
  enum { kTag = 0 };
  // A new scene holding one new battle layer (tag 0, z 0), autoreleased.
  static engine::Scene* scene();
  static BattleLayer2* create();

  // What the loading scene asks while it pre-builds the role displays.
  int get_display_type() const { return 0; }
  int calc_precreate_display_amount() { return 0; }
  // Builds one display; 0 once there is none left to build.
  int precreate_display(int) { return 0; }
  void add_ext_precreate_display(int) {}
  // The local demonstration fight's line-up.
  void on_pk_auto(const CGameNotifyRoleInfo* body);
  int pk_auto_calls() const { return pk_auto_calls_; }

  const char* typeName() const override { return "BattleLayer2"; }

 private:
  int pk_auto_calls_ = 0;
};
