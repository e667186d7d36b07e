// Input, the attack slots of a role, the normal-attack chain and the skills.
#include <climits>

#include "Classes/battle/battleman2.h"
#include "message_queue/thread_log.h"

namespace {

// The attack kinds in the order later keys override earlier ones.
constexpr int kKeyOrder[] = {4, 11, 12, 13, 14, 5, 6, 7, 8, 9, 10};

// An attack value as the int power a bullet carries, held to the int range.
int to_power(double v) {
  // Written as a negated test so that NaN also gives 0; converting NaN or a value outside the int
  // range would be undefined.
  if (!(v > 0)) return 0;
  return v >= INT_MAX ? INT_MAX : static_cast<int>(v);
}

}  // namespace

void battleman2::process_input(float dt) {
  if (mode_switches & MODE_NO_INPUT) return;
  CCRole* own = get_role(me);
  if (!own) return;
  process_move_input(dt, own);
  process_atk_input(dt, own);
}

// Requests add up, so opposite keys cancel out, yet the position is still synchronised because a
// key was down.
void battleman2::process_move_input(float dt, CCRole* role) {
  bool moved = false;
  if (keys[KEY_LEFT]) {
    role->req_x -= 1;
    moved = true;
  }
  if (keys[KEY_RIGHT]) {
    role->req_x += 1;
    moved = true;
  }
  if (keys[KEY_UP]) {
    role->req_y += 1;
    moved = true;
  }
  if (keys[KEY_DOWN]) {
    role->req_y -= 1;
    moved = true;
  }
  if (moved) sync_me_pos(dt);
}

void battleman2::process_atk_input(float, CCRole* role) {
  // A locked role takes no new key. _update_role_atk does not test the locks for the own role and
  // relies on this check.
  if (role->control.atk_lock > 0 || role->control.action_lock > 0) return;
  for (int kind : kKeyOrder) {
    // No early exit: with 4 and 6 both held, 6 comes later in the order and wins.
    if (keys[kind]) role->next_kind = kind;
  }
}

// Adds the durations of all moves except kind 3, which get_atk_cd counts instead; together they
// cover the whole attack.
float battleman2::get_atk_lift(int atk_id) const {
  const config_& cfg = config_::get();
  float lift = 0;
  if (const atk_c* atk = atk_id < 0 ? nullptr : cfg.find_atk(atk_id, "get_atk_lift atk_id")) {
    for (int m : atk->moves) {
      const move_c* move = cfg.find_move(m, "get_atk_lift atk_id");
      if (move && move->c != 3) lift += move->p0;
    }
  }
  // An attack without timed moves still gets 0.3, so no stage has a length of zero.
  return lift == 0 ? 0.3f : lift;
}

float battleman2::get_atk_cd(int atk_id) const {
  const config_& cfg = config_::get();
  float cd = 0;
  if (const atk_c* atk = atk_id < 0 ? nullptr : cfg.find_atk(atk_id, "get_atk_cd atk_id")) {
    for (int m : atk->moves) {
      const move_c* move = cfg.find_move(m, "get_atk_cd atk_id");
      if (move && move->c == 3) cd += move->p0;
    }
  }
  return cd;
}

// Prepares the times that _update_role_atk compares with chain_time. Stages must be filled in
// order, as each end builds on the one before.
void battleman2::calc_inner(CCRole* role) {
  const config_& cfg = config_::get();
  const general_atk* e = role->entry;
  const atk_seq* seq = e ? cfg.find_seq(e->seq) : nullptr;
  const bool combo = e && e->f[0] != 0;
  for (int k = 0; k < 5; ++k) {
    stage_slot& s = role->stages[k];
    s.atk = seq ? seq->d[k] : -1;
    const float lift = get_atk_lift(s.atk);
    if (combo) {
      s.end = k == 0 ? lift : role->stages[k - 1].end + lift;
      // The part left after the moment the next stage may start. With lifts 0.4 and 0.5 and f[0] =
      // 0.3, stage 1 ends at 0.9 and has length 0.6.
      s.length = k == 0 ? lift : s.end - e->f[k - 1];
    } else {
      s.length = lift;
      s.end = 0;
    }
    s.cd = get_atk_cd(s.atk);
  }
  // Stays 0 for a role without a linked chain, since its ends are all 0.
  role->chain_total = role->stages[4].end;
  for (int i = 0; i < 5; ++i) {
    const skill_atk* skill = e ? cfg.find_skill(e->skill[i]) : nullptr;
    role->skills[i].atk = skill ? skill->atk_id : -1;
  }
}

