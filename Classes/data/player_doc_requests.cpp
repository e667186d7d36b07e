// The request operations: every request of the game flow and the screens is
// one call here, which fills a body on the stack, starts the overlay's wait
// for the answer when one is awaited, and posts the body on the game server's
// channel. The rows of player_doc_request_table.h are defined from the table;
// the operations below it decide something before they send.
#include <algorithm>
#include <array>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_group.h"
#include "Classes/protocol/messages_items.h"
#include "Classes/protocol/messages_login.h"
#include "Classes/protocol/messages_payment.h"
#include "Classes/protocol/messages_player_info.h"
#include "Classes/protocol/messages_shop.h"
#include "Classes/protocol/messages_social.h"
#include "Classes/protocol/messages_souls.h"
#include "Classes/protocol/messages_tasks.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "engine_ext/window_functions.h"

namespace {

// The ids used by the operations written out below; the table rows carry theirs as numbers. The
// _ANSWER ids, MSGID_PLAYER_INFO, MSGID_TASK_STATE and the two _LIST ids are handed to start_wait
// and are not posted here.
enum : unsigned {
  MSGID_PLAYER_INFO = 0x2007,
  MSGID_EQUIPMENT_ITEM = 0x2008,
  MSGID_EQUIPMENT_ITEM_ANSWER = 0x2009,
  MSGID_NEW_SOUL = 0x2010,
  MSGID_NEW_SOUL_ANSWER = 0x2011,
  MSGID_UPDATE_SOUL = 0x2012,
  MSGID_UPDATE_SOUL_ANSWER = 0x2013,
  MSGID_MOVE_SOUL = 0x2014,
  MSGID_MOVE_SOUL_ANSWER = 0x2015,
  MSGID_CHANGE_NAME = 0x201C,
  MSGID_FINISH_TASK = 0x201E,
  MSGID_ACCEPT_TASK = 0x2020,
  MSGID_GET_TASK_REWARD = 0x2022,
  MSGID_CANCEL_TASK = 0x2024,
  MSGID_TASK_STATE = 0x2026,
  MSGID_SALE_ITEM = 0x2030,
  MSGID_SALE_ITEM_ANSWER = 0x2031,
  MSGID_GET_ONLINE_PLAYER = 0x2048,
  MSGID_GET_GROUP_INFO = 0x204E,
  MSGID_GET_GROUP_UPDATE = 0x2056,
  MSGID_TALK_ON_CHANNEL = 0x2062,
  MSGID_POS_REPORT = 0x208B,
  MSGID_UPDATE_SETTINGS = 0x2090,
  MSGID_RECRUIT_WORKER = 0x20BE,
  MSGID_CLOSE_KUANG = 0x20C0,
  MSGID_USE_ACTIVE_CODE = 0x20CA,
  MSGID_GET_MAIL_INFO = 0x20F0,
  MSGID_SET_QA_INFO = 0x20F6,
  MSGID_GET_ACHIEVEMENT = 0x210E,
  MSGID_ACHIEVEMENT_LIST = 0x210D,
  MSGID_GET_CHENGHAO = 0x2113,
  MSGID_CHENGHAO_LIST = 0x2114,
  MSGID_BIND_INVITE = 0x220C,
};

constexpr unsigned kOtherPlayerParts = 0x8181F9;
// An entry exactly 180 seconds old still counts as fresh; at 181 query_player_info asks the server
// again.
constexpr int kCacheFreshSeconds = 180;
constexpr int kPosReportSeconds = 3;
constexpr int kGroupListFreshSeconds = 21;
// Holds only until a successful answer arrives: on_get_online_player then moves the next refresh
// much further out.
constexpr int kInViewRefreshSeconds = 5;
constexpr int kMailRefreshSeconds = 10;
// The settings block's words that the settings update sends.
constexpr unsigned kSettingsWords = 8;

// Puts N values into a body's integer fields in their wire order; fields
// beyond the values keep their 0. A body with any other kind of field is not
// for the table: its field list does not compile with this visitor.
template <std::size_t N>
class ArgumentFiller {
 public:
  explicit ArgumentFiller(const std::array<long long, N>& values) : values_(values) {}

