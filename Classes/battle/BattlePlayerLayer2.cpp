/*
 * Mirrors the simulation's roles and bullets as armature displays. Each update passes the
 * simulation's event to the HUD, then updateMoves creates, dresses, places and parks displays, and
 * updateAtk plays the requested actions, sounds and shakes. Roles and bullets share one map of
 * shown displays keyed by id, so their ids must not coincide; a display whose owner is gone
 * returns to the pool of its armature. Stiff, action and sound requests are cleared once read,
 * which ties this step to one run per simulation frame.
 */
#include "Classes/battle/BattlePlayerLayer2.h"

#include <cstdio>
#include <cstring>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/battleman2.h"
#include "Classes/data/player_doc.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/playerDisplay.h"
#include "message_queue/singleton.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/layer_color.h"

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }

// The shown titles of a role: monsters and generals their own, the own player
// the document's, other players those of their cached record.
void titles_of(const CCRole& role, int out[4]) {
  // The role's own titles are the default and also remain for another player who has no cached
  // record.
  const unsigned* words = role.title;
  if (role.uid != 0 && role.general == 0) {
    player_doc* d = doc();
    if (role.uid == d->data.own.kernel.uid) {
      words = d->data.own.shown_titles;
    } else if (player_cache_data* other = d->get_cache_player_info(role.uid)) {
      words = other->shown_titles;
    }
  }
  for (int i = 0; i < 4; ++i) out[i] = int(words[i]);
}

}  // namespace

BattlePlayerLayer2* BattlePlayerLayer2::create() { return engine::create_node<BattlePlayerLayer2>(); }

// Shown and pooled displays each carry one reference held by this layer, so both containers are
// released.
BattlePlayerLayer2::~BattlePlayerLayer2() {
  for (auto& [id, entry] : displays_) entry.display->release();
  for (auto& [id, list] : pool_) {
    for (ArmatureDisplay* display : list) display->release();
  }
}

bool BattlePlayerLayer2::init() {
  if (!engine::Layer::init()) return false;
  calc_display();
  return true;
}

void BattlePlayerLayer2::onEnter() {
  engine::Layer::onEnter();
  // The two masks are created on the first entry only, since entering again would add a second
  // pair. They become siblings of the stage, so its own reordering of children does not affect
  // them.
  if (!entered_) {
    entered_ = true;
    black_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 200));
    black_->setVisible(false);
    colour_mask_ = engine::LayerColor::create(engine::Color4B(255, 255, 255, 13));
    colour_mask_->setVisible(false);
    if (engine::Node* parent = getParent()) {
      parent->addChild(black_);
      parent->addChild(colour_mask_);
    }
  }
  // Applies the camera at once, so the background is already in place before the first update.
  if (scroll_ && bm_) scroll_->setPosition(-bm_->camera_x, -bm_->camera_y);
}

ArmatureDisplay* BattlePlayerLayer2::display_of(int id) const {
  auto it = displays_.find(id);
  return it == displays_.end() ? nullptr : it->second.display;
}

// The pool takes its reference before the parent and the stage give up theirs; in another order
// the display could be destroyed in between. The erase comes last because it invalidates the
// iterator, so a caller that walks the map must fetch the next element beforehand.
void BattlePlayerLayer2::park(std::map<int, shown>::iterator it) {
  ArmatureDisplay* display = it->second.display;
  restore_display(it->second.armature, display);
  display->removeFromParentAndCleanup(false);
  display->release();  // the stage's reference; the pool keeps its own
  displays_.erase(it);
}

// Each park erases the first entry, which ends the loop. Bullets' displays go too, as they live in
// the same map.
void BattlePlayerLayer2::refresh() {
  while (!displays_.empty()) park(displays_.begin());
}

// Ids of 0 or less mean no sound. The count is raised before the test, so the fourth request for
// one id in a frame is dropped, whether it comes from roles or bullets.
void BattlePlayerLayer2::play_sound(int id, bool loop) {
  if (id <= 0 || ++sounds_[id] > kSoundsPerFrame) return;
  singleton_t<sound_manager_t>::instance()->play_effect(id, loop);
}

