// Bullets: shooting, flight and life, the hit test, damage and control.
#include <algorithm>
#include <cmath>

#include "Classes/battle/battleman2.h"

namespace {

// Whether a bullet at time t (before this frame) hits in its phases, and the
// phase it is in. Phases of no length are passed over; past the last phase,
// or without phases, nothing hits; an interval of 0 or less hits on every
// frame the target is tested.
const atk_one* phase_hit(const std::vector<atk_one>& phases, float t, float step, bool& hit) {
  hit = false;
  for (const atk_one& p : phases) {
    if (p.dt <= 0) continue;
    if (t >= p.dt) {
      // Makes t relative to the phase that follows, so each phase counts its interval from its own
      // start.
      t -= p.dt;
      continue;
    }
    if (p.int_ > 0 && t > p.int_) {
      t = std::fmod(t, p.int_);
      // An exact multiple leaves 0, which would miss the hit due now: t = 1.0 with interval 0.5 is
      // put back to 0.5 and hits.
      if (t == 0) t = p.int_;
    }
    // Hits on the frame that crosses the interval. With interval 0.3 and step 0.033, t = 0.28 hits
    // and t = 0.2 does not.
    hit = p.int_ <= 0 || t + step >= p.int_;
    return &p;
  }
  return nullptr;
}

}  // namespace

void battleman2::place_bullet(bullet_t& b, const bullet2_c& cfg, const CCRole& shooter) {
  // A flagged bullet is placed relative to the camera and ignores where the shooter stands.
  if (cfg.flag) {
    b.x = camera_x + cfg.px;
    b.z = cfg.py;
    b.y = camera_y + cfg.pz;
    return;
  }
  const general_atk* e = shooter.entry;
  const float d = static_cast<float>(b.direction);
  // Just the x offset is mirrored with the direction. The second configured offset is height and
  // goes to z, the third is depth and goes to y.
  b.x = shooter.x + ((e ? e->sx : 0) + cfg.px) * d;
  b.z = shooter.z + (e ? e->sy : 0) + cfg.py;
  b.y = shooter.y + (e ? e->sz : 0) + cfg.pz;
}

void battleman2::shoot_bullet(int role_id, int atk_id, int direction, int power, int atk_type, float delay) {
  const config_& cfg = config_::get();
  const atk_c* atk = cfg.find_atk(atk_id, "shoot_bullet atk_id");
  CCRole* shooter = get_role(role_id);
  if (!atk || !shooter) return;
  // A new serial disowns the shooter's earlier bullets: waiting ones and those bound to the
  // shooter end when they find it changed.
  shooter->serial = ++atk_serial;
  for (int bullet_id : atk->bullets) {
    const bullet2_c* bc = cfg.find_bullet(bullet_id, "shoot_bullet atk_id");
    if (!bc) continue;
    // The side's list owns the bullet from push_back on, and update_bullet_life deletes it.
    auto* b = new bullet_t();
    b->id = next_bullet_id++;
    b->shooter = role_id;
    b->serial = shooter->serial;
    b->cfg = bullet_id;
    b->dp = bc->dp;
    b->power = power;
    b->atk_type = static_cast<short>(atk_type);
    b->direction = direction >= 0 ? 1 : -1;
    // Must come before the state is set below, because loading the step can write a state of its
    // own.
    select_move_rule(*b, bullet_id, 0);
    b->delay = bc->dl + delay;
    if (b->delay <= 0) {
      activate_bullet(*b, *bc, *shooter);
    } else {
      b->state = BULLET_WAITING;
      place_bullet(*b, *bc, *shooter);
    }
    bullets[shooter->side == 1 ? 1 : 0].push_back(b);
  }
}

// A delayed bullet starts just if its shooter is still in the same attack. Being hit sets the
// shooter's serial to 0, so an interrupted attack loses its waiting bullets.
void battleman2::on_bullet_valid(bullet_t& b) {
  CCRole* shooter = get_role(b.shooter);
  const bullet2_c* bc = config_::get().find_bullet(b.cfg, "on_bullet_valid bullet_cid");
  if (!shooter || shooter->serial != b.serial || !bc) {
    b.state = BULLET_ENDED;
    return;
  }
  // The shooter may have turned during the delay, so the direction is taken anew.
  b.direction = shooter->face;
  activate_bullet(b, *bc, *shooter);
}