  template <class M> void u8(M& m) { take(m); }
  template <class M> void u16(M& m) { take(m); }
  template <class M> void u32(M& m) { take(m); }
  template <class M> void u64(M& m) { take(m); }
  template <class M> void s16(M& m) { take(m); }
  template <class M> void s32(M& m) { take(m); }
  template <class... A> void str(A&&...) = delete;
  template <class... A> void bytes(A&&...) = delete;
  template <class... A> void fixed(A&&...) = delete;
  template <class... A> void array16(A&&...) = delete;
  template <class... A> void array_s16(A&&...) = delete;
  template <class... A> void array_s32(A&&...) = delete;
  template <class... A> void list(A&&...) = delete;
  template <class... A> void record(A&&...) = delete;

 private:
  // Filling is purely by position, so a row must name a 0 for a field it skips: slot_item sends
  // (item, 0, a) to get a into the third field. The cast narrows to the field's width without a
  // check, and values beyond the last field are dropped silently.
  template <class M> void take(M& m) {
    if (next_ < N) m = static_cast<M>(values_[next_++]);
  }
  std::array<long long, N> values_;
  std::size_t next_ = 0;
};

template <class... V>
ArgumentFiller<sizeof...(V)> fill_with(V... values) {
  // long long holds both int and unsigned arguments exactly, so a uid above 0x7FFFFFFF reaches a
  // 32-bit field unchanged.
  return ArgumentFiller<sizeof...(V)>({static_cast<long long>(values)...});
}

// A town coordinate as its 16-bit field: whole pixels, held within the field.
unsigned short town_coordinate(float v) {
  // Written as a negation because each comparison with NaN is false, so v <= 0 would let it
  // through. Converting a negative or NaN float to an unsigned integer is undefined.
  if (!(v > 0)) return 0;  // also NaN
  // The fraction is cut, not rounded: 12.7 gives 12, while 70000 is held at 65535.
  return v >= 65535.0f ? 65535 : static_cast<unsigned short>(v);
}

void start_wait(unsigned answer) {
  if (answer) CCNotificationLayer::instance()->wait_response(int(answer), player_doc::kWaitDelay, player_doc::kWaitTimeOut);
}

}  // namespace

// Both parameters and sends bring their own parentheses, so "fill_with sends" becomes a call such
// as fill_with(uid, parts). An argument the server does not take must stay unnamed in the row, as
// in get_achievement_reward.
#define PLAYER_DOC_DEFINE_REQUEST(operation, parameters, id, message_class, sends, waits_for) \
  void player_doc::operation parameters {                                                   \
    message_class msg;                                                                      \
    auto filler = fill_with sends;                                                          \
    msg.fields(filler);                                                                     \
    start_wait(waits_for);                                                                  \
    PostServerMessage(id, &msg, CHANNEL_GAME);                                              \
  }
// A new row needs no code here, but the header of its message class must be among the includes
// above.
PLAYER_DOC_REQUESTS(PLAYER_DOC_DEFINE_REQUEST)
#undef PLAYER_DOC_DEFINE_REQUEST

// ---- player data ---------------------------------------------------------------

void player_doc::query_player_info(unsigned uid) {
  // The own player is not looked up in other_players; its data counts as present and goes straight
  // to the notification.
  if (uid != quick.m_uid) {
    auto it = other_players.find(uid);
    if (it == other_players.end() || now() - it->second->cache_time > kCacheFreshSeconds) {
      // The wait is started here because the table row of get_player_info waits for nothing.
      start_wait(MSGID_PLAYER_INFO);
      get_player_info(uid, kOtherPlayerParts);
      return;
    }
  }
  // Nothing had to be asked, so the windows are told at once that the data can be read.
  CCNotifyAllMessageWnd(WM_PLAYER_DATA_CHANGED, long(uid), kWholeData);
}

