// The model's notices, mail and battle groups, and the answers that grant a
// reward: the reward id they carry is kept, and the server's reward notice
// with that id is shown as item-gain icons.
#include <algorithm>
#include <cstring>

#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_battle.h"
#include "Classes/protocol/messages_group.h"
#include "Classes/protocol/messages_items.h"
#include "Classes/protocol/messages_shop.h"
#include "Classes/protocol/messages_social.h"
#include "Classes/protocol/messages_tasks.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "engine_ext/window_functions.h"
#include "message_queue/thread_log.h"

namespace {

// The new-group, enter-group and set-state answers all cancel their wait under this one id when
// they fail.
constexpr unsigned kMessageGameState = 0x204A;
constexpr int kGroupCreateRefused = 1;
constexpr long kGroupCreateRefusedCode = 9;
// A state notice with the start value is stored in group_state, while one with the loaded value
// adds its player to group_ready instead. Both values also go into the member's own word4.
constexpr unsigned kGroupStateStart = 4;
constexpr unsigned kGroupStateLoaded = 16;
constexpr unsigned kMemberInBattle = 2;
constexpr int kMailRefreshSeconds = 600;
// An answer's state is compared with these as whole codes. Only kMailSeen is also set in a mail as
// it stands; taking and deleting set the low bits written out in on_set_mail_state.
constexpr unsigned kMailDelete = 1, kMailTake = 2, kMailSeen = 4;

// The icons of the reward notice's words, in their order after the id.
constexpr int kRewardIcons[] = {12902, 12901, 12903, 12904, 12905, 12906};
// The first number is compared with the whole of word8, not tested as a bit: a word8 of 4 shows
// icon 12253, while 6 matches no row and shows nothing.
constexpr int kKindIcons[][2] = {{2, 12252}, {4, 12253}, {8, 12254}};
constexpr int kLastRewardIcon = 12911;
constexpr int kRewardSound = 511;

// A member slot is free while it names no player.
bool free_slot(const group_member_t& m) { return m.word1 == 0; }

}  // namespace

// ---- rewards --------------------------------------------------------------------

template <class Answer>
int player_doc::on_reward_answer(PHDR&, CMessageBody* body) {
  // The cast is unchecked, so the handler must be registered only for the message type it is
  // instantiated with. That type needs both a result and a reward_id field.
  const auto* msg = static_cast<const Answer*>(body);
  if (refused(msg->result)) return 0;
  // An id of 0 means the answer has no reward notice to wait for. The sound below still plays,
  // since the request itself succeeded.
  if (msg->reward_id) show_reward_message(int(msg->reward_id));
  singleton_t<sound_manager_t>::instance()->play_effect(kRewardSound, false);
  return 0;
}
// The template body lives in this source file, so each answer type used elsewhere needs its own
// instantiation here. A new reward answer without one fails at link time.
template int player_doc::on_reward_answer<CGetOnlineRewardResponse>(PHDR&, CMessageBody*);
template int player_doc::on_reward_answer<CGetTaskRewardResponse>(PHDR&, CMessageBody*);
template int player_doc::on_reward_answer<COpenNormalBoxResponse>(PHDR&, CMessageBody*);
template int player_doc::on_reward_answer<CGetPkRankRewardResponse>(PHDR&, CMessageBody*);
template int player_doc::on_reward_answer<CGetEndlessRewardResponse>(PHDR&, CMessageBody*);
template int player_doc::on_reward_answer<CJumpEndlessLayerResponse>(PHDR&, CMessageBody*);
template int player_doc::on_reward_answer<CGetAchievementRewardResponse>(PHDR&, CMessageBody*);

// Serves the answers whose only handled content is the result. The value returned by refused is
// dropped because nothing follows that a refusal would have to stop.
template <class Answer>
int player_doc::on_result_answer(PHDR&, CMessageBody* body) {
  refused(static_cast<const Answer*>(body)->result);
  return 0;
}
template int player_doc::on_result_answer<CRewardResultResponse>(PHDR&, CMessageBody*);
template int player_doc::on_result_answer<CBuyJinyinFubenResponse>(PHDR&, CMessageBody*);
template int player_doc::on_result_answer<CComposeItemResponse>(PHDR&, CMessageBody*);
template int player_doc::on_result_answer<CTalkOnChannelResponse>(PHDR&, CMessageBody*);
template int player_doc::on_result_answer<CGetStoreItemsResponse>(PHDR&, CMessageBody*);
template int player_doc::on_result_answer<CResetEndlessResponse>(PHDR&, CMessageBody*);
template int player_doc::on_result_answer<CPlayerPKAutoStartResponse>(PHDR&, CMessageBody*);
template int player_doc::on_result_answer<CRefreshXXResponse>(PHDR&, CMessageBody*);

