// Group synchronisation: the own samples, the AI master's decisions, the hurt
// list, and what the other clients and the server send back.
#include <algorithm>

#include "Classes/battle/battleman2.h"
#include "message_queue/thread_log.h"

namespace {

// A coordinate or id as a sample's 16-bit word, held to what 16 bits carry
// (a value that is not a number as the lowest).
unsigned short half_of(float v) {
  // The range joins signed and unsigned 16 bits. The cast goes through int because a negative
  // float cast straight to unsigned is undefined: -5 becomes 65531, which coordinate turns back
  // into -5.
  if (!(v > -32768.0f)) v = -32768.0f;
  if (v > 65535.0f) v = 65535.0f;
  return static_cast<unsigned short>(static_cast<int>(v));
}

// A total as a u32 word of the hurt list.
unsigned u32_of(double v) {
  // Catches negative totals and values that are not numbers; large ones stop at the highest u32,
  // since casting a value out of range is undefined.
  if (!(v > 0)) return 0;
  return v >= 4294967295.0 ? 4294967295u : static_cast<unsigned>(v);
}

// A sample's 16-bit coordinate back as a battle coordinate.
float coordinate(unsigned short v) { return static_cast<float>(static_cast<short>(v)); }

}  // namespace

void battleman2::sync_me_pos(float) {
  CCRole* own = get_role(me);
  if (!own || mode != 2) return;
  sync_due = true;
  // There is one slot for the own sample, so a later call replaces an unsent one and only the
  // newest state goes out. The direction travels as a signed byte, -1 as 255.
  own_sample = role_sync_item{half_of(static_cast<float>(own->id)), half_of(own->x), half_of(own->y),
                              static_cast<unsigned char>(static_cast<signed char>(own->req_x)), 0};
  own_sample_kind = 0;
  ++pending_samples;
}

void battleman2::sync_me_atk(int kind) {
  CCRole* own = get_role(me);
  if (!own || mode != 2) return;
  own_sample = role_sync_item{half_of(static_cast<float>(own->id)), 0, static_cast<unsigned short>(kind),
                              static_cast<unsigned char>(static_cast<signed char>(own->face)), 2};
  own_sample_kind = 2;
  ++pending_samples;
  // Puts the clock past the 0.03 wait, so the next sync_now sends the attack without delay.
  since_send = 0.1f;
}

void battleman2::sync_ai0(CCRole* role) {
  // Only the AI master reports decisions. When the body is full the decision is dropped, which
  // keeps the index below inside the array.
  if (!(group_word & GROUP_AI_MASTER) || sync_body.role_count >= kSyncCapacity) return;
  role_sync_item& item = sync_body.roles[sync_body.role_count++];
  item.half1 = half_of(static_cast<float>(role->id));
  item.byte2 = static_cast<unsigned char>(role->ai_state);
  // The two words hold slot and kind for an attack, a goal position otherwise. sync_ai1 reads them
  // by the same state byte, so both must change together.
  if (role->ai_state == AI_ATTACK) {
    item.byte1 = static_cast<unsigned char>(static_cast<signed char>(role->face));
    item.half2 = static_cast<unsigned short>(role->chosen);
    item.half3 = static_cast<unsigned short>(role->chosen_kind);
  } else {
    item.byte1 = 0;
    item.half2 = half_of(role->goal_x);
    item.half3 = half_of(role->goal_y);
  }
}

void battleman2::sync_ai1(const role_sync_item* item) {
  if (!item || !(group_word & GROUP_APPLY_SAMPLES)) return;
  CCRole* role = get_role(static_cast<short>(item->half1));
  if (!role || !remote_driven(role)) return;
  if (item->byte2 == AI_ATTACK) {
    const int slot = static_cast<short>(item->half2), kind = static_cast<short>(item->half3);
    // Refused before any field of the role is written, so a bad item leaves its current decision
    // running.
    if (slot < 0 || slot > 9 || kind < 4 || kind > 14) {
      LOG_WARN("sync item of role %d: slot %d, attack kind %d refused", role->id, slot, kind);
      return;
    }
    role->chosen = slot;
    role->chosen_kind = kind;
    role->next_kind = kind;
  } else {
    role->goal_x = coordinate(item->half2);
    role->goal_y = coordinate(item->half3);
  }
  role->ai_state = static_cast<short>(item->byte2);
  // sync_ai0 sends a facing only with attacks, so a move arrives as 0 and requests no turn.
  role->turn_request = static_cast<signed char>(item->byte1);
  // The decision holds for one second unless a newer one arrives. Its own id as target makes the
  // role walk to the goal and not towards a sample.
  role->ai_move_timer = role->ai_state_timer = 1.0f;
  role->ai_target = role->id;
}