void player_doc::update_player_settings() {
  CUpdateUserSettingsRequest msg;
  msg.settings_word = data.settings_word;
  msg.count = kSettingsWords;
  // Both arrays must hold at least kSettingsWords words, and count must name the same number as is
  // copied.
  std::copy_n(data.settings.settings, kSettingsWords, msg.values);
  PostServerMessage(MSGID_UPDATE_SETTINGS, &msg, CHANNEL_GAME);
}

void player_doc::change_name(const char* name) {
  CChangeRoleNameRequest msg;
  copy_field(msg.name, name);
  PostServerMessage(MSGID_CHANGE_NAME, &msg, CHANNEL_GAME);
}

void player_doc::bind_invite(const char* code) {
  CBindInviteRequest msg;
  copy_field(msg.code, code);
  PostServerMessage(MSGID_BIND_INVITE, &msg, CHANNEL_GAME);
}

void player_doc::use_active_code(const char* code) {
  CUseActiveCodeRequest msg;
  copy_field(msg.code, code);
  PostServerMessage(MSGID_USE_ACTIVE_CODE, &msg, CHANNEL_GAME);
}

// Sends the player's place in the town at a limited rate. force skips the time check but still
// starts a new interval. tx and ty are not sent, only remembered in town_pos.
void player_doc::report_me_pos(float x, float y, float tx, float ty, bool force) {
  // The comparison includes the end of the interval: after a report at second 100 the next
  // unforced one goes out at 104, not 103.
  if (!force && now() <= next_report_time) return;
  next_report_time = now() + kPosReportSeconds;
  // The count exceeds 1 only when a call comes in while another is still posting. The dropped call
  // need not undo its increment, since the running one sets the guard back to 0.
  if (++report_guard != 1) return;  // a report is in progress
  CPlayerPosReport msg;
  msg.half1 = static_cast<unsigned short>(current_town);
  msg.x = town_coordinate(x);
  msg.y = town_coordinate(y);
  PostServerMessage(MSGID_POS_REPORT, &msg, CHANNEL_GAME);
  report_guard = 0;
  // Reached only when a report was posted, so town_pos keeps the last reported place and not that
  // of a call held back.
  town_pos[0] = x;
  town_pos[1] = y;
  town_pos[2] = tx;
  town_pos[3] = ty;
}

void player_doc::talk_on_channel(int channel, const char* text) {
  CTalkOnChannelRequest msg;
  msg.channel = unsigned(channel);
  copy_field(msg.text, text);
  PostServerMessage(MSGID_TALK_ON_CHANNEL, &msg, CHANNEL_GAME);
}

void player_doc::get_online_player(int page) {
  next_in_view_refresh = now() + kInViewRefreshSeconds;
  CGetOnlinePlayerRequest msg;
  msg.page = static_cast<unsigned short>(page);
  PostServerMessage(MSGID_GET_ONLINE_PLAYER, &msg, CHANNEL_GAME);
}

// ---- items and souls -----------------------------------------------------------

void player_doc::equipment_item(const unsigned* ids, int count, int target) {
  const global_config_t* config = singleton_t<global_config_t>::instance();
  CEquipmentItemRequest msg;
  msg.target = unsigned(target);
  // The bound is on the ids accepted, not on those looked at, so skipped ids use up no room. With
  // ids 5, 9, 7 and no item 9, the body carries 5 and 7 if their types fit.
  for (int i = 0; i < count && msg.count < CEquipmentItemRequest::kUidCapacity; ++i) {
    auto it = data.own.items.find(ids[i]);
    if (it == data.own.items.end()) continue;
    const int type = config->get_item_type(it->second.base_id);
    if (type >= 1 && type <= 7) msg.uids[msg.count++] = ids[i];
  }
  // Must come before start_wait, or the overlay would wait for the answer to a request that is not
  // posted.
  if (msg.count == 0) return;
  start_wait(MSGID_EQUIPMENT_ITEM_ANSWER);
  PostServerMessage(MSGID_EQUIPMENT_ITEM, &msg, CHANNEL_GAME);
}