// Shows a reward only when its id matches the one being waited for. With 7 pending, a notice for 8
// is dropped and 7 stays pending; the notice for 7 is shown.
int player_doc::on_reward_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CRewardNotify*>(body);
  // Zero is tested first because it stands for nothing pending; without that test a notice with id
  // 0 would match.
  if (pending_reward_id == 0 || msg->word1 != unsigned(pending_reward_id)) return 0;
  // Cleared before showing, so a second notice with the same id shows no icons again.
  pending_reward_id = 0;
  show_reward_message(msg);
  return 0;
}

// Turns one notice into a run of icons in a fixed order: the six plain words, the amount chosen by
// word8, the last word, then the listed items. All of them fall between one begin_show_item and
// one end_show_item call.
void player_doc::show_reward_message(const CMessageBody* reward_notice) {
  const auto* msg = static_cast<const CRewardNotify*>(reward_notice);
  // The order must match kRewardIcons entry by entry, because the loop pairs the two arrays by
  // index. A word added here needs its icon at the same place there.
  const unsigned values[] = {msg->word2, msg->word3, msg->word4, msg->word5, msg->word6, msg->word7};
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  overlay->begin_show_item();
  for (std::size_t i = 0; i < std::size(values); ++i) {
    // The signed cast makes both zero and values above 2147483647 fail the test, so neither gets
    // an icon.
    if (int(values[i]) > 0) show_image_message2(kRewardIcons[i], int(values[i]), 0);
  }
  for (const auto& kind : kKindIcons) {
    if (int(msg->word8) == kind[0] && int(msg->word9) > 0) show_image_message2(kind[1], int(msg->word9), 0);
  }
  if (int(msg->word10) > 0) show_image_message2(kLastRewardIcon, int(msg->word10), 0);
  for (unsigned i = 0; i < msg->count; ++i) show_image_message2(int(msg->items[i].base_id), int(msg->items[i].word1), 0);
  overlay->end_show_item();
}

// ---- notices ----------------------------------------------------------------------

int player_doc::on_notice_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CNoticeNotify*>(body);
  // Each notice goes into a ring of kNoticeRing entries, where the newest overwrites the oldest
  // once the ring is full. notice_total keeps counting past the ring size, so it tells how many
  // arrived, not how many are held.
  for (unsigned i = 0; i < msg->count; ++i) {
    const player_notice_item& item = msg->notices[i];
    ++notice_total;
    // The index wraps just before a write, not after it. Between notices it may therefore equal
    // kNoticeRing, and the newest entry is at notice_index - 1.
    if (notice_index >= kNoticeRing) notice_index = 0;
    notice_entry& e = notices[notice_index++];
    e.channel = item.word2;
    e.second = static_cast<short>(item.half1);
    e.repeat = item.marquee;
    e.third = item.display_target;
    e.sender = item.word1;
    copy_field(e.name, item.sender);
    // Copies a fixed number of bytes, whatever the text's length, so item.text must be at least
    // that large. The NUL set next ends a text that fills the whole field.
    std::memcpy(e.text, item.text, sizeof e.text - 1);
    e.text[sizeof e.text - 1] = '\0';
    // Only notices with a positive repeat count scroll across the screen; the others are just kept
    // in the ring.
    if (e.repeat > 0) CCNotificationLayer::instance()->add_scroll_message(e.text, e.repeat);
  }
  return 0;
}

// ---- mail -------------------------------------------------------------------------