void battleman2::set_ai_feedback(int id, float x, float y) {
  CCRole* role = get_role(id);
  if (!role) return;
  role->goal_x = x;
  role->goal_y = y;
  // Gives the role 5 seconds to reach the goal; ai_target is untouched, so the goal is followed
  // only if the role already targets itself.
  role->ai_move_timer = role->ai_state_timer = 5;
}

void battleman2::update_net(float dt) {
  if (mode != 2) return;
  sync_now(dt);
}

void battleman2::sync_now(float dt) {
  since_send += dt;
  if (pending_samples > 0 && since_send > 0.03f) sync_due = true;
  // The own sample waits for the interval and a free place, while AI items already in the body go
  // out at once. Such a send resets since_send too, so a waiting own sample starts its wait again.
  if (sync_due && pending_samples > 0 && since_send > 0.03f && sync_body.role_count < kSyncCapacity) {
    own_sample.byte2 = static_cast<unsigned char>(own_sample_kind);
    sync_body.roles[sync_body.role_count++] = own_sample;
    pending_samples = 0;
    sync_due = false;
  }
  // The hurt list travels only with samples; by itself it causes no send.
  if (sync_body.role_count == 0) return;
  post_sync();
}

void battleman2::post_sync() {
  sync_body.sequence = ++sync_serial;
  std::vector<CCRole*> hurt;
  for (auto& [id, role] : roles) {
    if (!(role->flags & ROLE_REMOTE)) hurt.push_back(role);
  }
  sync_body.hurt_count = 0;
  if (!hurt.empty()) {
    // At most 64 a send; the next send goes on from where this one stopped.
    const std::size_t n = hurt.size();
    const std::size_t take = std::min<std::size_t>(n, kSyncCapacity);
    for (std::size_t k = 0; k < take; ++k) {
      // With 100 roles the first send takes 0 to 63 and leaves the cursor at 64; the next takes 64
      // to 99, then 0 to 27, and leaves it at 28.
      CCRole* role = hurt[(hurt_cursor + k) % n];
      game_hurt_once& h = sync_body.hurts[sync_body.hurt_count++];
      h.half1 = half_of(static_cast<float>(role->id));
      h.word1 = u32_of(role->stats.damage_dealt);
      h.word2 = u32_of(role->stats.hp);
      h.word3 = u32_of(role->stats.damage_taken);
      // Damage taken is sent as the amount since this role's last entry, so it restarts here;
      // damage dealt stays a running total.
      role->stats.damage_taken = 0;
    }
    hurt_cursor = static_cast<unsigned>((hurt_cursor + take) % n);
  }
  static CGameInsideRequest envelope;
  envelope.sub_type = GI_GAME_SYNC_REQUEST;
  // Goes in as the room available and comes back as the encoded size.
  unsigned length = kGameInsidePayloadCapacity;
  if (sync_body.encode(envelope.payload, length) == 0) {
    envelope.length = static_cast<unsigned short>(length);
    if (post) post(0x2058, &envelope, 1);
  } else {
    LOG_ERROR("battle sync body %u does not encode", sync_body.sequence);
  }
  // Cleared even if encoding failed, so a body that cannot be sent does not block later ones.
  sync_body.role_count = 0;
  sync_body.hurt_count = 0;
  own_sample_kind = 7;
  since_send = 0;
}

void battleman2::sync_role_hp(int id, unsigned hp) {
  CCRole* role = get_role(id);
  // Only living roles take a new HP; at 2 the death is already under way and must not start again.
  if (!role || role->alive != 1) return;
  const bool had = role->has_hp();
  role->stats.hp = hp;
  // Only the drop from some HP to 0 starts a throw. A role already in the air stays at 1 and dies
  // from the fall it is in.
  if (had && hp == 0 && role->next_state != MS_AIR && role->state != MS_AIR) {
    role->alive = 2;
    role->control.atk_lock = role->control.move_lock = 3.0f;
  }
}

void battleman2::sync_role_hp_dlt(int id, unsigned damage) {
  CCRole* role = get_role(id);
  if (!role || role->alive != 1) return;
  // Held at 0 while still a double, because casting a negative result to unsigned is undefined:
  // 300 HP less 500 gives 0.
  sync_role_hp(id, static_cast<unsigned>(std::max(0.0, role->stats.hp - damage)));
}

void battleman2::sync_role_hurt(int id, unsigned total) {
  // The received total replaces the local one and is not added to it, so a repeated message does
  // no harm.
  if (CCRole* role = get_role(id)) role->stats.damage_dealt = total;
}