// Only the own figure follows the speed. bm_ must be set here, which update checks before it
// dispatches events.
void BattlePlayerLayer2::change_animation_speed() {
  if (ArmatureDisplay* own = display_of(bm_->me)) own->set_animationscale(bm_->speed);
}

void BattlePlayerLayer2::update(float dt) {
  sounds_.clear();
  if (!bm_) return;
  // At a battle's first step old displays go to the pool, and updateMoves further down takes fresh
  // ones in the same frame, dressed for the new roles.
  if (bm_->state == BS_FIRST_STEP && hud_) {
    hud_->reset();
    refresh();
  }
  dispatch_event();
  if (hud_ && bm_->state == BS_WAIT_HUD) hud_->wait_input();
  // Set before updateMoves, where the hurt plays of this frame are started.
  playerDisplay::set_max_hurt_animation(check_load_balance(int(bm_->roles.size())));
  // Must precede updateAtk, which looks up the displays made here. A role that appears with an
  // action would otherwise lose it, because updateAtk clears the action even when no display
  // exists.
  updateMoves(dt);
  updateAtk(dt);
  if (hud_ && bm_->result_sound && bm_->result_phase == 2) hud_->play_result_sound();
}

// Without a HUD no event is handled, not even the speed change that concerns the stage's own
// figure.
void BattlePlayerLayer2::dispatch_event() {
  if (!hud_) return;
  switch (bm_->event) {
    case BE_COUNTDOWN:
      hud_->count_down(true);
      break;
    case BE_GO_SOUND:
      hud_->play_go_sound();
      break;
    case BE_COUNTDOWN_END:
      hud_->count_down(false);
      break;
    case BE_SHOW_GO:
      hud_->show_go(true);
      break;
    case BE_HIDE_GO:
      hud_->show_go(false);
      break;
    case BE_SPEED:
      change_animation_speed();
      if (bm_->colour_mask) show_color_mask(true);
      if (bm_->result_phase == 2) hud_->stopCalcTime();
      break;
    case BE_FINISHING_BLOW:
      hud_->show_jipo();
      break;
    case BE_SEND_RESULT:
      hud_->sync_battle_result();
      break;
    case BE_WIPED_OUT:
      hud_->wait_relife();
      break;
    default:
      break;
  }
}

// The stage does not scroll, so the camera is subtracted: x 500 with the camera at 300 is drawn at
// 200. Draw order follows y alone: y 100 gives 540 and covers y 250 with 390. The height z goes to
// the display separately and so does not change the order.
void BattlePlayerLayer2::place(ArmatureDisplay* display, float x, float y, float z) {
  display->setPosition(x - bm_->camera_x, y - bm_->camera_y);
  display->set_high(z);
  reorderChild(display, int(640 - y));
}

// A role is dressed only when its display is taken, so a name or scale that changes later is not
// picked up while the display stays shown. If creation fails, updateMoves skips the role and tries
// again in the next frame.
ArmatureDisplay* BattlePlayerLayer2::show_role(CCRole& role) {
  auto it = displays_.find(role.id);
  if (it != displays_.end()) return it->second.display;
  ArmatureDisplay* display = create_display(role.cfg);
  if (!display) return nullptr;
  addChild(display, int(640 - role.y));
  displays_[role.id] = {display, role.cfg};
  dress(role, display);
  return display;
}

