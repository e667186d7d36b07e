// The opening battle's script (mode 10): three figures are switched on and off
// on the script's clock with a dialogue between them, all three fight at 30 s,
// a narration starts at 40 s and the role-creation scene follows at 50 s. The
// clock stands still while a dialogue it waits for runs.
#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/battleman2.h"
#include "Classes/flow/chooserolelayer.h"
#include "platform/engine/director.h"

namespace {

// The steps in which the script's clock runs: 0, 1, 4, 7, 10, 11 and 12.
constexpr unsigned kClockSteps = 0x1C93;
constexpr int kLastClockStep = 12;
// The steps that wait for the end of their dialogue.
constexpr int kWaitSteps[] = {2, 5, 8};
constexpr int kFirstFigure = 10000, kLastFigure = 10005;
constexpr float kNarrationFade = 3.0f, kStoryFade = 0.6f;

void to_role_creation() { engine::Director::instance()->replaceScene(chooserolelayer::scene()); }

}  // namespace

void BattleUILayer2::custom(float dt) {
  if (!script_running || !bm_) return;
  const float b = script_seconds;
  if (script_step >= 0 && script_step <= kLastClockStep && (kClockSteps >> script_step) & 1u) script_seconds += dt;
  const float t = script_seconds;
  auto figure = [this](int id, bool on) { bm_->enable_enemy_ai(id, on); };
  auto trio = [&](bool on) {
    for (int id = kFirstFigure; id < kFirstFigure + 3; ++id) figure(id, on);
  };
  // Each talk of the first three figures: the figure stops and the clock waits for the talk's end.
  auto talk = [&](float at, int talk_id, int id) {
    if (b < at && t > at) {
      start_talk(0, talk_id);
      figure(id, false);
      ++script_step;
    }
  };
  // After the talk the figure walks off and the next one starts.
  auto next = [&](float after, int step, int id, float x) {
    if (t > after && script_step == step) {
      bm_->set_ai_feedback(id - 1, x, 300);
      figure(id, true);
      script_step = step + 1;
    }
  };
  if (b == 0 && t > 0) {
    figure(kFirstFigure, true);
    script_step = 1;
  }
  talk(10, 3, kFirstFigure);
  next(10, 3, kFirstFigure + 1, 400);
  talk(20, 4, kFirstFigure + 1);
  next(20, 6, kFirstFigure + 2, 502);
  talk(30, 5, kFirstFigure + 2);
  if (t > 30 && script_step == 9) {
    trio(true);
    script_step = 10;
  }
  if (t > 40 && script_step == 10) {
    set_story_fade(kNarrationFade);
    start_talk(6, 0);
    script_step = 11;
  }
  if (t > 43 && script_step == 11) {
    trio(false);
    script_step = 12;
  }
  if (script_step == 12 && t > 50) {
    set_story_fade(kStoryFade);
    script_step = 13;
    to_role_creation();
  }
}

void BattleUILayer2::on_script_dialogue_end() {
  // Only a step that waits goes on: the narration of step 10 may end in step
  // 11 or 12, and moving those on would skip the figures' stop or the end.
  for (int step : kWaitSteps) {
    if (script_step == step) {
      ++script_step;
      return;
    }
  }
}

void BattleUILayer2::onSkip(engine::MenuItem*) {
  if (!bm_ || bm_->mode != 10) return;
  script_running = 0;
  for (int id = kFirstFigure; id <= kLastFigure; ++id) bm_->enable_enemy_ai(id, false);
  to_role_creation();
}