int player_doc::on_get_mail_info(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGetMailInfoResponse*>(body);
  // On failure the old list and its refresh time both stay as they were.
  if (msg->result != 0) return 0;
  player_mail_t& mail = data.mail;
  mail.next_refresh = now() + kMailRefreshSeconds;
  // The count is cut to the array's capacity before the copy uses it, so a longer list loses its
  // tail instead of running past mail.mails.
  mail.count = std::min<unsigned short>(msg->count, player_mail_t::kMailCapacity);
  std::copy_n(msg->mails, mail.count, mail.mails);
  mail.calc_state();
  return 0;
}

// Applies a confirmed change to the local list, so the mail need not be fetched again. Mail id 0
// addresses the whole list and works only with the seen state; any other id changes just the mail
// that bears it.
int player_doc::on_set_mail_state(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CSetMailStateResponse*>(body);
  if (refused(msg->result)) return 0;
  player_mail_t& mail = data.mail;
  for (unsigned i = 0; i < mail.count; ++i) {
    mail_item_info& m = mail.mails[i];
    if (msg->mail == 0) {
      if (msg->state == kMailSeen) m.state |= kMailSeen;
    } else if (m.id == msg->mail) {
      // Taking sets both low bits and deleting only the lowest, so a taken mail also carries the
      // bit that deletion sets. Other bits, such as seen, are kept.
      if (msg->state == kMailTake) m.state |= 3;
      if (msg->state == kMailDelete) m.state |= 1;
    }
  }
  if (msg->reward_id) show_reward_message(int(msg->reward_id));
  // Runs after the loop because the summary state must be worked out from the changed mails.
  mail.calc_state();
  return 0;
}

// The notice's own content is not read; it only triggers a fetch, and on_get_mail_info replaces
// the list when the answer comes.
int player_doc::on_new_mail_response(PHDR&, CMessageBody*) {
  get_mail_info();
  return 0;
}

// ---- battle groups -------------------------------------------------------------

int player_doc::on_new_group(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGameNewGroupResponse*>(body);
  // This one result is caught before take_group, which would show it as a floating text. Here the
  // windows get WM_GAME_CONNECTION_LOST with code 9 instead.
  if (msg->result == unsigned(kGroupCreateRefused)) {
    CCNotificationLayer::instance()->cancel_wait_response(int(kMessageGameState));
    CCNotifyAllMessageWnd(WM_GAME_CONNECTION_LOST, 1, kGroupCreateRefusedCode);
    return 0;
  }
  take_group(msg->result, msg->group_id, msg->battle_type, msg->map);
  return 0;
}

int player_doc::on_enter_group(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGameEnterGroupResponse*>(body);
  take_group(msg->result, msg->group_id, msg->battle_type, msg->map);
  return 0;
}

// Shared end of creating and entering a group. A failure leaves the current group untouched; a
// success replaces it and drops the start state and ready list of the group before it.
void player_doc::take_group(unsigned result, unsigned group, unsigned short kind, unsigned map) {
  if (result != 0) {
    CCNotificationLayer::instance()->cancel_wait_response(int(kMessageGameState));
    show_float_message(int(result));
    return;
  }
  current_group = int(group);
  battle_type = kind;
  group_state = 0;
  group_ready.clear();
  next_map = int(map);
}

int player_doc::on_leave_group(PHDR&, CMessageBody* body) {
  if (static_cast<const CGameLeaveGroupResponse*>(body)->result == 0) {
    // -1 is the no-group value that on_game_state_notify tests. group_ready is not cleared here
    // but in the next successful take_group.
    current_group = -1;
    group_state = 0;
  }
  return 0;
}

// Acts on failures only: group_state is set by the notice, not by this answer. The result is shown
// as text just for a failed start, while other states merely end the wait.
int player_doc::on_set_game_state(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGameSetGameStateResonse*>(body);
  if (msg->result == 0) return 0;
  CCNotificationLayer::instance()->cancel_wait_response(int(kMessageGameState));
  if (msg->state == kGroupStateStart) show_float_message(int(msg->result));
  return 0;
}

