#include "Classes/battle/panels/CCZhanDouJueSeXinXiUILayer.h"

void CCZhanDouJueSeXinXiUILayer::onEnter() {
  battle_panel::onEnter();
  // The null checks keep the bars from being replaced again when the panel re-enters the scene.
  if (!hp_bar_) hp_bar_ = replace_with_bar(kTagHpBar, engine::Point(0, 0), engine::Point(1, 0), 100);
  if (!mp_bar_) mp_bar_ = replace_with_bar(kTagMpBar, engine::Point(0, 0), engine::Point(1, 0), 100);
}
