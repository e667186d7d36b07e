/*
 * Walks through four phases, one step a frame: ask the HUD, tap the stage on the hub, tap a way on
 * its tip, and see what follows. Each phase searches the live node tree afresh and keeps no node
 * between frames, because screens open and close in between. The frame counter restarts with each
 * phase and serves both as settling time and as time limit. A tap takes two steps, down in one and
 * up in the next, and the phase does not advance in the second.
 */
#include "host/stage_map_road.h"

#include <functional>

#include "Classes/data/player_doc.h"
#include "Classes/flow/CCValdrinaScene.h"
#include "Classes/flow/gameuilayer.h"
#include "Classes/screens/world/CCcopy_infoUILayer.h"
#include "Classes/screens/world/CCmap_itemUILayer.h"
#include "engine_ext/CCWnd.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/renderer_callbacks.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_dump.h"

namespace {

constexpr unsigned kOpenStageMap = 1302;
// The command of a screen's close button.
constexpr int kCloseCommand = 100000;
constexpr int kFinger = 0;

// The first node under root, depth first, that the test accepts.
engine::Node* find_node(engine::Node* root, const std::function<bool(engine::Node*)>& test) {
  // A null root finds nothing, so callers can pass a scene or overlay that does not exist yet.
  if (!root) return nullptr;
  if (test(root)) return root;
  for (engine::Node* child : root->getChildren()) {
    if (engine::Node* found = find_node(child, test)) return found;
  }
  return nullptr;
}

// A node of the running scene or of the overlay above it.
engine::Node* find_shown(const std::function<bool(engine::Node*)>& test) {
  engine::Director* director = engine::Director::instance();
  // The scene is searched before the overlay, so a match in both yields the scene's node.
  engine::Node* found = find_node(director->getRunningScene(), test);
  return found ? found : find_node(director->getNotificationNode(), test);
}

// The stage's button on the hub's pages.
engine::Node* stage_button(int stage) {
  return find_shown([stage](engine::Node* n) {
    auto* item = dynamic_cast<CCmap_itemUILayer*>(n);
    return item && item->map_id() == stage;
  });
}

CCcopy_infoUILayer* stage_tip(int stage) {
  // The cast needs no check: the test accepts nothing but this type, and a null result stays null.
  return static_cast<CCcopy_infoUILayer*>(find_shown([stage](engine::Node* n) {
    auto* tip = dynamic_cast<CCcopy_infoUILayer*>(n);
    return tip && tip->map_id() == stage;
  }));
}

gameuilayer2* town_hud() {
  auto* town = dynamic_cast<CCValdrinaScene*>(
      find_node(engine::Director::instance()->getRunningScene(),
                [](engine::Node* n) { return dynamic_cast<CCValdrinaScene*>(n) != nullptr; }));
  return town ? town->hud() : nullptr;
}

// The close button of a dialog open over the HUD, if one is.
engine::Node* dialog_close_button(gameuilayer2* hud) {
  for (engine::Node* child : hud->getChildren()) {
    // Only direct children of the HUD count as dialogs. A modal one without a close button is
    // passed over and the next is tried.
    if (!child->HasStyle(WS_MODAL) || !child->isVisible()) continue;
    if (engine::Node* close = find_node(child, [](engine::Node* n) { return n->GetWndID() == kCloseCommand; })) {
      return close;
    }
  }
  return nullptr;
}

void print_scene(FILE* out, const std::string& heading) {
  std::fprintf(out, "%s:\n%s", heading.c_str(), engine::Director::instance()->dumpScene().c_str());
}

}  // namespace

stage_map_road::stage_map_road(FILE* out, int stage, way take) : out_(out), stage_(stage), take_(take) {}

void stage_map_road::stop(const std::string& why) {
  outcome_ = outcome::stopped;
  reason_ = why;
}

stage_map_road::outcome stage_map_road::step() {
  // Lifting the finger comes first and uses up the whole step, so a drawn frame lies between down
  // and up. The step is not counted in frames_ either: after a tap, settling starts one step
  // later.
  if (finger_down_) {
    renderer_touch_ended(kFinger, finger_x_, finger_y_);
    finger_down_ = false;
    // The battle road follows a start once the finger is up.
    if (phase_ == phase::taken && take_ == way::start && outcome_ == outcome::running) outcome_ = outcome::done;
    return outcome_;
  }
  if (outcome_ != outcome::running) return outcome_;
  ++frames_;
  switch (phase_) {
    case phase::ask:
      // Only this phase needs the HUD itself; the later ones look for their screen and wait for
      // it.
      if (gameuilayer2* hud = town_hud()) {
        ask(hud);
      } else {
        stop("no town HUD to open the stage map");
      }
      break;
    case phase::hub:
      on_hub(stage_button(stage_));
      break;
    case phase::tip:
      on_tip(stage_tip(stage_));
      break;
    case phase::taken:
      if (take_ == way::repeat) after_repeat(stage_tip(stage_));
      break;
  }
  return outcome_;
}

