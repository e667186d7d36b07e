/*
 * Drives a run from the town through a stage map into a battle and back, judging progress by the
 * type name of the running scene's first layer. step moves phase_ on: town, stage map, start
 * asked, loading, battle, leaving, back in town, then the stage map once more, which ends the run.
 * A wait is a call that changes nothing. The input script is fed only during the battle phase, and
 * once outcome_ is no longer running, step does nothing.
 */
#include "host/battle_road.h"

#include "Classes/battle/BattleLayer2.h"
#include "Classes/battle/BattleUILayer2.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/loadinglayer.h"
#include "host/scene_road.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"

namespace {

// The loading scene comes within this many frames of the start, or the road stops.
constexpr unsigned kAnswerFrames = 300;

player_doc* doc() { return singleton_t<player_doc>::instance(); }

// Null when no scene runs or the scene has no children; type_of then gives a name that matches
// none of the layer checks in step.
engine::Node* running_layer() {
  engine::Scene* scene = engine::Director::instance()->getRunningScene();
  return scene && !scene->getChildren().empty() ? scene->getChildren()[0] : nullptr;
}

std::string type_of(const engine::Node* node) { return node ? node->typeName() : ""; }

}  // namespace

battle_road::battle_road(FILE* out, const scene_road& road, battle_options options, input_script script)
    : out_(out), road_(road), options_(options), script_(std::move(script)) {}

void battle_road::stop(const std::string& why) {
  // The first reason stays: a later stop, or one after the run has ended, changes nothing.
  if (outcome_ != outcome::running) return;
  outcome_ = outcome::stopped;
  reason_ = why;
}

void battle_road::before_frame() {
  if (phase_ != phase::battle) return;
  // Counted before the script runs, so the first battle frame it gets here is 1 and after_frame
  // then passes the same number.
  ++battle_frame_;
  script_.before_frame(battle_frame_, out_, "battle frame");
}

void battle_road::after_frame() {
  if (phase_ == phase::battle) script_.after_frame(battle_frame_, out_, "battle frame");
}

void battle_road::step() {
  if (outcome_ != outcome::running) return;
  engine::Node* layer = running_layer();
  const std::string type = type_of(layer);
  // In the town phase the login layer may still be on screen; in a later phase it means the run
  // has fallen back, and waiting on would not help.
  if (type == "ServerLayer" && phase_ != phase::town) {
    stop("the battle went back to the login scene");
    return;
  }
  switch (phase_) {
    case phase::town:
    case phase::back_in_town:
      // The increment is the last test, so only calls with the town on screen count, and they need
      // not be consecutive. The call that reaches kTownFrames goes on.
      if (!road_.town_shown() || type != "CCValdrinaScene" || ++town_frames_ < kTownFrames) return;
      stage_map_ = std::make_unique<stage_map_road>(
          out_, options_.map, phase_ == phase::town ? stage_map_road::way::start : stage_map_road::way::repeat);
      phase_ = phase_ == phase::town ? phase::stage_map : phase::stage_map_again;
      // start_asked counts its wait with the same counter, so it must begin at zero.
      town_frames_ = 0;
      [[fallthrough]];
    case phase::stage_map:
    case phase::stage_map_again:
      if (!on_stage_map()) return;
      if (phase_ == phase::stage_map_again) {
        outcome_ = outcome::back_in_town;
      } else {
        phase_ = phase::start_asked;
      }
      return;
    case phase::start_asked:
      if (doc()->current_group != -1 && !room_told_) {
        std::fprintf(out_, "battle: room %d, battle type %d, map %d\n", doc()->current_group, doc()->battle_type,
                     doc()->next_map);
        room_told_ = true;
      }
      if (type == "LoadingLayer") {
        std::fprintf(out_, "battle: the loading scene, target %d\n", static_cast<LoadingLayer*>(layer)->target());
        phase_ = phase::loading;
      } else if (++town_frames_ > kAnswerFrames) {
        // The counter is compared after the increment, so the 301st call without the loading scene
        // stops the road.
        stop("the battle of stage " + std::to_string(options_.map) + " did not start");
      }
      // Going on at once examines the loading layer in the call that first sees it, and still
      // moves to the battle phase when the battle layer is already running.
      [[fallthrough]];
    case phase::loading:
      // The seed is set while the battle scene is still held by the loading layer, ahead of the
      // battle phase. seeded_battle_ is set even when no seed was asked for, so the search ends
      // once the battle layer is found.
      if (auto* loading = dynamic_cast<LoadingLayer*>(layer); loading && loading->battle_scene() && !seeded_battle_) {
        auto* battle = dynamic_cast<BattleLayer2*>(loading->battle_scene()->getChildByTag(BattleLayer2::kTag));
        if (battle && options_.seeded) battle->battle().set_seed(options_.seed);
        seeded_battle_ = battle != nullptr;
      }
      if (type == "BattleLayer2") {
        phase_ = phase::battle;
        battle_frame_ = 0;
      }
      return;
    case phase::battle:
      if (type == "BattleLayer2") {
        in_battle(static_cast<BattleLayer2*>(layer));
      } else {
        std::fprintf(out_, "battle: left at battle frame %u; the town's recovery command %d\n", battle_frame_,
                     doc()->recovery_command);
        phase_ = phase::leaving;
      }
      return;
    case phase::leaving:
      if (type == "CCValdrinaScene") {
        std::fprintf(out_, "battle: back in town: %s\n", road_.player().c_str());
        phase_ = phase::back_in_town;
        town_frames_ = 0;
      }
      return;
  }
}

// True only when the stage map's own road is done. If that road stops, its reason is passed on and
// ends this one too.
bool battle_road::on_stage_map() {
  switch (stage_map_->step()) {
    case stage_map_road::outcome::running: return false;
    case stage_map_road::outcome::stopped: stop(stage_map_->reason()); return false;
    case stage_map_road::outcome::done: return true;
  }
  return false;
}

void battle_road::in_battle(BattleLayer2* battle) {
  const BattleUILayer2* hud = battle->hud();
  // The comparison is by order, so a result phase that moved further between two calls is still
  // caught; result_shown_ keeps the report to one.
  if (result_shown_ || !hud || hud->hud_phase < BattleUILayer2::kPhaseResult) return;
  result_shown_ = true;
  std::fprintf(out_, "battle: the result at battle frame %u\n", battle_frame_);
  road_.print_scene("battle: result");
}