void player_doc::sale_item(int count, const unsigned* ids) {
  CSaleItemRequest msg;
  // A negative count becomes 0 first; cast directly, -1 would turn into 4294967295 ids.
  msg.set_uids(ids, count > 0 ? unsigned(count) : 0u);
  start_wait(MSGID_SALE_ITEM_ANSWER);
  PostServerMessage(MSGID_SALE_ITEM, &msg, CHANNEL_GAME);
}

void player_doc::commit_soul(int n) {
  CNewSoulRequest msg;
  msg.number = static_cast<unsigned short>(n);
  msg.mode = CNewSoulRequest::MODE_TAKE;
  // A single soul is taken without blocking the screen; only a larger number starts the wait.
  if (n > 1) start_wait(MSGID_NEW_SOUL_ANSWER);
  PostServerMessage(MSGID_NEW_SOUL, &msg, CHANNEL_GAME);
}

void player_doc::move_soul(const soul_info& soul) {
  // Four int arguments select the overload defined from the table, which starts the wait and
  // posts.
  move_soul(int(soul.word1), int(soul.word5), int(soul.word6), int(soul.word7));
}

void player_doc::update_soul(int soul, int a, int b, int c, int count, const unsigned* ids) {
  CUpdateSoulRequest msg;
  msg.soul = unsigned(soul);
  msg.arg1 = unsigned(a);
  msg.arg2 = unsigned(b);
  msg.arg3 = unsigned(c);
  msg.set_used(ids, count > 0 ? unsigned(count) : 0u);
  start_wait(MSGID_UPDATE_SOUL_ANSWER);
  PostServerMessage(MSGID_UPDATE_SOUL, &msg, CHANNEL_GAME);
}

void player_doc::update_soul(const soul_info& soul, int c, int count, const unsigned* ids) {
  // Unlike move_soul, the last word does not come from the record: the caller passes c.
  update_soul(int(soul.word1), int(soul.word5), int(soul.word6), c, count, ids);
}

// ---- tasks -----------------------------------------------------------------------

const task_slot* player_doc::find_task_slot(unsigned task) const {
  // The first slot with the id wins. The task operations below use the slot's state to refuse a
  // request that does not fit, without telling the caller.
  for (const task_slot& slot : data.tasks) {
    if (slot.task_id == task) return &slot;
  }
  return nullptr;
}

void player_doc::accept_task(int task, int a) {
  const task_slot* slot = find_task_slot(unsigned(task));
  if (!slot || slot->state != 1) return;
  CAcceptTaskRequest msg;
  msg.task = unsigned(task);
  msg.arg = unsigned(a);
  // The four task operations all wait for this same id. None of them changes the slot itself, so
  // its state stays as it was when they return.
  start_wait(MSGID_TASK_STATE);
  PostServerMessage(MSGID_ACCEPT_TASK, &msg, CHANNEL_GAME);
}

void player_doc::cancel_task(int task) {
  const task_slot* slot = find_task_slot(unsigned(task));
  if (!slot || (slot->state != 1 && slot->state != 2)) return;
  CCancelTaskRequest msg;
  msg.task = unsigned(task);
  start_wait(MSGID_TASK_STATE);
  PostServerMessage(MSGID_CANCEL_TASK, &msg, CHANNEL_GAME);
}

void player_doc::finish_task(int task, int) {
  const task_slot* slot = find_task_slot(unsigned(task));
  // The same states as for cancel_task: a task still to be accepted can be finished too. The
  // second argument is not sent.
  if (!slot || (slot->state != 1 && slot->state != 2)) return;
  CFinishTaskRequest msg;
  msg.task = unsigned(task);
  start_wait(MSGID_TASK_STATE);
  PostServerMessage(MSGID_FINISH_TASK, &msg, CHANNEL_GAME);
}