// Active from now: the shooter's sound, the shake request, the start position.
void battleman2::activate_bullet(bullet_t& b, const bullet2_c& bc, CCRole& shooter) {
  b.active = true;
  b.state = BULLET_ACTIVATED;
  shooter.sound = bc.so;
  if (bc.skid) {
    shake = bc.skid;
    shake_wp = bc.skwp;
    shake_lp = bc.sklp;
  }
  place_bullet(b, bc, shooter);
}

// Returns 1 when there is no such step, which _update_bullet_pos takes as the end of the flight.
int battleman2::select_move_rule(bullet_t& b, int bullet_cfg, int step) {
  const config_& cfg = config_::get();
  const bullet2_c* bc = cfg.find_bullet(bullet_cfg, "select_move_rule atk_id");
  if (!bc || step < 0 || step >= static_cast<int>(bc->moves.size())) return 1;
  const move_c* rule = cfg.find_move(bc->moves[static_cast<std::size_t>(step)], "select_move_rule atk_id");
  if (!rule) return 1;
  b.step = step;
  b.step_slot = step;
  b.step_time = 0;
  b.off_x = b.off_z = b.off_y = 0;
  if (rule->c == 2) {
    b.state = BULLET_REVERSED;
    b.direction = -b.direction;
  }
  b.vx = rule->sx;
  b.vz = rule->sy;
  b.vy = rule->sz;
  // Added in a wider type, so the largest int cannot overflow before the value is narrowed.
  const short animation = static_cast<short>(static_cast<long long>(rule->wp) + 1);
  if (animation != b.animation) {
    b.animation = animation;
    // A waiting bullet has to keep its state, or its delay would be skipped.
    if (b.state != BULLET_WAITING) b.state = BULLET_ANIMATION;
  }
  b.loop_sound = rule->so;
  b.loop_length = rule->lp;
  b.loop_counter = rule->lp > 0 ? rule->lp : 1;
  return 0;
}

void battleman2::_update_bullet_pos(float dt, bullet_t& b) {
  if (b.state == BULLET_WAITING) {
    b.delay -= dt * speed * speed;
    if (b.delay <= 0) on_bullet_valid(b);
    return;
  }
  if (b.state == BULLET_ENDED || b.state == BULLET_FADING) return;
  const config_& cfg = config_::get();
  const bullet2_c* bc = cfg.find_bullet(b.cfg, "bullet bullet_cid");
  const move_c* rule = nullptr;
  if (bc && b.step < static_cast<int>(bc->moves.size())) {
    rule = cfg.find_move(bc->moves[static_cast<std::size_t>(b.step)], "bullet atk_id");
  }
  b.stop = std::max(0.0f, b.stop - dt * speed);
  b.step_time += dt * speed;
  CCRole* shooter = get_role(b.shooter);
  if (rule && rule->o == 0 && b.step_time < rule->p0) {
    if (b.loop_sound && --b.loop_counter <= 0) b.loop_counter = b.loop_length > 0 ? b.loop_length : 1;
    if ((mode_switches & MODE_WORLD_BOSS) && (!shooter || !shooter->has_hp())) b.loop_sound = 0;
    const float d = static_cast<float>(b.direction);
    // Kind 0 is bound to the shooter: it is placed anew on each frame and ends as soon as the
    // shooter starts another attack or is interrupted.
    if (rule->c == 0) {
      if (shooter && shooter->serial == b.serial) {
        b.direction = shooter->face;
        place_bullet(b, *bc, *shooter);
        // While the hit stop lasts, the push works backwards on the shooter, as a recoil.
        if (b.stop > 0) shooter->x -= b.push_x * static_cast<float>(b.direction);
      } else {
        b.state = BULLET_ENDED;
      }
    } else if (rule->c == 1 || rule->c == 2) {
      b.x += b.vx * d * speed;
      if (b.vz > 0) {
        // The climb loses 0.01 per call and stops at 0, so the bullet levels out and never sinks
        // through this value.
        b.vz = std::max(0.0f, b.vz - 0.01f);
        b.z += b.vz;
      }
      b.y += b.vy;
      if (b.stop > 0) b.x -= b.push_x * d;
    }
    return;
  }
  // Reached when the step's time is up or it has no rule to follow: load the next step, or end
  // with the closing animation.
  if (select_move_rule(b, b.cfg, b.step + 1) != 0) {
    b.state = BULLET_ENDED;
    if (bc) b.animation = static_cast<short>(bc->oa);
  }
}