// The display may come from the pool with another role's look, so name, tint, titles, scale and
// direction are all set anew. A display that is no playerDisplay gets only scale, bones and
// direction.
void BattlePlayerLayer2::dress(CCRole& role, ArmatureDisplay* display) {
  auto* figure = dynamic_cast<playerDisplay*>(display);
  if (figure) {
    // The own role takes shadow 3 even if it is elite. ROLE_BOSS matters only together with
    // ROLE_ELITE.
    if (role.id == bm_->me) {
      figure->set_hurt_color(engine::Color3B(255, 0, 0));
      figure->add_shadow(3);
    } else if (role.flags & ROLE_ELITE) {
      figure->add_shadow((role.flags & ROLE_BOSS) ? 1 : 2);
    }
    if ((role.flags & ROLE_SHOW_NAME) && role.name[0]) {
      if (role.flags & ROLE_WHITE_NAME) figure->set_name_color(engine::kWhite);
      figure->set_name(role.name);
    } else if (figure->get_name()[0]) {
      figure->set_name("");  // a reused figure keeps no earlier name
    }
    const bool own_side = role.uid == doc()->data.own.kernel.uid;
    const bool players_general = role.uid != 0 && role.general != 0;
    // In mode 1 the bluish tint marks everyone who does not belong to the own player. In the other
    // modes it marks players' generals, the own ones included.
    if (bm_->mode == 1 ? !own_side : players_general) {
      figure->set_plus_color_base(0.6f, 0.6f, 1, 1);
    } else {
      figure->set_plus_color_base(1, 1, 1, 1);
    }
    figure->set_default_play(1, false);
    if (role.entry) figure->set_hurt_point(role.entry->tx, role.entry->ty);
    int titles[4];
    titles_of(role, titles);
    figure->set_title_2(titles, 4);
  }
  // ROLE_STILL wins over ROLE_SMALL, and both replace the role's scale instead of multiplying it.
  display->setScale((role.flags & ROLE_STILL) ? 1.5f : (role.flags & ROLE_SMALL) ? 0.7f : role.scale);
  char bone[32];
  // Two numbered bones per kind are tried: configuration 14001 gives WQ-14001-0 and WQ-14001-1. A
  // weapon or glow of 0 leaves the bones as they are.
  for (int i = 0; i < 2; ++i) {
    if (role.weapon > 0) {
      std::snprintf(bone, sizeof bone, "WQ-%d-%d", role.cfg, i);
      display->set_bone_animation(bone, role.weapon);
    }
    if (role.glow > 0) {
      std::snprintf(bone, sizeof bone, "GX-%d-%d", role.cfg, i);
      display->set_bone_animation(bone, role.glow);
    }
  }
  display->set_dir(role.face);
}

void BattlePlayerLayer2::apply_move_state(CCRole& role, ArmatureDisplay* display) {
  auto* figure = dynamic_cast<playerDisplay*>(display);
  // A fallen role turns dying without a pending next state: its first dying
  // frame (the fade counter still 0) plays the death and reports it.
  const int state = role.state == MS_DYING && role.fade == 0 ? int(MS_DYING) : int(role.next_state);
  // Most frames carry no pending state that matches a case, and then the running animation simply
  // goes on.
  switch (state) {
    case MS_IDLE:
      if (figure) figure->set_default_play(1, false);
      break;
    case MS_RUN:
      if (figure) {
        // Running, like being in the air, breaks an attack chain, so the next attack does not
        // continue it.
        figure->reset_continue_atk();
        figure->set_default_play(2, false);
      }
      break;
    case MS_STEP:
      if (figure) figure->set_default_play(3, true);
      break;
    case MS_AIR:
      if (figure) {
        figure->reset_continue_atk();
        figure->set_default_play(6, true);
      }
      break;
    case MS_LYING:
      if (figure) figure->set_default_play(4, true);
      break;
    case MS_DYING:
      if (figure) figure->set_default_play(5, false);
      if (hud_) hud_->player_be_killed(role.id);
      break;
    case MS_BLINK_A:
      display->setVisible(true);
      break;
    case MS_BLINK_B:
      display->setVisible(false);
      break;
    case MS_REVIVE:
      if (figure) figure->set_default_play(1, false);
      // A blink may have left the display hidden, so reviving shows it explicitly.
      display->setVisible(true);
      break;
    default:
      break;
  }
}

