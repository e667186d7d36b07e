// The line-ups of the role-information notice: every entry becomes one role
// of the simulation, placed by its side and kind.
#include <cstdio>
#include <cstring>

#include "Classes/battle/BattleLayer2.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_group.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"

namespace {

constexpr int kTextGeneralOf = 21703;

player_doc* doc() { return singleton_t<player_doc>::instance(); }
unsigned own_uid() { return doc()->data.own.kernel.uid; }

// The entry's role: id the first u16, owner the uid, general the second u16
// (0 for a player's own figure), configuration the u32 after the uid.
add_role_param param_of(const game_role_info& entry) {
  // The id is narrowed to a signed 16-bit number, so 65535 on the wire becomes -1.
  add_role_param p;
  p.id = static_cast<short>(entry.half1);
  p.uid = entry.word1;
  p.general = entry.half2;
  p.cfg = int(entry.word2);
  return p;
}

// "%s%s %s" of the owner's name, text 21703 and the general's name, cut to the role's name.
void general_name(char (&out)[64], const char* owner, int general_cfg) {
  const global_config_t* config = singleton_t<global_config_t>::instance();
  std::snprintf(out, sizeof out, "%s%s %s", owner, config->get_string(kTextGeneralOf),
                config->get_string(unsigned(general_cfg)));
}

// The count comes from the message and is cut to the array's capacity, so a larger one cannot lead
// past the end. For an unlisted uid the result is null, and the caller leaves the role's name
// empty.
const char* listed_name(const CGameNotifyRoleInfo& body, unsigned uid) {
  const unsigned count = body.name_count < CGameNotifyRoleInfo::kNameCapacity ? body.name_count
                                                                               : CGameNotifyRoleInfo::kNameCapacity;
  for (unsigned i = 0; i < count; ++i) {
    if (body.names[i].uid == uid) return body.names[i].name;
  }
  return nullptr;
}

// The same cut for the roles; both line-ups loop up to this value.
unsigned entry_count(const CGameNotifyRoleInfo& body) {
  return body.role_count < CGameNotifyRoleInfo::kRoleCapacity ? body.role_count : CGameNotifyRoleInfo::kRoleCapacity;
}

}  // namespace

void BattleLayer2::on_role_info_notify(const CGameNotifyRoleInfo* body) {
  if (!body) return;
  player_doc* d = doc();
  if (d->battle_type == 1 || (d->battle_type == 2 && d->endless_battle)) {
    // The true marks the opposing side with flag 0x100000; on_pk_auto passes false for the local
    // fight and leaves that bit out.
    on_role_info_pk_notify(*body, true);
  } else {
    on_role_info_normal_notify(*body);
  }
}

void BattleLayer2::on_pk_auto(const CGameNotifyRoleInfo* body) {
  if (body) on_role_info_pk_notify(*body, false);
}

// Replaces all roles, the placeholder included, with the notice's entries on side 0. The first
// pass counts players and generals, because the spacing of each column must be known before the
// second pass places anyone.
void BattleLayer2::on_role_info_normal_notify(const CGameNotifyRoleInfo& body) {
  bm_.remove_all_role();
  const unsigned n = entry_count(body);
  int players = 0, generals = 0;
  for (unsigned i = 0; i < n; ++i) (body.roles[i].half2 == 0 ? players : generals) += 1;
  // Dividing by one more than the count centres the column between y 50 and 250: one player stands
  // at 150, three stand at 100, 150 and 200. The zero case avoids nothing but an unused gap.
  const float player_gap = players ? 200.0f / float(players + 1) : 0;
  const float general_gap = generals ? 200.0f / float(generals + 1) : 0;
  const bool group = body.half1 == 2;
  const unsigned me = own_uid();
  int nth_player = 0, nth_general = 0;
  for (unsigned i = 0; i < n; ++i) {
    const game_role_info& entry = body.roles[i];
    add_role_param p = param_of(entry);
    char name[64] = {};
    p.ai_level = 12;
    p.face = 1;
    p.side = 0;
    const char* owner = listed_name(body, p.uid);
    if (p.general == 0) {
      // Players stand 150 ahead of the generals' column at base_x + 80.
      p.x = bm_.base_x + 80 + 150;
      p.y = 50 + float(++nth_player) * player_gap;
      p.flags = players > 1 ? 0x1300 : 0x300;
      if (owner) std::snprintf(name, sizeof name, "%s", owner);
    } else {
      p.x = bm_.base_x + 80;
      p.y = 50 + float(++nth_general) * general_gap;
      p.flags = 0x1800;
      if (owner) general_name(name, owner, p.cfg);
    }
    // Another client drives its own figures in a group battle.
    if (group && body.half2 == 0 && p.uid != me) p.flags |= 0x60000;
    p.name = name;
    bm_.add_role(p);
    bm_.set_comat_info(&entry);
    // Only the player's own figure becomes the controlled and followed role; own generals share
    // the uid but have a nonzero general.
    if (p.uid == me && p.general == 0) {
      bm_.set_me(p.id);
      bm_.set_follow(p.id);
    }
    // The first entry alone decides who runs the AI in a group battle: the client whose uid it
    // carries gets GROUP_AI_MASTER, a client listed later does not.
    if (group && i == 0) {
      bm_.group_word |= GROUP_NO_STORY | GROUP_BATTLE | GROUP_APPLY_SAMPLES;
      if (p.uid == me) bm_.group_word |= GROUP_AI_MASTER;
    }
  }
}