int player_doc::on_game_state_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGameNotifyGameState*>(body);
  // The sign test has to come first: without it, -1 cast to unsigned would equal a group id of
  // 4294967295.
  if (current_group < 0 || msg->group_id != unsigned(current_group)) return 0;
  if (msg->state == kGroupStateStart) group_state = int(msg->state);
  if (msg->state == kGroupStateLoaded) group_ready.push_back(msg->word1);
  // The group may be missing from the fetched list. The group state and ready list are already
  // updated by then, so only the member's mark is skipped.
  auto it = groups.find(msg->group_id);
  if (it == groups.end()) return 0;
  for (group_member_t& m : it->second.members) {
    if (!free_slot(m) && m.word1 == msg->word1) m.word4 = msg->state;
  }
  return 0;
}

int player_doc::on_get_group_info(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGameGetGroupInfoResponse*>(body);
  if (msg->result != 0) return 0;
  groups.clear();
  group_states.clear();
  for (unsigned i = 0; i < msg->count; ++i) {
    normal_group_info g = msg->groups[i];
    // Slots past the sent count are blanked, because later code finds free slots by word1 and not
    // by the count. With a count of 3, slots 3 and up are reset.
    for (std::size_t m = g.count; m < std::size(g.members); ++m) g.members[m] = group_member_t{};
    groups[g.word1] = g;
  }
  group_list_time = now();
  // The stamp is taken from full lists and updates alike, so it always belongs to the last list
  // state accepted.
  group_sequence = msg->stamp;
  return 0;
}

int player_doc::on_get_group_update(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGameGetGroupUpdateResponse*>(body);
  if (msg->result != 0) {
    // When the steps cannot be had, the list is asked for in full and the present one stays until
    // that answer replaces it.
    get_group_info(2, 0);
    return 0;
  }
  group_list_time = now();
  group_sequence = msg->stamp;
  for (unsigned i = 0; i < msg->count; ++i) apply_group_step(msg->steps[i]);
  return 0;
}

// Applies one change to the listed groups. Kind 1 adds an empty group, replacing one with the same
// id; 2 adds a member, 3 removes one, 4 sets the group's state and 5 marks the members as in
// battle.
void player_doc::apply_group_step(const group_step& step) {
  if (step.kind == 1) {
    normal_group_info g = {};
    g.word1 = step.word1;
    g.word2 = step.word2;
    groups[step.word1] = g;
    return;
  }
  auto it = groups.find(step.word1);
  if (it == groups.end()) {
    LOG_WARN("group step %u for group %u, which is not listed", unsigned(step.kind), step.word1);
    return;
  }
  normal_group_info& g = it->second;
  switch (step.kind) {
    case 2: {
      group_member_t* slot = std::find_if(std::begin(g.members), std::end(g.members), free_slot);
      if (slot == std::end(g.members)) {
        LOG_WARN("group %u is full: member %u not added", step.word1, step.word2);
        return;
      }
      // The new member's word8 is one above the highest in the group, whichever slot is free. With
      // 1, 2 and 4 present it gets 5, not the unused 3.
      unsigned last = 0;
      for (const group_member_t& m : g.members) last = std::max(last, m.word8);
      *slot = group_member_t{};
      slot->word1 = step.word2;
      copy_field(slot->name, step.name);
      slot->word2 = unsigned(now());
      slot->word3 = step.word3;
      slot->word5 = step.word5;
      slot->word6 = step.word6;
      slot->word7 = step.word7;
      slot->word8 = last + 1;
      break;
    }
    case 3:
      for (group_member_t& m : g.members) {
        if (!free_slot(m) && m.word1 == step.word2) m = group_member_t{};
      }
      // A group lives only while a slot is taken. The state is erased first because g refers into
      // the map entry, and the return keeps the count below from touching that erased entry.
      if (std::all_of(std::begin(g.members), std::end(g.members), free_slot)) {
        group_states.erase(g.word1);
        groups.erase(it);
        return;
      }
      break;
    case 4:
      group_states[g.word1] = step.word4;
      break;
    case 5:
      // Free slots are marked too, which is harmless to the search: they are recognised by word1,
      // and adding a member resets the whole slot first.
      for (group_member_t& m : g.members) m.word4 = kMemberInBattle;
      break;
    default:
      LOG_WARN("group step of kind %u ignored", unsigned(step.kind));
      break;
  }
  // The count names the members the slots hold, whatever the list said.
  g.count = static_cast<unsigned short>(std::count_if(std::begin(g.members), std::end(g.members),
                                                      [](const group_member_t& m) { return !free_slot(m); }));
}