void battleman2::update_bullet_life(float dt, std::vector<bullet_t*>& list) {
  std::size_t kept_count = 0;
  for (bullet_t* b : list) {
    bool gone = false;
    if (b->state == BULLET_ENDED) {
      const bullet2_c* bc = config_::get().find_bullet(b->cfg, "bullet bullet_cid");
      if (b->end_time == 0 && bc) b->animation = static_cast<short>(bc->oa);
      b->end_time += dt;
      // An ended bullet stays for its closing time ot, then fades for 0.1 before it is deleted;
      // end_time restarts between the two.
      if (!bc || b->end_time > bc->ot) {
        b->state = BULLET_FADING;
        b->end_time = 0;
      }
    } else if (b->state == BULLET_FADING) {
      b->end_time += dt;
      gone = b->end_time > 0.1f;
    } else if (b->state == BULLET_REVERSED || b->state == BULLET_ANIMATION || b->state == BULLET_ACTIVATED) {
      // These states last until the next life update, long enough for the change to be seen once.
      b->state = BULLET_FLYING;
    }
    if (gone) {
      delete b;
    } else {
      // Survivors move forward in place and keep their order; the write position never passes the
      // read position.
      list[kept_count++] = b;
    }
  }
  list.resize(kept_count);
}

void battleman2::update_atk(float dt) {
  // All attacks run before both tests, so an undelayed bullet can hit in the frame it is shot.
  for (auto& [id, role] : roles) _update_role_atk(dt, role);
  hit_test(dt, 0);
  hit_test(dt, 1);
}

void battleman2::trans_atkrt(atk_rt& box, int direction, float x, float z, float y) {
  // The box is a start and a width, mirrored for the left. At x = 100 with start 20 and width 50
  // it covers 120 to 170 facing right and 30 to 80 facing left.
  box.x0 = direction == 1 ? x + box.x0 : x - box.x0 - box.x1;
  box.y0 += z;
  box.z0 += y;
}

bool battleman2::lying_protected(const CCRole* target) const {
  return target->state == MS_LYING && target->control.protect > 0.3f && !(target->flags & ROLE_STILL);
}

