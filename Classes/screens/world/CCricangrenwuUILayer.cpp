/*
 * Draws the daily task and turns its buttons into requests on the player document. The task is
 * read anew at each redraw and each press, so the panel holds no copy that could go stale. While
 * fewer than daily_task::kLimit tasks are done, the task's state picks the action: accept, go or
 * hand in. After that the same button offers a paid refresh, confirmed through a message box that
 * answers to on_box. Server notices bring the panel up to date by calling refresh.
 */
#include "Classes/screens/world/CCricangrenwuUILayer.h"

#include <cstdio>
#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/screens/screen_drawing.h"
#include "Classes/screens/screen_texts.h"
#include "Classes/data/player_counters.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCButtonSprite.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_ttf.h"

namespace {

using screens::set_text;
using screens::show;
using screens::str;

constexpr long kActionButton = 20185, kCancelButton = 20186;
constexpr unsigned kKinds = 6;
// Indexed by task kind. Only kinds 1 to 4 have texts of their own; 0 and 5 hold text id 0.
constexpr int kTitles[kKinds] = {0, 21201, 21202, 21203, 21204, 0};
constexpr int kTexts[kKinds] = {0, 21205, 21206, 21207, 21208, 0};
constexpr unsigned kStageKind = 1;
enum : unsigned { kToAccept = 1, kRunning = 2, kToHandIn = 3 };
constexpr int kSpriteToAccept = 11, kSpriteRunning = 12, kSpriteToHandIn = 13, kSpriteAllDone = 14;
constexpr int kTextReward = 12903, kTextAllDone = 21180, kTextDone = 21211, kTextRefreshesLeft = 21290;
constexpr int kTextNoRefresh = 32843, kTextBoxTitle = 21228, kTextRefreshPrice = 21307, kTextCancel = 21308;
constexpr unsigned kDailyKind = 2;   // a task-state notice of the daily task redraws
// The guide record's third and fourth words: the command the guide leads to, and its step.
constexpr int kGuideTargetWord = 2, kGuideTargetStepWord = 3;
constexpr int kGuideTarget = 10005, kGuideTargetStep = 3;
constexpr long kTaskActionMessage = 1295, kDailySlot = 13, kDirect = 1;

player_doc& doc() { return *singleton_t<player_doc>::instance(); }

std::string number(unsigned n) { return std::to_string(n); }

// The base is the number under which the box's answer returns. Base 0 has no handler in describe,
// so it suits a box that only informs.
void box(int owner, int text_style, const std::string& text, long base) {
  CMessagebox::MessageBox(owner, str(kTextBoxTitle), text.c_str(), text_style, nullptr, int(base));
}

}  // namespace

void CCricangrenwuUILayer::describe(screen_table<CCricangrenwuUILayer>& t) {
  t.bind(0, &CCricangrenwuUILayer::title_);
  t.bind(1, &CCricangrenwuUILayer::description_);
  t.bind(2, &CCricangrenwuUILayer::reward_group_);
  t.bind(3, &CCricangrenwuUILayer::reward_caption_);
  t.bind(4, &CCricangrenwuUILayer::reward_amount_);
  t.bind(5, &CCricangrenwuUILayer::footer_);
  t.bind(11, &CCricangrenwuUILayer::action_);
  t.bind(12, &CCricangrenwuUILayer::cancel_);
  t.on_button(kActionButton, &CCricangrenwuUILayer::on_action);
  t.on_button(kCancelButton, &CCricangrenwuUILayer::on_cancel);
  // Both boxes share one handler, which tells them apart by base.
  t.on_box(kBoxRefresh, &CCricangrenwuUILayer::on_box);
  t.on_box(kBoxCancel, &CCricangrenwuUILayer::on_box);
  t.on_command(CCUILayer::kCmdCloseNotify, &CCricangrenwuUILayer::on_close_notify);
  t.on_answer<CTaskStateNotify>(0x2026, &CCricangrenwuUILayer::on_task_state);
  t.on_answer<CDailyTaskinfoNotify>(0x2093, &CCricangrenwuUILayer::on_daily_info);
  t.on_answer<CTmpInfoNotify>(0x20a5, &CCricangrenwuUILayer::on_tmp_info);
}

void CCricangrenwuUILayer::onEnter() {
  Screen::onEnter();
  refresh();
}