bool battleman2::role_is_player_figure(const CCRole* role) const { return role->general == 0 && role->uid != 0; }

void battleman2::begin_chain_stage(CCRole* role, int k, short action) {
  const stage_slot& s = role->stages[k];
  // A stage without an attack changes nothing, so a running chain stays where it is.
  if (s.atk < 0 || !config_::get().find_atk(s.atk, "chain atk_id")) return;
  const bool combo = role->entry && role->entry->f[0] != 0;
  // A linked chain renews its cooldown with every stage; a single attack sets it just when
  // starting from rest.
  if (combo || role->stage == -1) role->chain_cd = s.length + s.cd;
  role->stage = k;
  // No stage matches -1, so the firing part of _update_role_atk shoots in the same call.
  role->last_shot = -1;
  role->action = action;
}

void battleman2::_update_role_atk(float, CCRole* role) {
  const bool remote = remote_driven(role);
  const bool driven = role->id == me || remote;
  role_control_t& c = role->control;
  // The own role is filtered at key input, and a remote one follows what its own client decided,
  // so the locks stop just the roles driven by the AI.
  if (!driven && (c.atk_lock > 0 || c.action_lock > 0)) {
    role->chain_time = 0;
    return;
  }
  const general_atk* e = role->entry;
  const int kind = role->next_kind;
  if (kind == 4 && role->skill == -1) {
    if (role->stage == -1) {
      if (role->on_ground() && role->chain_cd <= 0) {
        c.atk_step = c.limit_step = 0;
        role->chain_time = 0;
        begin_chain_stage(role, 0, 16);
      }
    } else if (role->stage >= 0 && role->stage <= 2) {
      const float f = e ? e->f[role->stage] : 0;
      // The next stage needs the key held past f[stage]. An f of 0 ends the chain there, which is
      // how a single attack stays single.
      if (f > 0 && role->chain_time > f) begin_chain_stage(role, role->stage + 1, static_cast<short>(17 + role->stage));
    } else if (role->stage == 3) {
      if (e && e->f[3] > 0 && role->chain_time >= e->f[3]) {
        role->stage = -1;
        role->state = MS_IDLE;
      }
    }
  }
  if (kind >= 11 && kind <= 14 && ((role->stage == -1 && role->skill == -1) || remote)) {
    const int k = kind - 10;
    // Keys 11 to 14 enter the chain in the middle: kind 12 starts stage 2 with the clock set to
    // the end of stage 1.
    role->chain_time = role->stages[k - 1].end;
    role->chain_cd = role->stages[k].end - role->stages[k - 1].end;
    const float cd = role->chain_cd;
    begin_chain_stage(role, k, static_cast<short>(25 + k));
    // begin_chain_stage may overwrite the cooldown with its own sum, so the shorter one is put
    // back.
    role->chain_cd = cd;
  }
  if (role->stage != -1) {
    int g = role->stage;
    if (e && e->f[0] != 0) {
      for (int k = 0; k <= role->stage; ++k) {
        // The stage that fires is the first whose end lies after the chain clock. With ends 0.4
        // and 0.9 in stage 1, time 0.5 gives g = 1.
        if (role->stages[k].end > role->chain_time) {
          g = k;
          break;
        }
      }
    }
    // Each stage shoots once; without this check a bullet would leave on every frame.
    if (g != role->last_shot) {
      role->last_shot = g;
      const int atk_id = role->stages[g].atk;
      shoot_bullet(role->id, atk_id, role->face, to_power(role->combat.atk), -1, 0);
      role->move.id = -1;
      select_move_rule(role->move, role, atk_id, 0);
      c.atk_step = 0;
      c.limit_step = 0;
      select_control_limit(c, atk_id, 0, 0);
      if (const atk_c* atk = config_::get().find_atk(atk_id, "chain atk_id")) {
        if (atk->oa) role->next_state = static_cast<short>(atk->oa);
      }
      if (role->id == me) sync_me_atk(g == 0 ? 4 : 10 + g);
    }
  }
  if (kind >= 6 && kind <= 10) {
    const int i = kind - 6;
    const skill_slot& slot = role->skills[i];
    // A remote skill skips the timer and the running-skill test, as its sender has already passed
    // them, but still needs the attack and the mp.
    const bool ready = remote || (role->skill_timers[i] <= 0 && role->skill == -1 && slot.atk != -1);
    // A player figure must finish its chain first, while another role may cut its chain short with
    // a skill.
    const bool chain_ok = !role_is_player_figure(role) || role->stage == -1;
    const atk_c* atk = slot.atk < 0 ? nullptr : config_::get().find_atk(slot.atk, "skill atk_id");
    if (ready && chain_ok && role->skill_wait <= 0 && atk && role->stats.mp >= static_cast<float>(atk->mp)) {
      if (!(mode_switches & MODE_FREE_MP)) role->stats.mp -= static_cast<float>(atk->mp);
      role->skill = i;
      role->stage = -1;
      role->chain_time = 0;
      role->skill_timers[i] = slot.cd;
      role->action = static_cast<short>(21 + i);
      c.atk_step = c.limit_step = 0;
      if (atk->oa) role->next_state = static_cast<short>(atk->oa);
      shoot_bullet(role->id, slot.atk, role->face, to_power(slot.power * role->combat.skill_atk), i, 0);
      role->move.id = -1;
      if (select_move_rule(role->move, role, slot.atk, 0) != 0) step_done(role);
      select_control_limit(c, slot.atk, 0, 0);
      if (role->id == me) sync_me_atk(kind);
    }
  }
  // A remote key counts for one frame; the next one has to arrive from its sender.
  if (remote) role->next_kind = 0;
}