void player_doc::get_task_reward(int task, int choice) {
  const task_slot* slot = find_task_slot(unsigned(task));
  if (!slot || slot->state != 3) return;
  CGetTaskRewardRequest msg;
  msg.task = unsigned(task);
  // The slot's first word is the server's own and goes back unchanged with the choice.
  msg.slot_word = slot->word0;
  msg.choice = unsigned(choice);
  start_wait(MSGID_TASK_STATE);
  PostServerMessage(MSGID_GET_TASK_REWARD, &msg, CHANNEL_GAME);
}

// ---- mine, groups, mail, titles ------------------------------------------------

void player_doc::recruit_worker() {
  if (mine_id == 0) return;
  CKuangRecruitWorkerRequest msg;
  msg.mine = mine_id;
  PostServerMessage(MSGID_RECRUIT_WORKER, &msg, CHANNEL_GAME);
}

void player_doc::close_kuang() {
  // The mine to close is read from here, not from mine_id as in recruit_worker; 0 means there is
  // nothing to close.
  const unsigned worked_at = data.tmp.E[8];
  if (worked_at == 0) return;
  CKuangClosedRequest msg;
  msg.mine = worked_at;
  PostServerMessage(MSGID_CLOSE_KUANG, &msg, CHANNEL_GAME);
}

void player_doc::get_group_info(int kind, int a) {
  // The age of the list counts from the request, not from its answer, so get_group_update does not
  // ask for the whole list again while the answer is on its way.
  group_list_time = now();
  CGameGetGroupInfoRequest msg;
  msg.battle_type = static_cast<unsigned short>(kind);
  msg.half1 = static_cast<unsigned short>(a);
  PostServerMessage(MSGID_GET_GROUP_INFO, &msg, CHANNEL_GAME);
}

void player_doc::get_group_update() {
  // With the list asked for at second 100, a call at 120 sends the small update and one at 121
  // asks for the whole list, which restarts the interval.
  if (now() - group_list_time >= kGroupListFreshSeconds) {
    get_group_info(2, 0);
    return;
  }
  CGameGetGroupUpdateRequest msg;
  msg.half1 = 2;
  msg.stamp = group_sequence;
  PostServerMessage(MSGID_GET_GROUP_UPDATE, &msg, CHANNEL_GAME);
}

void player_doc::get_mail_info() {
  data.mail.next_refresh = now() + kMailRefreshSeconds;
  // A body class shared with other requests; the message id alone tells the server that the mail
  // list is meant.
  CResetEndlessRequest msg;
  PostServerMessage(MSGID_GET_MAIL_INFO, &msg, CHANNEL_GAME);
}

void player_doc::set_qa_info(const qa_item_info& item) {
  CSetQAInfoRequest msg;
  msg.item = item;
  PostServerMessage(MSGID_SET_QA_INFO, &msg, CHANNEL_GAME);
}

void player_doc::get_chenghao(int quiet) {
  // Cleared before posting, so that a list received earlier is not taken for the answer to this
  // request.
  title_list_received = false;
  list_quiet = quiet != 0;
  CGetChengHaoRequest msg;
  msg.quiet = unsigned(quiet);
  start_wait(MSGID_CHENGHAO_LIST);
  PostServerMessage(MSGID_GET_CHENGHAO, &msg, CHANNEL_GAME);
}

// The argument is ignored and the body goes out with its default values.
void player_doc::get_achievement(int) {
  achievement_list_received = false;
  CGetAchievementRequest msg;
  start_wait(MSGID_ACHIEVEMENT_LIST);
  PostServerMessage(MSGID_GET_ACHIEVEMENT, &msg, CHANNEL_GAME);
}
