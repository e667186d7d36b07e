// The own souls, generals, skills and game roles, and the answers and notices
// that change them. A soul is filed under its first word; its fifth to seventh
// words are its owner (-1: in the bag), its position and a value. A general
// is named by its first word (0: the player's own role), its state is its
// last word and a charm's two new values are its experience and level; a
// skill reads {uid, owning general, skill id, level} as the skills screen
// reads it (the new-skill notice sends the level as its 16-bit last word),
// and is named by its uid; a game role by its first
// word, with its combat value the first of its 32-bit words.
#include <algorithm>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_souls.h"
#include "engine_ext/window_functions.h"
#include "message_queue/thread_log.h"

namespace {

constexpr unsigned kInBag = 0xFFFFFFFF;
constexpr int kSoulDecomposeIcon = 12251;
constexpr int kComatMessagePause = 2;
enum : unsigned short { kDrawTaken = 1, kDrawCounted = 2, kDrawShowText = 4 };

static_assert(sizeof(player_doc::soul_draw) / sizeof(player_doc::soul_draw[0]) == CNewSoulResponse::kSoulCapacity,
              "the draw's offer keeps every soul of the answer");

void place_soul(soul_info& soul, unsigned owner, unsigned position, unsigned value) {
  soul.word5 = owner;
  soul.word6 = position;
  soul.word7 = value;
}

}  // namespace

// ---- souls ----------------------------------------------------------------------

int player_doc::on_new_soul_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CNewSoulResponse*>(body);
  if (msg->result != 0) return 0;
  if (msg->flags & kDrawTaken) {
    if (msg->flags & kDrawShowText) {
      show_float_message(int(msg->word1));
    } else if (!(msg->flags & kDrawCounted)) {
      soul_draw_count = static_cast<unsigned short>(soul_draw_count + msg->count);
    }
    for (unsigned i = 0; i < msg->count; ++i) {
      const soul_simple_for_client& drawn = msg->souls[i];
      soul_info soul = {drawn.word1, drawn.word2, drawn.word3, drawn.word4, 0, 0, 0};
      place_soul(soul, kInBag, kInBag, drawn.word7);
      data.own.souls[soul.word1] = soul;
    }
  } else {
    soul_draw_size = msg->count;
    std::copy_n(msg->souls, msg->count, soul_draw);
    soul_draw_count = 0;
  }
  soul_misc_word = msg->last_half;
  return 0;
}

int player_doc::on_update_soul_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CUpdateSoulResponse*>(body);
  if (msg->result != 0) return 0;
  auto& souls = data.own.souls;
  if (msg->old_uid != msg->uid) {
    auto old = souls.find(msg->old_uid);
    if (old != souls.end()) {
      soul_info soul = old->second;
      souls.erase(old);
      soul.word1 = msg->uid;
      souls[msg->uid] = soul;
    }
  }
  auto it = souls.find(msg->uid);
  if (it != souls.end()) place_soul(it->second, msg->value1, msg->value2, msg->value3);
  for (unsigned i = 0; i < msg->used_count; ++i) souls.erase(msg->used[i]);
  return 0;
}

int player_doc::on_move_soul_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CMoveSoulResponse*>(body);
  if (msg->result != 0) return 0;
  auto& souls = data.own.souls;
  auto old = souls.find(msg->old_uid);
  if (old == souls.end()) return 0;
  soul_info soul = old->second;
  souls.erase(old);
  soul.word1 = msg->uid;
  place_soul(soul, msg->value1, msg->value2, msg->value3);
  souls[msg->uid] = soul;
  if (msg->value1 != kInBag) check_repeat_soul();  // worn by a general now
  return 0;
}

int player_doc::on_soul_decompose_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CSoulDecomposeResponse*>(body);
  if (msg->result != 0) return 0;
  data.own.souls.erase(msg->uid);
  data.own.kernel.counter_0x40 += msg->amount;
  show_image_message2(kSoulDecomposeIcon, int(msg->amount), 0);
  return 0;
}

int player_doc::on_soul_compose_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CSoulComposeResponse*>(body);
  if (msg->result == 0) data.own.kernel.counter_0x40 += msg->amount;
  return 0;
}

// ---- generals and skills -------------------------------------------------------

general_info* player_doc::get_general(unsigned general) { return data.own.get_general(general); }

unsigned player_doc::get_mastar_general_dict() { return data.own.get_mastar_general_dict(); }

soul_info* player_doc::get_soul(unsigned soul) { return data.own.get_soul(soul); }

int player_doc::on_new_general(PHDR&, CMessageBody* body) {
  data.own.generals.push_back(static_cast<const CNewGeneralNotify*>(body)->general);
  return 0;
}

int player_doc::on_general_info_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGeneralInfoNotify*>(body);
  general_info* g = get_general(msg->general);
  if (!g) {
    LOG_WARN("experience of general %u, which the player does not have", msg->general);
    return 0;
  }
  update_general_exp(msg->new_value, msg->general);
  long changed = 0;
  if (msg->general == 0 && int(g->level) != quick.m_level) {
    quick.m_level = short(g->level);
    report_game_info(0);
    changed = kGenerals;
  }
  CCNotifyAllMessageWnd(WM_PLAYER_DATA_CHANGED, long(quick.m_uid), changed);
  return 0;
}

int player_doc::on_set_general_state(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CSetGeneralStateResponse*>(body);
  if (refused(msg->result)) return 0;
  if (general_info* g = get_general(msg->general)) g->word2 = msg->state;
  return 0;
}

int player_doc::on_charm_general(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CCharmGeneralResponse*>(body);
  if (refused(msg->result)) return 0;
  if (general_info* g = get_general(msg->general)) {
    g->exp = msg->new_value1;
    g->level = msg->new_value2;
  }
  return 0;
}

int player_doc::on_new_skill_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CNewSkillNotify*>(body);
  data.own.skills.push_back(skill_info{msg->word1, msg->word2, msg->word3, msg->half1});
  return 0;
}

int player_doc::on_update_skill_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CUpdateSkillResponse*>(body);
  if (refused(msg->result)) return 0;
  for (skill_info& s : data.own.skills) {
    if (s.word1 == msg->skill) s.word4 = msg->new_value;
  }
  return 0;
}

// ---- game roles and combat -------------------------------------------------------

game_role_info* player_doc::get_player_comat_info(unsigned uid, unsigned role) {
  player_cache_data* player = get_cache_player_info(uid);
  return player ? player->get_comat(role) : nullptr;
}

int player_doc::on_comat_change_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CComatChangeNotify*>(body);
  auto& roles = data.own.game_roles;
  for (unsigned i = 0; i < msg->count; ++i) {
    const game_role_info& role = msg->roles[i];
    auto it = std::find_if(roles.begin(), roles.end(), [&](const game_role_info& r) { return r.half1 == role.half1; });
    if (it == roles.end()) {
      roles.push_back(role);
    } else {
      *it = role;
    }
  }
  const unsigned old_comat = quick.m_comat_all;
  take_calc(msg->calc);
  if (now() >= next_comat_time && quick.m_comat_all > old_comat) {
    show_comat_message(int(old_comat), int(quick.m_comat_all));
    next_comat_time = now() + kComatMessagePause;
  }
  return 0;
}