// Returns 1 when the step does not exist, which step_done takes as the end of the attack, and 0
// once the move is loaded.
int battleman2::select_move_rule(move_t& move, CCRole* role, int atk_id, int step) {
  const config_& cfg = config_::get();
  const atk_c* atk = cfg.find_atk(atk_id, "select_move_rule atk_id");
  if (!atk || step < 0 || step >= static_cast<int>(atk->moves.size())) return 1;
  const move_c* rule = cfg.find_move(atk->moves[static_cast<std::size_t>(step)], "select_move_rule atk_id");
  if (!rule) return 1;
  move.id = rule->id;
  move.atk = atk_id;
  move.step = step;
  move.time = 0;
  move.vx = rule->sx;
  move.vup = rule->sy;
  move.vdepth = rule->sz;
  if (rule->c == 2 && role) {
    role->face = -role->face;
    role->hit_flags |= HIT_FACE;
  }
  return 0;
}

int battleman2::select_control_limit(role_control_t& c, int atk_id, int step, int add) {
  const config_& cfg = config_::get();
  const atk_c* atk = cfg.find_atk(atk_id, "select_control_limit atk_id");
  if (!atk) return 1;
  if (step < 0 || step >= static_cast<int>(atk->limits.size())) {
    LOG_WARN("select_control_limit step id overflow, atk_id %d, step %d", atk_id, step);
    return 1;
  }
  const control_limit_c* l = cfg.find_limit(atk->limits[static_cast<std::size_t>(step)], "select_control_limit atk_id");
  if (!l) return 1;
  // With add the new times lengthen those still running, otherwise they replace them. The slow
  // factors are replaced in both cases, since they are not times.
  if (add) {
    c.face_lock += l->f;
    c.turn_lock += l->b;
    c.immune += l->i;
    c.gravity_pause += l->g;
    c.move_lock += l->m;
  } else {
    c.face_lock = l->f;
    c.turn_lock = l->b;
    c.immune = l->i;
    c.gravity_pause = l->g;
    c.move_lock = l->m;
  }
  c.slow_x = l->mdx;
  c.slow_up = l->mdy;
  c.slow_depth = l->mdz;
  return 0;
}

// The role's move step ran out: the next step of the same attack, or the end
// of the chain stage or skill.
void battleman2::step_done(CCRole* role) {
  move_t& m = role->move;
  const int atk = m.atk;
  // Attack and step must be read before the reset below wipes them.
  const int next = m.step + 1;
  m = move_t{};
  if (atk >= 0 && select_move_rule(m, role, atk, next) == 0) return;
  if (role->skill != -1) {
    // Skills are stored as 5 to 9 and stages as 0 to 4; on_ai_event_shoot tells the two apart by
    // this range.
    role->last_slot = 5 + role->skill;
    role->skill = -1;
  } else if (role->stage != -1) {
    role->last_slot = role->stage;
    role->stage = -1;
  } else {
    return;
  }
  role->chain_time = 0;
  role->wait_counter = 10;
  // Just an AI-driven role needs the event: it makes update_ai decide what follows the attack.
  if (role->ai_level > 0) role->ai_event = AIE_SHOT;
}