void stage_map_road::ask(gameuilayer2* hud) {
  // The HUD opens no screen over a dialog: the player closes it first.
  if (hud->HasStyle(WS_INPUT_DISABLED)) {
    // Counted steps decide: the close button is tapped from the 15th on, and without one the road
    // gives up at the 151st.
    if (engine::Node* close = dialog_close_button(hud); close && frames_ >= kSettleFrames) {
      print_scene(out_, "stage map: a dialog over the town");
      tap(close, "the dialog's close button");
      // The phase stays at ask with a fresh count, so a further dialog gets its own time to settle
      // and be closed.
      frames_ = 0;
    } else if (frames_ > kWaitFrames) {
      stop("a dialog over the town that the road cannot close");
    }
    return;
  }
  std::fprintf(out_, "stage map: message %u for stage %d\n", kOpenStageMap, stage_);
  // The stage goes as the first argument and the player's current town as the second. The hub's
  // answer is not awaited here but looked for in the next phase.
  hud->SendMessage(kOpenStageMap, stage_, singleton_t<player_doc>::instance()->current_town);
  phase_ = phase::hub;
  frames_ = 0;
}

void stage_map_road::on_hub(engine::Node* item) {
  if (!item) {
    if (frames_ > kWaitFrames) stop("the stage map did not show stage " + std::to_string(stage_));
    return;
  }
  // The button may exist before the hub stands still, and a tap aimed too early could miss it.
  if (frames_ < kSettleFrames) return;
  print_scene(out_, "stage map: the hub with stage " + std::to_string(stage_));
  std::fprintf(out_, "stage map: the button of stage %d:\n%s", stage_, engine::dump_tree(item, 1).c_str());
  // A missing icon makes tap stop the road. The phase still moves on, but without effect, as step
  // returns early once the outcome is no longer running.
  tap(item->getChildByTag(CCmap_itemUILayer::kTagIcon), "the stage");
  phase_ = phase::tip;
  frames_ = 0;
}

void stage_map_road::on_tip(engine::Node* tip) {
  if (!tip) {
    if (frames_ > kWaitFrames) stop("the tap on stage " + std::to_string(stage_) + " opened no tip");
    return;
  }
  if (frames_ < kSettleFrames) return;
  print_scene(out_, "stage map: the tip of stage " + std::to_string(stage_));
  const bool start = take_ == way::start;
  engine::Node* button =
      tip->getChildByTag(start ? CCcopy_infoUILayer::kTagStart : CCcopy_infoUILayer::kTagRepeat);
  // A hidden button counts as missing: a touch at its place would not press it, and the road would
  // wait for nothing.
  if (!button || !button->isVisible()) {
    stop(std::string("the tip of stage ") + std::to_string(stage_) + " shows no " + (start ? "start" : "repeat") +
         " button");
    return;
  }
  tap(button, start ? "start" : "repeat");
  phase_ = phase::taken;
  frames_ = 0;
}

void stage_map_road::after_repeat(engine::Node* tip) {
  // A closed tip ends the road at the first counted step, while one still open gets until the 15th
  // before it is reported as staying. Both are valid ends, so the outcome is done either way.
  if (tip && frames_ < kSettleFrames) return;
  std::fprintf(out_, "stage map: %s\n",
               tip ? "the tip stayed after the repeat" : "the tip handed the repeat to the hub and closed");
  print_scene(out_, "stage map: after the repeat");
  outcome_ = outcome::done;
}

void stage_map_road::tap(const engine::Node* node, const char* what) {
  if (!node) {
    stop(std::string("nothing to tap for ") + what);
    return;
  }
  const engine::Size& size = node->getContentSize();
  // The middle is taken in the node's own space, (40,20) for a size of 80 by 40, then carried
  // through world space to the frame's coordinates, which the touch calls are given.
  const engine::Point middle = node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
  const engine::Point at = engine::Director::instance()->getOpenGLView()->toFramePoint(middle);
  std::fprintf(out_, "stage map: tap %s at (%g,%g)\n", what, double(at.x), double(at.y));
  renderer_touch_began(kFinger, at.x, at.y);
  finger_down_ = true;
  // The place is kept so that the finger lifts exactly where it went down, even if the node has
  // moved or gone by then.
  finger_x_ = at.x;
  finger_y_ = at.y;
}
