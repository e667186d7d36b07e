// The own tasks: 15 slots (0 the main task, 1 to 12 branch tasks, 13 the
// daily task, 14 the overflow), placed from the player data and moved by the
// task-state notice, and their text records, which the scripts fill.
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_tasks.h"
#include "message_queue/thread_log.h"

namespace {

constexpr int kMainSlot = 0;
constexpr int kFirstBranchSlot = 1;
constexpr int kLastBranchSlot = 12;
constexpr int kDailySlot = 13;
constexpr int kOverflowSlot = 14;
constexpr int kTextDailyTasksDone = 21700;
// Compared with half1 of the daily notice; a match shows the text kTextDailyTasksDone.
constexpr unsigned kDailyTasksDone = 10;

enum : unsigned { kTaskMain = 0, kTaskBranch = 1, kTaskDaily = 2, kTaskOther = 3 };
enum : unsigned { kStateFree = 0, kStateToAccept = 1, kStateRunning = 2, kStateDoneA = 4, kStateDoneB = 5 };

}  // namespace

// Takes the lowest suitable branch slot. With slot 1 running, 2 done and 3 free, the result is 3,
// or 2 when done slots count as free. With none left it is the overflow slot, whose task is then
// overwritten.
int player_doc::free_branch_slot(bool done_counts_free) const {
  for (int i = kFirstBranchSlot; i <= kLastBranchSlot; ++i) {
    const unsigned state = data.tasks[i].state;
    if (state == kStateFree) return i;
    if (done_counts_free && (state == kStateDoneA || state == kStateDoneB)) return i;
  }
  return kOverflowSlot;
}

void player_doc::place_tasks(const std::vector<task_info>& tasks) {
  // Slots and texts are emptied together, so no text of an earlier task remains beside a new one.
  std::fill_n(data.tasks, player_data::kTaskSlots, task_slot{});
  std::fill_n(data.task_texts, player_data::kTaskSlots, task_data_t{});
  data.current_task_slot = -1;
  for (const task_info& t : tasks) {
    const task_slot slot{t.word1, t.word2, t.word3, t.word4, t.word5, t.word6};
    int at = kOverflowSlot;
    if (slot.kind == kTaskMain) {
      at = kMainSlot;
    } else if (slot.kind == kTaskDaily) {
      at = kDailySlot;
    } else if (slot.kind == kTaskBranch) {
      // Done tasks keep their slots here, since they are part of the list being placed. Storing
      // each task before the next search makes its slot count as taken.
      at = free_branch_slot(false);
    }
    data.tasks[at] = slot;
  }
  // Must follow the loop, as the texts are looked up by the task ids now in the slots.
  init_task_data();
}

// Brings one slot's text in line with its task. With again false a text that already names the
// task is kept; with true the script is asked anew.
void player_doc::fill_task_text(int slot, bool again) {
  task_data_t& text = data.task_texts[slot];
  const unsigned task = data.tasks[slot].task_id;
  if (slot == kDailySlot) {
    // The daily task's text comes from the temporary counters, not the scripts.
    const unsigned* g = data.tmp.G;
    text = task_data_t{};
    text.m_task_dict = int(g[0]);
    text.m_unlock_level = -1;
    text.m_pre_unlock_task_dict = int(g[1]);
    text.m_scene_index = int(g[2]);
    text.m_task_type = int(g[3]);
    return;
  }
  if (task == 0) {
    text = task_data_t{};
    return;
  }
  if (!again && text.m_task_dict == int(task)) return;
  task_data_tmp = task_data_t{};
  // The script call takes no arguments: task_data_tmp carries the task id in and the text out, so
  // it is reset and given the id before the call.
  task_data_tmp.m_task_dict = int(task);
  // The text names the task only once a script filled it; until then the
  // next call asks again.
  if (script_get_task_data()) text = task_data_tmp;
}

task_data_t* player_doc::get_task_data(unsigned task) {
  for (int i = 0; i < player_data::kTaskSlots; ++i) {
    // Empty slots hold id 0, so asking for task 0 must not match them and gives null. The pointer
    // returned leads into the slot's text and shows other content once the slot is refilled.
    if (data.tasks[i].task_id == task && task != 0) {
      fill_task_text(i, false);
      return &data.task_texts[i];
    }
  }
  return nullptr;
}