void battleman2::hit_test(float dt, int side) {
  const config_& cfg = config_::get();
  const float v = dt * speed;
  for (bullet_t* b : bullets[side]) {
    if (!b->active || b->state == BULLET_WAITING || b->state == BULLET_ENDED || b->state == BULLET_FADING) continue;
    const bullet2_c* bc = cfg.find_bullet(b->cfg, "hit bullet_cid");
    if (!bc) continue;
    b->hit_sound = 0;
    // One random number per bullet and frame serves the spread, -10 to 9, and the critical roll, 0
    // to 1, so every target hit in this frame shares them.
    const int r = get_cache_rand(0);
    const int spread = r % 20 - 10;
    const double roll = r / 2147483647.0;
    bool hit_this_frame = false;
    for (const auto& [target_id, target_side] : sides[1 - side]) {
      CCRole* target = get_role(target_id);
      if (!target || !target->has_hp() || target->control.protect > 0) continue;
      const general_atk* te = target->entry;
      const float px = target->x + (te ? te->tx : 0);
      const float pz = target->z + (te ? te->ty : 0);
      const float py = target->y + (te ? te->tz : 0);
      // A copy for each target, because trans_atkrt moves the box in place.
      for (atk_rt box : bc->test.rts) {
        trans_atkrt(box, b->direction, b->x, b->z, b->y);
        if (px < box.x0 || px >= box.x0 + box.x1 || pz < box.y0 || pz >= box.y0 + box.y1 || py < box.z0 ||
            py >= box.z0 + box.z1) {
          continue;
        }
        bool hit = false;
        const atk_one* phase = phase_hit(bc->test.ones, b->time, v, hit);
        // A contact bullet hits on first touch without waiting for its interval.
        if (bc->ck && b->time == 0 && phase) hit = true;
        // The phase depends on the bullet's time and not on the box, so the other boxes could not
        // hit either.
        if (!hit) break;
        CCRole* shooter = get_role(b->shooter);
        // Hits and combo grow once per frame, however many targets are struck.
        if (!hit_this_frame) {
          hit_this_frame = true;
          b->push_x = phase->sx;
          b->push_z = phase->sy;
          b->push_y = phase->sz;
          b->stop = phase->fdt;
          ++b->hits;
          if (shooter) {
            ++shooter->stats.combo;
            shooter->stats.combo_timer = 2.8f;
            shooter->hit_flags |= HIT_COMBO_GREW;
          }
        }
        int flags = 0;
        // A rate of 2000 against a resistance of 5000 gives 0.2 * 0.5, a chance of one in ten.
        if (shooter && shooter->combat.crit_rate / 10000.0 * (1 - target->combat.crit_resist / 10000.0) > roll) {
          flags |= 1;
        }
        if (target->flags & ROLE_NEAREST_ON_HIT) {
          clear_ai_hate(target);
          if (CCRole* nearest = get_enemy_nearest(target)) add_ai_hate(target, nearest->id, 2);
        } else {
          add_ai_hate(target, b->shooter, 2);
        }
        target->control.hit_dir = b->direction;
        target->ai_event = AIE_HIT;
        if (mode_switches & MODE_DAMAGE_ONLY) {
          if (shooter && shooter->has_hp()) on_calc_atk(target, shooter, flags, b->power, spread, b->direction, b->atk_type);
        } else if (shooter) {
          on_calc_atk(target, shooter, flags, b->power, spread, b->direction, b->atk_type);
          // Must follow the damage: on_atk_limit_role leaves a target without hp alone, so the
          // knockdown of a kill is not overwritten.
          on_atk_limit_role(target, shooter, *phase, b->direction);
        }
        if (wave_pending && target->side == 1) switch_enemy_ai(enemy_ai_switch != 0);
        if (te && !(mode_switches & MODE_WORLD_BOSS)) b->hit_sound = te->bas;
        if (te && te->bbj && get_cache_rand(0) % 100 <= 9) b->hit_sound = te->bbj;
        // One hit per target and frame, even where several boxes overlap.
        break;
      }
    }
    // Tested after all targets, so the last allowed hit still reaches everyone inside the box.
    if (b->hits >= bc->test.max) b->state = BULLET_ENDED;
    if (hit_this_frame) {
      b->time += v;
      if (CCRole* shooter = get_role(b->shooter)) shooter->stats.mp_flags |= 1;
    } else if (!(bc->ck && b->time == 0)) {
      b->time += v;
    }
  }
}

void battleman2::on_calc_atk(CCRole* target, CCRole* attacker, int hit_flags, int power, int spread, int direction,
                             int atk_type) {
  if (hit_flags & 2) {
    target->hit_flags |= HIT_MISS;
    return;
  }
  double damage = 0;
  const bool critical = hit_flags & 1;
  // The damage of a remote attacker stays 0 here, while the hit flags and counters below are still
  // updated.
  if (!(attacker->flags & ROLE_REMOTE)) {
    // A defence below 0 would turn the divisor towards zero and the damage beyond any bound.
    const double defence = std::max(0.0, atk_type == -1 ? target->combat.def : target->combat.skill_def);
    // Power 1000 against defence 4000 gives 500. A critical hit with crit_damage 50 multiplies by
    // 2.5 to 1250, and reduction 100 with spread 5 leaves 1155.
    double base = std::trunc(power / (std::trunc(defence) / 4000.0 + 1));
    if (critical) base = std::trunc(base * (attacker->combat.crit_damage / 100.0 + 2));
    double d = std::trunc(base - (target->combat.reduction - spread));
    // Every calculated hit takes at least 1 before the bonus, however high the reduction.
    if (d < 1) d = 1;
    damage = std::trunc(d + attacker->combat.bonus);
  }
  if (target->flags & ROLE_NO_DAMAGE) damage = 0;
  role_stats& s = target->stats;
  const bool had_hp = s.hp > 0;
  if (s.hp > damage) {
    s.hp -= damage;
    target->combat.remaining_hp -= damage;
  } else {
    // Takes off just the hp that was left, so it has to run before hp is set to 0.
    target->combat.remaining_hp -= s.hp;
    s.hp = 0;
  }
  // Needing hp before the hit makes the death steps run once, not again for later hits on the same
  // body.
  if (had_hp && s.hp <= 0) {
    // A target already on its way into the air falls by itself and is not knocked down a second
    // time.
    if (target->next_state != MS_AIR) {
      knock_dead(target, direction);
      target->control.atk_lock = 1.0f;
    }
    sync_due = true;
    // Removes the dead target from the attacker's ranking at once.
    add_ai_hate(attacker, target->id, -10000);
  }
  target->hit_flags |= critical ? HIT_CRITICAL : HIT_NORMAL;
  s.mp_flags |= 2;
  s.last_damage = damage;
  ++s.hits_taken;
  s.damage_taken += damage;
  ++attacker->stats.hits_dealt;
  attacker->stats.damage_dealt += damage;
}