void CCricangrenwuUILayer::refresh() {
  const daily_task task = read_daily_task();
  const char(*sprites)[CCUITemplate::kNameSize] = CCUITemplate::shareTemplate()->common_sprite;
  auto picture = [&](int index) {
    if (action_) action_->changeSpriteFrameName(sprites[index]);
  };
  if (task.done < daily_task::kLimit) {
    // A kind outside the tables leaves the task's labels, picture and cancel button as they were;
    // the footer below is still updated.
    if (task.kind < kKinds) {
      set_text(title_, str(kTitles[task.kind]));
      char line[1024];
      // The progress is appended to the text before its placeholders are filled, so a task at 3 of
      // 10 ends in "(3/10)". snprintf cuts a text that would overrun the buffer.
      std::snprintf(line, sizeof line, "%s (%u/%u)", str(kTexts[task.kind]), task.progress, task.target);
      const std::string stage = task.kind == kStageKind ? screens::stage_name(int(task.map_id)) : std::string();
      // Only the stage kind passes a second value, the stage's name; the other kinds fill in the
      // target alone.
      set_text(description_, task.kind == kStageKind ? screens::fill(line, number(task.target), stage)
                                                     : screens::fill(line, number(task.target)));
      set_text(reward_amount_, std::to_string(int(task.reward)));
      set_text(reward_caption_, str(kTextReward));
      switch (task.state) {
        // Cancelling is offered only while the task runs, which matches the test in on_cancel.
        case kToAccept: picture(kSpriteToAccept); show(cancel_, false); break;
        case kRunning: picture(kSpriteRunning); show(cancel_, true); break;
        case kToHandIn: picture(kSpriteToHandIn); show(cancel_, false); break;
        default: break;
      }
      show(reward_group_, true);
    }
    set_text(footer_, screens::fill(kTextDone, number(task.done), number(daily_task::kLimit)));
    return;
  }
  // The panel may still show the last task, so everything belonging to it is hidden or emptied
  // before the closing text goes in.
  show(reward_group_, false);
  show(cancel_, false);
  set_text(description_, "");
  set_text(reward_caption_, "");
  set_text(reward_amount_, "");
  set_text(title_, str(kTextAllDone));
  picture(kSpriteAllDone);
  if (task.refreshes_used < task.refreshes_allowed) {
    // The comparison above keeps this subtraction from going below zero: 5 allowed and 2 used
    // shows 3.
    set_text(footer_, screens::fill(kTextRefreshesLeft, number(task.refreshes_allowed - task.refreshes_used)));
  } else {
    set_text(footer_, str(kTextNoRefresh));
  }
}

bool CCricangrenwuUILayer::on_action(long, long) {
  const daily_task task = read_daily_task();
  if (task.done >= daily_task::kLimit) {
    if (task.refreshes_used < task.refreshes_allowed) {
      // The price rises by one base amount with each refresh: at a base of 20, the first costs 20
      // and the third, with two used, costs 60.
      const int price = singleton_t<global_config_t>::instance()->misc.ricangrenwu_refresh * int(task.refreshes_used + 1);
      box(GetHandle(), 1, screens::fill(kTextRefreshPrice, std::to_string(price)), kBoxRefresh);
    } else {
      box(GetHandle(), 0, str(kTextNoRefresh), 0);
    }
    return true;
  }
  switch (task.state) {
    case kToAccept:
      doc().accept_task(int(task.task_id), 0);
      break;
    case kRunning: {
      // The frame is fetched before EndDialog, because it is still needed for the message sent
      // after the panel has closed.
      engine::Node* hud = getParentFrame();  // kept alive to the frame's end by the closing
      EndDialog(0);
      // on_close_notify zeroes this word, so writing it after EndDialog keeps the target even if
      // closing sends that notice. Both words are in place before the HUD gets its message.
      doc().guide_record[kGuideTargetWord] = kGuideTarget;
      doc().guide_record[kGuideTargetStepWord] = kGuideTargetStep;
      if (hud) hud->SendMessage(kTaskActionMessage, kDailySlot, kDirect);
      break;
    }
    case kToHandIn:
      doc().get_task_reward(int(task.task_id), 0);
      break;
    default:
      break;
  }
  return true;
}

bool CCricangrenwuUILayer::on_cancel(long, long) {
  // The state is read again here, since the task may have moved on after the button was last
  // drawn.
  if (read_daily_task().state == kRunning) box(GetHandle(), 1, str(kTextCancel), kBoxCancel);
  return true;
}

bool CCricangrenwuUILayer::on_box(long base, long index) {
  if (index != 0) return true;  // the second button declines
  if (base == kBoxRefresh) {
    doc().refresh_daily_task();
  } else {
    // Only kBoxCancel can arrive here, as describe registers just the two bases. The task id is
    // read when the player confirms, not when the box opened.
    doc().cancel_task(int(read_daily_task().task_id));
  }
  return true;
}

bool CCricangrenwuUILayer::on_close_notify(long, long) {
  // Closing the panel clears the guide's target, but leaves its step word alone.
  doc().guide_record[kGuideTargetWord] = 0;
  return false;  // the base closes and broadcasts
}

bool CCricangrenwuUILayer::on_task_state(const PHDR&, const CTaskStateNotify& notice) {
  // Notices for other kinds of task cause no redraw, yet still return true.
  if (notice.kind == kDailyKind) refresh();
  return true;
}

bool CCricangrenwuUILayer::on_daily_info(const PHDR&, const CDailyTaskinfoNotify&) {
  refresh();
  return true;
}

bool CCricangrenwuUILayer::on_tmp_info(const PHDR&, const CTmpInfoNotify&) {
  refresh();
  return true;
}
