#pragma once
// The health bar of a boss or an elite (template 170), in seven layers: the
// front bar shows what is left of the current layer over the back bar of the
// layer below it, a trailing bar follows the front one (the damage trail),
// and the layer count says how many layers are left.
#include "Classes/battle/panels/battle_panel.h"

struct CCRole;

class CCboss_bloodUILayer : public battle_panel {
 public:
  static constexpr int kTemplateId = 170;
  enum : int {
    kTagBackBar = 0,
    kTagName = 1,
    kTagFrontBar = 2,
    kTagHpText = 3,
    kTagFrame = 5,
    kTagLayers = 6,
    kTagPortrait = 7,
    kTagTrailBar = 8,
  };
  static constexpr int kLayerCount = 7;
  static constexpr int kTrailAction = 1;

  static CCboss_bloodUILayer* create() { return create_battle_panel<CCboss_bloodUILayer>(); }
  CCboss_bloodUILayer() : battle_panel(kTemplateId) {}
  // The front and trailing bars become full bars shrinking to the right.
  void onEnter() override;
  const char* typeName() const override { return "CCboss_bloodUILayer"; }

  void reset();
  // Shows the role: its name, and the layer size of its maximum HP.
  void set_role(const CCRole& role);
  // The layers of the current HP: with trail the trailing bar follows the
  // front one after 0.1 s, else at once. Returns the HP left in the current layer.
  long long show_hp(long long current, long long maximum, bool trail);
  // The portrait of a role configuration id against the bar frame, mirrored with flip.
  void show_head(int role_cfg, bool flip);

  int shown_role() const { return shown_role_; }
  long long layer_size() const { return layer_size_; }
  long long layers() const { return layers_; }
  engine::ProgressTimer* front_bar() const { return front_; }
  engine::ProgressTimer* trail_bar() const { return trail_; }

 private:
  int shown_role_ = -1;
  long long layers_ = -1;
  long long hp_ = 0;
  long long layer_size_ = 0;
  engine::ProgressTimer* front_ = nullptr;
  engine::ProgressTimer* trail_ = nullptr;
};