void battleman2::on_atk_limit_role(CCRole* target, CCRole* attacker, const atk_one& one, int direction) {
  role_control_t& c = target->control;
  if (c.immune > 0 || (target->flags & ROLE_NO_CONTROL) || !target->has_hp()) return;
  target->stiff = 6;
  if (target->state == MS_LYING) c.action_lock = 0;
  if (one.lm != 0) {
    // Taking the larger value means a short lock never cuts off a longer one still running.
    c.move_lock = std::max(c.move_lock, one.lm);
    c.slow_x = c.slow_up = c.slow_depth = 1;
  }
  c.face_lock = std::max(c.face_lock, one.lf);
  c.atk_lock = std::max(c.atk_lock, one.latk);
  c.action_lock = std::max(c.action_lock, one.lact);
  if (one.fdt > 0) {
    c.knock_time = one.fdt;
    c.knock_up = one.fy;
    c.knock_depth = one.fz;
    // The push follows the bullet's direction, except for kind 4 below, which uses the configured
    // sign as it is.
    c.knock_x = one.fx * static_cast<float>(direction);
    c.knock_kind = one.sflag;
    if (one.sflag == 4) {
      c.knock_x = one.fx;
      c.knock_up = 0;
    }
  }
  if (one.sflag == 1) {
    target->next_state = MS_AIR;
    // Replaces the locks merged above with a plain 0.3, so a launched target is held equally long
    // whatever it had before.
    c.move_lock = c.face_lock = c.atk_lock = 0.3f;
    c.slow_x = c.slow_up = c.slow_depth = 1;
  } else if (one.sflag == 5) {
    if (one.fdt > 0 && target->next_state != MS_AIR) {
      // Below height 120 the target is launched at once; higher up it goes straight to the air
      // state.
      if (target->z < 120) {
        target->state = MS_LAUNCHED;
      } else {
        target->next_state = MS_AIR;
      }
    }
  } else if (one.sflag == 2) {
    // Kind 2 pulls against the attacker's facing, harder from farther away: with fx 100, a
    // distance of 260 gives 50, 200 gives 30, 120 gives 15, and 100 or less nothing.
    const float d = std::fabs(attacker->x - target->x);
    const float face = static_cast<float>(attacker->face);
    if (d > one.fx + 150) {
      c.knock_x = -50 * face;
    } else if (d > one.fx + 80) {
      c.knock_x = -30 * face;
    } else if (d > one.fx) {
      c.knock_x = -15 * face;
    } else {
      c.knock_x = 0;
    }
    // The depth gap is spread over the knock time; the test keeps a time of 0 out of the division.
    c.knock_depth = one.fdt > 0 ? (attacker->y - target->y) / one.fdt * 0.033f : 0;
  }
  target->stage = -1;
  target->chain_time = 0;
  // No longer matches the serial of the target's own bullets, so its waiting and bound ones end
  // with the interrupted attack.
  target->serial = 0;
}
