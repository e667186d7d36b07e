// Movement, gravity, facing, the borders of the fighting area and the camera.
#include <algorithm>
#include <cmath>

#include "Classes/battle/battleman2.h"

namespace {

// Returns 0 for a standing role, so the backward-walk test in _update_role_pos, which looks for a
// product below 0, does not fire without movement.
float sign_of(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace

void battleman2::check_border(float& x, float& y) const {
  // std::clamp needs its low bound not above its high one. Where the margins leave no room, say
  // min_x 100 and max_x 40, the upper bound is raised to 100 and x is pinned there.
  x = std::clamp(x, min_x, std::max(min_x, max_x));
  y = std::clamp(y, min_y, std::max(min_y, max_y));
}

void battleman2::check_face(CCRole* role) {
  // Without a horizontal request the role keeps its facing. The new facing and HIT_FACE are set
  // only on a real change, so holding a direction raises the flag once.
  if (role->req_x == 0 || role->control.face_lock > 0) return;
  const int face = role->req_x > 0 ? 1 : -1;
  if (face != role->face) {
    role->face = face;
    role->hit_flags |= HIT_FACE;
  }
}

void battleman2::apply_area(const step_item& step) {
  area_x0 = static_cast<float>(step.x);
  area_x1 = static_cast<float>(static_cast<double>(step.x) + step.width);
  ground_y = static_cast<float>(map.y);
  band_h = static_cast<float>(map.h);
  const float m = margin * screen_width;
  focus_x0 = area_x0 + m;
  focus_x1 = area_x1 - m;
  // In mode 0 the left border starts at the camera, not at the new area; otherwise check_border
  // would pull a role still walking there straight to the area's start. With area_x0 1000, width
  // 2000 and m 96, the other modes get min_x 1096 and max_x 2808, and mode 10 narrows that to 1256
  // and 2648.
  min_x = mode == 0 ? camera_x + m : area_x0 + m;
  min_y = ground_y;
  max_x = area_x1 - 2 * m;
  max_y = ground_y + band_h;
  if (mode == 10) {
    min_x += 160;
    max_x -= 160;
  }
}

// Lying down after a fall: locks for the time on the ground, then protected.
void battleman2::lie_down(CCRole* role) {
  const general_atk* e = role->entry;
  const float down = e ? e->down : 1.0f;
  role_control_t& c = role->control;
  role->next_state = MS_LYING;
  // action_lock stops _update_role_pos altogether, and the other locks last 0.3 longer. With down
  // 1.0 the role is frozen until 1.0 and cannot walk until 1.3, because a slow of 1 multiplies its
  // walking speed by 0.
  c.action_lock = down;
  c.atk_lock = c.move_lock = c.face_lock = down + 0.3f;
  c.turn_lock = 0;
  c.slow_x = c.slow_up = c.slow_depth = 1;
  c.protect = e ? e->protect : 0;
  c.knock_time = 0;
  // Without a stage, update_dt stops adding to chain_time; without a skill, it does not select a
  // next control limit when move_lock runs out.
  role->stage = -1;
  role->skill = -1;
  role->chain_time = 0;
  role->move = move_t{};
  if (e) role->sound = e->fs;
  if (role->ai_level > 0) role->ai_event = AIE_FELL;
}

void battleman2::land(CCRole* role) {
  role->z = 0;
  role->vx = role->vz = role->vy = 0;
  role->control.knock_up = 0;
  // A role that was knocked into the air, or has no HP left, goes down; a launched one returns to
  // idle and other states stay. The choice is written to next_state, which update_dt takes up on
  // its next pass.
  if (role->state == MS_AIR || !role->has_hp()) {
    lie_down(role);
  } else if (role->state == MS_LAUNCHED) {
    role->next_state = MS_IDLE;
  }
}

void battleman2::_update_role_pos(float dt, CCRole* role) {
  role_control_t& c = role->control;
  // Frozen and dying roles skip everything below, gravity included, so a role locked in the air
  // hangs there until action_lock ends.
  if (c.action_lock > 0 || (role->state >= MS_DYING && role->state <= MS_REMOVE)) return;
  const float v = dt * speed;
  role->vx = role->vz = role->vy = 0;
  if (role->move.id != -1) {
    const move_c* rule = config_::get().find_move(role->move.id, "move step");
    role->move.time += v;
    // The step gives a constant velocity until its time reaches p0. A missing rule, or one of
    // another kind, goes to step_done on the first call.
    if (rule && rule->o == 0 && role->move.time < rule->p0) {
      role->vx = static_cast<float>(role->face) * rule->sx;
      role->vz = rule->sy;
      role->vy = rule->sz;
    } else {
      step_done(role);
    }
  }
  // Kind 4 is no push: its knock_x and knock_depth are fractions taken off the walking speed
  // further down, so 0.4 leaves 60 percent.
  if (c.knock_time > 0 && c.knock_kind != 4) {
    role->vx += c.knock_x;
    role->vy += c.knock_depth;
  }
  // The up velocity a knock gives lasts until the role lands; gravity takes from it.
  const bool airborne = role->z > 0 || c.knock_up > 0;
  if (airborne) {
    role->vz += c.knock_up;
    // A gravity pause keeps the up velocity as it is, so a rising role goes on rising evenly and
    // does not hover.
    if (c.gravity_pause <= 0) {
      float g = config_::get().g;
      // Gravity weakens near the top of the arc, which stretches the hang time. With g 3 and
      // knock_up 4 it is 1.5 up to height 250 and 0.6 above; with knock_up 6 above 250 it is 1.
      // Falling uses the full 3.
      if (c.knock_up > 0 && c.knock_up < 7.5f) {
        if (role->z <= 250) {
          g /= 2;
        } else {
          g /= c.knock_up < 5 ? 5.0f : 3.0f;
        }
      }
      c.knock_up -= g * speed;
    }
    // Tested before the position changes, so the role lands on the call that would take it below
    // the ground. The return skips walking, which would otherwise add velocity again after land
    // cleared it.
    if (role->z + role->vz * speed <= 0) {
      land(role);
      return;
    }
    // Renewed on each airborne call, so these locks count down only once the role is out of the
    // air.
    if (role->state == MS_AIR) {
      c.atk_lock = c.move_lock = c.face_lock = 0.3f;
      c.turn_lock = 0;
    }
  } else if (role->state == MS_AIR) {
    lie_down(role);
    return;
  }
  // Walking.
  const general_atk* e = role->entry;
  const float ix = e ? e->ix : 0, iy = e ? e->iy : 0, iz = e ? e->iz : 0;
  bool pulled = false;
  // With another id as ai_target the role is drawn to its sample, covering a growing share of the
  // gap as the timer runs down. At speed 1, dt 0.01 and timer 0.09, k is 0.1: from 80 towards 100
  // it gets velocity 2.
  if (role->ai_level != 0 && role->ai_move_timer > 0) {
    if (role->ai_target != role->id) {
      const float k = dt * speed / (role->ai_move_timer + dt);
      role->vx -= (role->x - role->sample_x) * k;
      role->vz -= (role->z - role->sample_z) * k;
      role->vy -= (role->y - role->sample_y) * k;
      pulled = true;
    } else {
      role->req_x = role->req_y = 0;
      // Within one step of the goal the goal is moved onto the role, since another full step would
      // overshoot and make it turn back and forth.
      if (std::fabs(role->goal_x - role->x) > ix) {
        role->req_x = role->goal_x > role->x ? 1.0f : -1.0f;
      } else {
        role->goal_x = role->x;
        role->prefer_x = 0;
      }
      if (std::fabs(role->goal_y - role->y) > iz) role->req_y = role->goal_y > role->y ? 1.0f : -1.0f;
      // A requested turn is used once and beats the walking direction; req_x is cleared so that
      // check_face does not undo it.
      if (remote_driven(role) && role->turn_request) {
        role->face = role->turn_request > 0 ? 1 : -1;
        role->turn_request = 0;
        role->req_x = 0;
      }
    }
  }
  float hs = 0, ds = 0;
  if (!pulled) {
    hs = ix * role->req_x;
    ds = iz * role->req_y;
    if (role->req_x != 0 && role->req_y != 0) {
      hs = iy * role->req_x;
      ds = iy * role->req_y;
      // Flattens the diagonal to aim at the goal: 100 away in x and 50 in y halves the depth
      // speed. The rx test prevents a division by zero.
      if (role->ai_level != 0 && role->ai_target == role->id) {
        const float rx = std::fabs(role->goal_x - role->x), ry = std::fabs(role->goal_y - role->y);
        if (rx > 0 && ry / rx < 1) ds *= ry / rx;
      }
    }
    if (c.move_lock > 0) {
      hs *= 1 - c.slow_x;
      ds *= 1 - c.slow_depth;
    } else if (c.knock_time > 0 && c.knock_kind == 4) {
      hs *= 1 - c.knock_x;
      ds *= 1 - c.knock_depth;
    }
    // While facing is locked, walking backwards is cancelled unless turn_lock is running; movement
    // in depth stays possible.
    if (c.face_lock > 0 && c.turn_lock <= 0 && sign_of(hs) * static_cast<float>(role->face) < 0) hs = 0;
  }
  role->vx += hs;
  role->vy += ds;
  const bool walking = hs != 0 || ds != 0;
  if (walking && role->on_ground() &&
      (role->state == MS_IDLE || role->state == MS_LYING || role->state == MS_STEP || role->state == MS_REVIVE)) {
    role->state = MS_RUN;
    role->idle_frames = 0;
  } else if (!walking && role->state == MS_RUN) {
    // Other roles drop to idle at once, while the own role needs three calls without walking, so a
    // short gap in the input does not break the run.
    if (role->id != me || ++role->idle_frames >= 3) {
      role->state = MS_IDLE;
      role->idle_frames = 0;
    }
  }
  // Velocities are distances per call, scaled by speed and not by dt; dt feeds the timers and the
  // pull towards a sample.
  role->x += role->vx * speed;
  role->z = std::max(0.0f, role->z + role->vz * speed);
  role->y += role->vy * speed;
  check_face(role);
}

void battleman2::update_pos(float dt) {
  for (auto& [id, role] : roles) _update_role_pos(dt, role);
  for (auto& list : bullets) {
    for (bullet_t* b : list) _update_bullet_pos(dt, *b);
    update_bullet_life(dt, list);
  }
  // Borders are applied after all movement, and only to the living, so a dead role may be thrown
  // past them.
  for (auto& [id, role] : roles) {
    if (role->alive && role->has_hp()) check_border(role->x, role->y);
  }
  if (revive_flag) {
    if (CCRole* own = get_role(me)) own->next_state = MS_REVIVE;
    revive_flag = 0;
  }
}

void battleman2::update_scroll(float) {
  CCRole* f = get_role(follow);
  const float m = margin * screen_width;
  if (f) {
    const float dx = f->vx * speed;
    // The camera moves by the role's own step, keeping its distance once the trigger is passed. An
    // area narrower than the screen holds it at camera_min.
    if (dx > 0 && f->x < area_x1 && f->x > camera_x + trigger_right * screen_width) {
      camera_x = std::min(camera_x + dx, std::max(camera_min, area_x1 - screen_width));
    } else if (dx < 0 && camera_x > camera_min && f->x < camera_x + trigger_left * screen_width) {
      camera_x = std::max(camera_x + dx, camera_min);
    }
    const float edge = scroll_kind == 1 ? 350.0f : 250.0f;
    const float dy = f->vy * speed;
    const float far = ground_y + band_h;
    if (dy > 0 && f->y >= edge && f->y < far) {
      camera_y = std::min(camera_y + dy, std::max(0.0f, far - edge));
    } else if (dy < 0 && f->y > 0 && f->y - camera_y < std::max(ground_y, 50.0f)) {
      camera_y = std::max(camera_y + dy, 0.0f);
    }
  }
  // Until the camera reaches the new area, its left limit follows it, so there is no way back.
  // Camera 700 with area_x0 1000 gives camera_min 700; once the camera is past 1000 the limit
  // stays at 1000.
  if ((scroll_kind != 1 || mode == 0) && area_x0 > camera_min) {
    camera_min = std::min(camera_x, area_x0);
    min_x = camera_min + m + (mode == 10 ? 160 : 0);
  }
}

// Outside the dungeon mode nobody walks to the next area: the fight waits for the HUD.
bool battleman2::walk_skipped() {
  if (mode == 0) return false;
  switch_enemy_ai(enemy_ai_switch != 0);
  state = BS_WAIT_HUD;
  return true;
}

void battleman2::auto_location(float dt, float step) {
  if (walk_skipped()) return;
  state_timer += dt;
  CCRole* own = get_role(me);
  const float reach = 0.3f * screen_width;
  // For 30 seconds the camera only catches up with the own role: screen 960, camera 600 and role
  // at 1000 leave 112 beyond the reach of 288, covered at most step at a time. Later it advances
  // on its own once the role is near the area.
  if (state_timer < 30) {
    if (own && own->x - camera_x > reach) camera_x += std::min(own->x - camera_x - reach, step);
  } else if (own && own->x >= focus_x0 - reach) {
    camera_x += step;
  }
  camera_x = std::min(camera_x, std::max(0.0f, area_x1 - screen_width));
  if (camera_x + (screen_width - 960) / 2 >= area_x0) {
    state = BS_WAIT_HUD;
    event = BE_HIDE_GO;
  }
}

void battleman2::force_location(float dt, float share) {
  if (walk_skipped()) return;
  state_timer += dt;
  CCRole* own = get_role(me);
  const bool walked = !own || own->x >= area_x0 + share * screen_width;
  // After 1.2 seconds the own role is pushed to the right through its move request, so it walks by
  // the normal rules. Without an own role the walk counts as done.
  if (state_timer > 1.2f && own && !walked) own->req_x += 1;
  // Read before the camera moves, so the state changes no earlier than the call after the camera
  // arrives.
  const bool camera_there = camera_x >= area_x0;
  if (!camera_there) camera_x = std::min(camera_x + 24, area_x0);
  if (!walk_event_raised && area_x0 < camera_x + screen_width * 2 / 3) {
    walk_event_raised = true;
    switch_enemy_ai(enemy_ai_switch != 0);
    event = BE_HIDE_GO;
  }
  if (walked && camera_there) state = BS_WAIT_HUD;
}