// Turns the simulation's hit flags of this frame into effects on the figure and the HUD. The
// critical, normal and bar flags are tested independently, so several can take effect together.
void BattlePlayerLayer2::apply_hit_flags(CCRole& role, ArmatureDisplay* display) {
  auto* figure = dynamic_cast<playerDisplay*>(display);
  if (!figure) return;
  // The stiff request is taken once.
  if (role.stiff) {
    figure->reset_continue_atk();
    figure->play_stiff(false);
    role.stiff = 0;
  }
  const int f = role.hit_flags;
  const bool elite = (role.flags & ROLE_ELITE) != 0;
  if (f & HIT_FACE) display->set_dir(role.face);
  if (role.id == bm_->me && hud_) {
    // An ended combo wins if both flags are set; only the own role's combo is shown.
    if (f & HIT_COMBO_ENDED) {
      hud_->hideCombo();
    } else if (f & HIT_COMBO_GREW) {
      hud_->showCombo(role.stats.combo);
    }
  }
  // A critical number needs damage above 0, while a normal hit plays its hurt even with 0.
  if ((f & HIT_CRITICAL) && role.stats.last_damage > 0) {
    figure->play_baoji(int(role.stats.last_damage));
    if (elite && hud_) hud_->changeblood(&role);
  }
  if (f & HIT_NORMAL) {
    figure->play_hurt(int(role.stats.last_damage));
    if (role.flags & ROLE_NO_CONTROL) figure->play_stiff(true);
    if (elite && hud_) hud_->changeblood(&role);
  }
  if ((f & HIT_SHOW_BAR) && hud_) hud_->showblood(&role, true);
  // Standing up starts the protection and takes precedence over its end in the same frame.
  if (f & HIT_STAND_UP) {
    figure->set_protected(true);
  } else if (f & HIT_PROTECT_ENDED) {
    figure->set_protected(false);
  }
}

void BattlePlayerLayer2::updateMoves(float) {
  if (scroll_) scroll_->setPosition(-bm_->camera_x, -bm_->camera_y);
  std::map<int, bool> seen;
  for (auto& [id, role] : bm_->roles) {
    ArmatureDisplay* display = show_role(*role);
    if (!display) continue;
    // The id stays out of seen, and park already erases its entry. The loop walks the simulation's
    // roles, so this erase does not disturb it.
    if (role->next_state == MS_REMOVE) {
      park(displays_.find(id));
      continue;
    }
    seen[id] = true;
    apply_move_state(*role, display);
    apply_hit_flags(*role, display);
    place(display, role->x, role->y, role->z);
  }
  // Both lists must add their ids to seen before the sweep below, or it would park the bullets'
  // displays.
  update_bullets(bm_->bullets[0], seen);
  update_bullets(bm_->bullets[1], seen);
  // A display whose role or bullet the simulation dropped leaves the stage.
  for (auto it = displays_.begin(); it != displays_.end();) {
    // Taken before park, which invalidates the current iterator.
    auto next = std::next(it);
    if (!seen.count(it->first)) park(it);
    it = next;
  }
}

void BattlePlayerLayer2::update_bullets(std::vector<bullet_t*>& list, std::map<int, bool>& seen) {
  for (bullet_t* b : list) {
    // A bullet's sounds play with or without a display.
    if (b->loop_sound && b->loop_counter == 0) play_sound(b->loop_sound, false);
    if (b->hit_sound) play_sound(b->hit_sound, false);
    auto it = displays_.find(b->id);
    if (it == displays_.end()) {
      // A display is created only for an active bullet with a positive dp. One that has faded is
      // therefore not given a new display while it remains in the list.
      if (b->dp <= 0 || b->state != BULLET_ACTIVATED) continue;
      ArmatureDisplay* display = create_display(b->dp);
      if (!display) continue;
      addChild(display, int(640 - b->y));
      // The iterator now points to the new entry, so the shared lines at the end mark and place it
      // like an older one.
      it = displays_.emplace(b->id, shown{display, b->dp}).first;
      if (auto* figure = dynamic_cast<playerDisplay*>(display)) figure->set_default_play(b->animation == 2 ? 2 : 1, false);
      display->set_dir(b->direction);
    } else if (b->state == BULLET_FADING) {
      // Parked at once and neither marked nor placed, although the bullet may still be in the
      // list.
      park(it);
      continue;
    } else if (b->state == BULLET_REVERSED) {
      it->second.display->set_dir(b->direction);
    } else if (b->state == BULLET_ANIMATION || b->state == BULLET_ENDED) {
      auto* figure = dynamic_cast<playerDisplay*>(it->second.display);
      // An ended bullet keeps its display until it fades or leaves the list; animations other than
      // 1 and 2 change nothing.
      if (figure && (b->animation == 1 || b->animation == 2)) figure->set_default_play(b->animation, false);
    }
    seen[b->id] = true;
    place(it->second.display, b->x, b->y, b->z);
  }
}