void player_doc::init_task_data() {
  for (int i = 0; i < player_data::kTaskSlots; ++i) fill_task_text(i, false);
}

void player_doc::on_lua_init() {
  // Texts are fetched again even where they already name their task, since the scripts behind them
  // have just been loaded.
  for (int i = 0; i < player_data::kTaskSlots; ++i) fill_task_text(i, true);
}

// Finds the first task the player can work on, the main task before the branches. At level 10, a
// main task to accept from level 12 is passed over and a running task in slot 1 gives 1. Daily and
// overflow slots are not searched.
int player_doc::get_valid_task() const {
  for (int i = kMainSlot; i <= kLastBranchSlot; ++i) {
    const task_slot& slot = data.tasks[i];
    if (slot.task_id == 0) continue;
    const task_data_t& text = data.task_texts[i];
    // Without its text the unlock level is unknown, so the search ends here instead of offering a
    // later task.
    if (text.m_task_dict != int(slot.task_id)) return -1;  // a text is missing
    if (slot.state == kStateToAccept) {
      if (quick.m_level >= text.m_unlock_level) return i;
    } else if (slot.state != kStateDoneA && slot.state != kStateDoneB) {
      return i;
    }
  }
  return -1;
}

int player_doc::on_task_state_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CTaskStateNotify*>(body);
  int at = -1;
  switch (msg->kind) {
    case kTaskMain: at = kMainSlot; break;
    case kTaskDaily: at = kDailySlot; break;
    case kTaskOther: at = kOverflowSlot; break;
    case kTaskBranch:
      if (msg->status == kStateToAccept) {
        // A newly offered branch task may replace a done one. Later states look for the slot
        // already holding the task, and go to the overflow slot when there is none.
        at = free_branch_slot(true);
      } else {
        at = kOverflowSlot;
        for (int i = kFirstBranchSlot; i <= kLastBranchSlot; ++i) {
          if (data.tasks[i].task_id == msg->task) {
            at = i;
            break;
          }
        }
      }
      break;
    default:
      LOG_WARN("task-state notice of kind %u ignored", msg->kind);
      // Leaves before at, still -1, could be used as an index.
      return 0;
  }
  data.tasks[at] = task_slot{msg->slot_word, msg->task, msg->kind, msg->status, msg->word1, msg->word2};
  if (msg->kind == kTaskMain || msg->kind == kTaskBranch) data.current_task_slot = at;
  // Called for its effect: it fills the text of the task just stored. The returned pointer is not
  // needed.
  get_task_data(msg->task);
  return 0;
}

void player_doc::set_task_state(unsigned task, unsigned state) {
  for (task_slot& slot : data.tasks) {
    if (slot.task_id == task && task != 0) {
      slot.state = state;
      return;
    }
  }
}

int player_doc::on_task_accept_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CAcceptTaskResponse*>(body);
  if (msg->result == 0) set_task_state(msg->word1, kStateRunning);
  return 0;
}

int player_doc::on_task_cancel_response(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CCancelTaskResponse*>(body);
  // A cancelled task keeps its id but counts as done, so get_valid_task skips it and the next
  // offered branch task may take its slot.
  if (msg->result == 0) set_task_state(msg->word1, kStateDoneB);
  return 0;
}

int player_doc::on_daily_taskinfo_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CDailyTaskinfoNotify*>(body);
  data.tmp.G[0] = msg->info.word1;
  data.tmp.G[1] = msg->info.word2;
  data.tmp.G[2] = msg->info.word3;
  data.tmp.G[3] = msg->info.word4;
  data.tmp.C[7] = static_cast<unsigned short>(msg->info.word5);
  // Comes after the counters are stored, because the daily text is built from G[0] to G[3].
  fill_task_text(kDailySlot, true);
  if (msg->half1 == kDailyTasksDone) show_float_message(kTextDailyTasksDone);
  return 0;
}
