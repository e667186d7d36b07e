// The guide of a new player's first two dungeon battles: the controls are
// hidden and shown one at a time with pointers, the guide waits for the player
// to move into an area, attack and use a skill, and only then lets the enemies
// act. Also what comes before each wave: the guide dialog while its flag is
// set, else the wave's dialogue.
#include "Classes/battle/BattleLayer2.h"
#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/CCzhandou_guideUILayer.h"
#include "Classes/battle/battleman2.h"
#include "Classes/data/player_doc.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/guide/CCmain_guideUILayer.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/parallax_node.h"

namespace {

constexpr int kArmHand = 54134, kArmRing = 54133, kArmTarget = 54101, kArmRoleMarker = 54135;
constexpr int kTextGuide = 21835;
constexpr int kZGuidePanel = 2, kZPointer = 100, kZGuideDialog = 10;
// The second battle shows its pointers only on the second stage.
constexpr int kFirstStage = 10101, kSecondStage = 10102;
// Where the first guide sends the player (x and depth, open bounds).
constexpr float kAreaX0 = 520, kAreaX1 = 680, kAreaY0 = 100, kAreaY1 = 200;
const engine::Point kTargetMarker(600, 150);
// A waiting step holds its timer at 1.0 and counts frames as this long.
constexpr float kWaitFrame = 0.03f;
// The group word of the loading scene's local demo fight starts here (compared unsigned).
constexpr unsigned kDemoGroupWord = 0x10000000u;
// The simulation's input bytes.
enum : int { kInW = 0, kInA = 1, kInS = 2, kInD = 3, kInJ = 4, kInU = 6, kInI = 7 };

player_doc* doc() { return singleton_t<player_doc>::instance(); }

void show(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

// The middle of a node's top edge, in the space of `space`.
engine::Point top_centre(const engine::Node* node, const engine::Node* space) {
  const engine::Size& size = node->getContentSize();
  return space->convertToNodeSpace(node->convertToWorldSpace(engine::Point(size.width / 2, size.height)));
}

}  // namespace

void BattleUILayer2::prepare_guide() {
  if (!bm_ || bm_->mode != 0) return;
  const std::size_t cleared = doc()->data.map_scores.size();
  if (cleared == 0) {
    guide_kind = kGuideFirst;
    guide_skip = 1;
  } else if (cleared == 1) {
    guide_kind = kGuideSecond;
    if (bm_->map_id == kFirstStage) guide_skip = 0;
    if (bm_->map_id == kSecondStage) guide_skip = 1;
  }
  first_guide = guide_kind == kGuideFirst ? 1 : 0;
  guide_step_no = 0;
  if (guide_kind == kGuideNone) return;
  for (int i = guide_kind == kGuideFirst ? 0 : 1; i < 5; ++i) {
    show(slots_[i].button, false);
    show(slots_[i].ready, false);
  }
  if (guide_kind == kGuideFirst) {
    show(control_node_, false);
    show(attack_button_, false);
  }
}

void BattleUILayer2::guide_dt(float dt) {
  if (!bm_) return;
  const unsigned char* in = bm_->keys;
  // -1: no wait in this step; else 1 once the awaited input came.
  int awaited = -1;
  if (guide_kind == kGuideFirst && guide_step_no == 5) {
    if (in[kInW] || in[kInA] || in[kInS] || in[kInD]) {
      show(guide_hand, false);
      show(guide_ring, false);
    }
    const CCRole* own = own_role();
    awaited = own && own->x > kAreaX0 && own->x < kAreaX1 && own->y > kAreaY0 && own->y < kAreaY1;
  } else if (guide_kind == kGuideFirst && guide_step_no == 9) {
    awaited = in[kInJ] != 0;
    if (awaited) {
      show(guide_hand, false);
      show(guide_ring, false);
    }
  } else if (guide_kind == kGuideFirst && guide_step_no == 13) {
    awaited = in[kInU] != 0;
  } else if (guide_kind == kGuideSecond && guide_step_no == 5) {
    awaited = in[kInI] != 0;
  }
  if (awaited >= 0) {
    guide_step_left = awaited ? 0 : 1.0f;
    dt = kWaitFrame;
  }
  guide_step_left -= dt;
  if (guide_step_left <= 0) {
    ++guide_step_no;
    guide_step();
  }
}

namespace {

// A pointer armature of the control layer, created on first use.
ArmatureDisplay* pointer(ArmatureDisplay*& slot, int id, engine::Node* layer) {
  if (!slot && (slot = BattleUILayer2::createArmature(id))) {
    slot->playByIndex(0);
    layer->addChild(slot, kZPointer);
  }
  return slot;
}

}  // namespace

void BattleUILayer2::guide_step() {
  guide_step_left = 0;
  if (!guide_skip || !bm_) return;
  // Hand and ring over the middle of a control's top edge, shown.
  auto point_at = [this](engine::Node* control, float ring_scale) {
    if (!control) return;
    const engine::Point at = top_centre(control, control_layer_);
    for (ArmatureDisplay* p : {pointer(guide_hand, kArmHand, control_layer_), pointer(guide_ring, kArmRing, control_layer_)}) {
      if (!p) continue;
      p->setPosition(at);
      p->setVisible(true);
    }
    if (guide_ring) guide_ring->setScale(ring_scale);
  };
  auto remove = [](ArmatureDisplay*& display) {
    if (display) display->removeFromParentAndCleanup(true);
    display = nullptr;
  };
  if (guide_kind == kGuideFirst) {
    switch (guide_step_no) {
      case 1:
        show_guide_panel();
        break;
      case 3:
        show(control_node_, true);
        break;
      case 4: {
        point_at(knob_, 1.0f);
        if (auto* battle = dynamic_cast<BattleLayer2*>(getParent())) {
          if (engine::Node* scroll = battle->getScrollLayer(); scroll && (guide_target = createArmature(kArmTarget))) {
            guide_target->playByIndex(0);
            guide_target->setPosition(kTargetMarker);
            scroll->addChild(guide_target);
          }
        }
        if (const CCRole* own = own_role(); own && pointer(guide_role_marker, kArmRoleMarker, control_layer_)) {
          guide_role_marker->setPosition(own->x + 30, own->y);
        }
        break;
      }
      case 6:
        remove(guide_target);
        remove(guide_role_marker);
        show(attack_button_, true);
        show(guide_hand, false);
        show(guide_ring, false);
        break;
      case 7:
        point_at(attack_button_, 1.25f);
        break;
      case 11:
        show(slots_[0].button, true);
        break;
      case 13:
        point_at(slots_[0].button, 1.0f);
        break;
      case 16:
        show(guide_hand, false);
        show(guide_ring, false);
        break;
      case 17:
        bm_->switch_enemy_ai(true);
        break;
      default:
        break;
    }
    return;
  }
  switch (guide_step_no) {
    case 1:
      show_guide_panel();
      break;
    case 3:
      show(slots_[1].button, true);
      break;
    case 4:
      point_at(slots_[1].button, 1.0f);
      break;
    case 6:
      remove(guide_hand);
      remove(guide_ring);
      break;
    case 7:
      bm_->switch_enemy_ai(true);
      break;
    default:
      break;
  }
}

void BattleUILayer2::show_guide_panel() {
  CCmain_guideUILayer* panel = CCmain_guideUILayer::show(true);
  if (!panel) return;
  if (panel->getParent() != control_layer_) {
    // The panel lives with the process: it leaves the screen that showed it last.
    panel->retain();
    panel->removeFromParentAndCleanup(false);
    control_layer_->addChild(panel, kZGuidePanel);
    panel->release();
  }
  panel->refresh(kTextGuide);
  panel->center_window();
}

void BattleUILayer2::wait_input() {
  if (!bm_) return;
  if (guide_dialog_flag) {
    // A closed dialog's handle may be another window's by now.
    if (dynamic_cast<CCzhandou_guideUILayer*>(CCWnd::FromHandle(guide_dialog))) return;
    guide_dialog = 0;
    if (CCzhandou_guideUILayer* dialog = CCzhandou_guideUILayer::create()) {
      dialog->doModal(this, false, kZGuideDialog);
      dialog->center_window();
      guide_dialog = dialog->GetHandle();
    }
    return;
  }
  if (dialogue_pending) return;
  const bool no_dialogue = (bm_->story_talk < 1 && bm_->story_id < 1) || unsigned(bm_->group_word) >= kDemoGroupWord;
  if (no_dialogue || !start_talk(bm_->story_id, bm_->story_talk)) {
    bm_->key_enter(0);
    return;
  }
  talk_shown = bm_->story_talk;
  dialogue_pending = 1;
}