// Puts the own uid's entries on the left and all others on the right. Unlike the normal line-up it
// does not clear the simulation first; at most role 0 is removed.
void BattleLayer2::on_role_info_pk_notify(const CGameNotifyRoleInfo& body, bool hosted) {
  const unsigned n = entry_count(body);
  const unsigned me = own_uid();
  int own = 0, others = 0;
  bool has_role_zero = false;
  for (unsigned i = 0; i < n; ++i) {
    (body.roles[i].word1 == me ? own : others) += 1;
    // Uses the same narrowing as param_of, so the test matches the id the role will really get.
    if (static_cast<short>(body.roles[i].half1) == 0) has_role_zero = true;
  }
  // The placeholder's 50,000,000 HP would keep the own side alive and be scored.
  if (!has_role_zero) bm_.erase_role(0);
  // Four own entries give a gap of 20 and rows at y 220, 240, 260 and 280. A player's entry uses
  // up a row too, although its own y is replaced further down.
  const float own_gap = own >= 2 ? 80.0f / float(own) : 0;
  const float other_gap = others >= 2 ? 80.0f / float(others) : 0;
  // The right side is measured from the window's width. With width 960 and base_x 30, generals
  // stand at x 150 and 870, players at 230 and 820.
  const float width = engine::Director::instance()->getWinSize().width;
  float own_y = 220, other_y = 220;
  player_doc* d = doc();
  const char* own_name = d->data.own.kernel.name;
  for (unsigned i = 0; i < n; ++i) {
    const game_role_info& entry = body.roles[i];
    add_role_param p = param_of(entry);
    char name[64] = {};
    const bool mine = p.uid == me;
    const bool player = p.general == 0;
    const char* owner = own_name;
    if (!mine) {
      // Opponents' names come from the document's cache and not from the notice's name list;
      // without a cached record the name stays empty.
      player_cache_data* cached = d->get_cache_player_info(p.uid);
      owner = cached ? cached->kernel.name : nullptr;
    }
    if (mine) {
      p.face = 1;
      p.side = 0;
      p.x = bm_.base_x + 120;
      p.y = own_y;
      own_y += own_gap;
    } else {
      p.face = -1;
      p.side = 1;
      p.flags = hosted ? 0x100000 : 0;
      p.x = bm_.base_x + width - 120;
      p.y = other_y;
      other_y += other_gap;
    }
    // A player's fixed place overrides the row position chosen above.
    if (player) {
      p.x = mine ? bm_.base_x + 200 : bm_.base_x + width - 170;
      p.y = 200;
      p.ai_level = 12;
      if (owner) std::snprintf(name, sizeof name, "%s", owner);
      p.flags |= mine ? 0x300 : 0x302;
    } else {
      p.ai_level = 9;
      if (owner) general_name(name, owner, p.cfg);
      p.flags |= 0x900;
    }
    // The flags add up over the steps: a hosted opposing player ends with 0x100000 | 0x302 |
    // 0x3000 = 0x103302. The side's bits must therefore be or-ed in, not assigned.
    p.flags |= mine ? 0x1000 : 0x3000;
    p.name = name;
    bm_.add_role(p);
    bm_.set_comat_info(&entry);
    if (mine && player) {
      bm_.set_me(p.id);
      bm_.set_follow(p.id);
    }
  }
}