void BattlePlayerLayer2::updateAtk(float) {
  if (bm_->shake) do_shake(bm_->shake, bm_->shake_wp, bm_->shake_lp);
  char movement[16];
  for (auto& [id, role] : bm_->roles) {
    auto* figure = dynamic_cast<playerDisplay*>(display_of(id));
    const int action = role->action;
    // The action and the sound are requests of one frame: taken here.
    role->action = 0;
    if (figure && action) {
      // The action number selects the play: 16 starts an attack chain at 1 and 17 to 19 continue
      // it with 2 to 4, 21 to 25 play skill1 to skill5, and 26 to 29 play atk2 to atk5. The HUD
      // counts skills from 0, so action 23 plays skill3 and reports index 2. Only action 24 keeps
      // the chain among the skills.
      if (action == 4) {
        figure->reset_continue_atk();
        figure->set_default_play(6, true);
      } else if (action == 16) {
        figure->reset_continue_atk();
        figure->play_continue_atk(1);
      } else if (action >= 17 && action <= 19) {
        figure->play_continue_atk(action - 15);
      } else if (action >= 21 && action <= 25) {
        if (action != 24) figure->reset_continue_atk();
        std::snprintf(movement, sizeof movement, "skill%d", action - 20);
        figure->play(movement);
        if (hud_) hud_->onSkill(id, action - 21);
      } else if (action >= 26 && action <= 29) {
        std::snprintf(movement, sizeof movement, "atk%d", action - 24);
        figure->play(movement);
      }
    }
    // Outside the figure test, so a role without a display is still heard.
    if (role->sound) play_sound(role->sound, role->sound_loop != 0);
    role->sound = 0;
  }
}

void BattlePlayerLayer2::do_shake(int kind, float a, float b) {
  // Shakes run in modes 0 and 2 only and need the scroll node.
  if (!bm_ || (bm_->mode != 0 && bm_->mode != 2) || !scroll_) return;
  const float step = config_::get().skdt, pause = config_::get().skde;
  // Returns the two steps instead of a finished sequence, so that kind 4 can join two of them.
  auto scale_and_back = [&](float to) -> std::vector<engine::FiniteTimeAction*> {
    return {engine::ScaleTo::create(step, to), engine::ScaleTo::create(step, 1.0f)};
  };
  // The two moves cancel each other, so the node ends where it began.
  auto down_and_back = [&](engine::Node* node, float by) {
    node->runAction(engine::Sequence::create(
        {engine::MoveBy::create(step, engine::Point(0, -by)), engine::MoveBy::create(step, engine::Point(0, by))}));
  };
  switch (kind) {
    case 1:
      scroll_->runAction(engine::Sequence::create(scale_and_back(a)));
      break;
    case 2:
      down_and_back(this, a);
      // The stage ignores the scroll node's moves because of its parallax ratio of 0, so each gets
      // its own action. Scaling needs only the scroll node, as the stage sits below it.
      down_and_back(scroll_, a);
      break;
    case 3:
      // Here b is the distance and a the scale, whereas kind 2 takes its distance from a.
      down_and_back(this, b);
      down_and_back(scroll_, b);
      scroll_->runAction(engine::Sequence::create(scale_and_back(a)));
      break;
    case 4: {
      // With a = 1.1 and b = 1.05 the scale runs 1.1, 1, pause, 1.05, 1 and takes four steps plus
      // the pause.
      std::vector<engine::FiniteTimeAction*> steps = scale_and_back(a);
      steps.push_back(engine::DelayTime::create(pause));
      for (engine::FiniteTimeAction* s : scale_and_back(b)) steps.push_back(s);
      scroll_->runAction(engine::Sequence::create(steps));
      break;
    }
    default:
      break;
  }
}
