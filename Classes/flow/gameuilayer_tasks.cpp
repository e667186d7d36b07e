// The HUD and the tasks: filling the tracker, the task action that takes the
// player to a task's next step, the task-state effects, role-data changes and
// the guide finger on the first ready task.
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/gameuilayer.h"
#include "Classes/flow/hud_screen_stand_in.h"
#include "Classes/flow/hud_task_tracker.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/widgets/CCListLayer.h"
#include "message_queue/singleton.h"

namespace {

// Turns the player's task slots into tracker rows, into movement towards a task's next step and
// into the guide finger's place. The slots, the tracked slot and the guide step live in player_doc
// and are shared by these methods. A state notification rebuilds the rows, may start the action of
// the slot that changed, may set a guide step, and then places the finger. The finger points at a
// row, so refresh_task has to run before show_mission_indicate.
player_doc* doc() { return singleton_t<player_doc>::instance(); }
global_config_t* config() { return singleton_t<global_config_t>::instance(); }
CCNotificationLayer* overlay() { return CCNotificationLayer::instance(); }

constexpr int kLastTrackedSlot = 12;
constexpr int kRenameTask = 3;
constexpr int kCountedStageTarget = 25013;
constexpr int kDialogZ = 10;
enum : unsigned { kOffered = 1, kRunning = 2, kCompleted = 3, kDone = 4 };
enum : int { kTalk = 0, kStage = 1, kEquipment = 2, kSkills = 3, kArena = 4 };

// The slot's task record, or null for an empty slot or a task without one.
const task_data_t* task_of(int slot) {
  // The range check comes before the array read, so callers may pass the -1 that tracked_task_slot
  // holds when no task is tracked.
  if (slot < 0 || slot >= player_data::kTaskSlots) return nullptr;
  const task_slot& s = doc()->data.tasks[slot];
  if (s.task_id == 0) return nullptr;
  const task_data_t* task = doc()->get_task_data(s.task_id);
  return task && task->m_task_dict != 0 ? task : nullptr;
}

bool unlocked(const task_data_t& task) { return doc()->quick.m_level >= task.m_unlock_level; }

}  // namespace

void gameuilayer2::refresh_task() {
  CCListLayer* rows = tracker_ ? tracker_->list() : nullptr;
  if (!rows) return;
  rows->lock_relayout(true);
  rows->removeAllChildrenWithCleanup(true);
  player_doc* d = doc();
  // One pass over the slots for each group, so the order of the calls below is the order of the
  // rows. With slot 0 running, slot 2 completed and slot 5 offered but locked, rows are added as
  // 2, 0, 5. Done tasks match no pass and get no row.
  const auto add_where = [&](auto fits) {
    for (int slot = 0; slot <= kLastTrackedSlot; ++slot) {
      const task_data_t* task = task_of(slot);
      if (!task || !fits(d->data.tasks[slot].state, *task)) continue;
      CCtask_item2UILayer* row = CCtask_item2UILayer::create();
      if (!row) continue;
      row->set_task(slot);
      rows->addChild(row, 0, slot);
    }
  };
  add_where([](unsigned state, const task_data_t&) { return state == kCompleted; });
  add_where([](unsigned state, const task_data_t&) { return state == kRunning; });
  add_where([](unsigned state, const task_data_t& t) { return state == kOffered && unlocked(t); });
  add_where([](unsigned state, const task_data_t& t) { return state == kOffered && !unlocked(t); });
  rows->lock_relayout(false);
  rows->move_to_top();
}

void gameuilayer2::update_mission(int slot) { doc()->tracked_task_slot = slot; }

void gameuilayer2::update_mission() {
  // A negative slot means that a choice is still to be made. Slot 0 is the fallback when
  // get_valid_task returns a negative number, so the value is at least 0 afterwards.
  if (doc()->tracked_task_slot < 0) {
    const int valid = doc()->get_valid_task();
    doc()->tracked_task_slot = valid < 0 ? 0 : valid;
  }
  show_mission_indicate();
}

void gameuilayer2::do_task_action(int slot, bool direct) {
  const bool from_tracker = tracker_started_;
  // The mark is taken and cleared before the first return, so a call that ends early cannot pass
  // it on to the next one.
  tracker_started_ = false;
  const task_data_t* found = task_of(slot);
  if (!found) return;
  const task_data_t task = *found;  // the walk below may refill the records
  player_doc* d = doc();
  const unsigned state = d->data.tasks[slot].state;
  const auto too_early = [&] {
    if (from_tracker) {
      SendMessage(1303, 1, 0);
    } else {
      d->show_float_message(21710);
    }
  };
  // A scene index of -1 ties the task to no section. For a task in another section the world map
  // opens if a journey is allowed; a running task without one goes on to the switch below.
  if (task.m_scene_index != -1 && task.m_scene_index != d->current_section) {
    bool journey = false;
    if (state == kOffered) {
      journey = unlocked(task);
    } else if (state == kRunning) {
      const map_item* stage = config()->get_map_item(unsigned(task.m_condition_key));
      // The main slot and talk tasks travel at once. A stage task travels unless its map item is
      // in one of the two named groups; a key without a map item leaves stage null and travels
      // too.
      journey = slot == 0 || task.m_condition_type == kTalk ||
                (task.m_condition_type == kStage && !(stage && (stage->group == stage_group_jinyin || stage->group == stage_group_mowang)));
    } else if (state == kCompleted) {
      journey = true;
    }
    if (journey) {
      if (hud_screen_stand_in* world = hud_screen_stand_in::create("CCworldUILayer")) {
        world->doModal(this, false, kDialogZ);
        world->setTouchEnabled(false);
        world->note("goto_city " + std::to_string(task.m_scene_index));
      }
      d->world_map_task_slot = slot;
      return;
    }
    if (state == kOffered) {
      too_early();
      return;
    }
  }
  // The action now happens in this section, so a slot left over from an earlier journey must not
  // stay set.
  d->world_map_task_slot = -1;
  switch (state) {
    case kOffered:
      if (!unlocked(task)) {
        too_early();
        return;
      }
      d->data.current_task_slot = slot;
      to_walking_layer(kMsgWalkToNpc, task.m_publish_npc, 0);
      return;
    case kRunning:
      d->data.current_task_slot = slot;
      switch (task.m_condition_type) {
        case kStage:
          close_talk();
          // True when one of the two conditions asks for more than one. Type 0 counts for the
          // first pair alone: pt0 0 with pv0 3 gives true, while pt1 0 with pv1 3 adds nothing,
          // and 25013 with a value of 1 does not count in either pair.
          d->task_stage_twice =
              ((task.m_condition_pt0 == kCountedStageTarget || task.m_condition_pt0 == 0) && task.m_condition_pv0 > 1) ||
              (task.m_condition_pt1 == kCountedStageTarget && task.m_condition_pv1 > 1);
          d->portal_stage = task.m_condition_key;
          if (direct) {
            SendMessage(1302, task.m_condition_key, d->current_town);
          } else {
            to_walking_layer(kMsgWalkToPortal, task.m_condition_key, 0);
          }
          return;
        case kEquipment:
        case kSkills:
        case kArena:
          close_talk();
          if (task.m_guide == 0) {
            // Indexed by condition type minus 2: type 2 gives 10033, type 3 gives 10034 and type 4
            // gives 10008. The array must keep the order of the enum.
            static constexpr int kScreens[] = {10033, 10034, 10008};
            onButtonClicked(kScreens[task.m_condition_type - kEquipment], 0);
          }
          return;
        default:
          if (d->data.tasks[slot].task_id == kRenameTask) {
            close_talk();
            show_rename_dlg();
            return;
          }
          d->finish_task(int(d->data.tasks[slot].task_id), 0);
          if (task.m_return_npc == task.m_publish_npc) {
            SendMessage(1297, task.m_publish_npc, 0);
          } else {
            close_talk();
            to_walking_layer(kMsgWalkToNpc, task.m_return_npc, 0);
          }
          return;
      }
    case kCompleted:
      d->data.current_task_slot = slot;
      to_walking_layer(kMsgWalkToNpc, task.m_return_npc, 0);
      return;
    default:
      return;
  }
}

void gameuilayer2::on_task_state_notify(unsigned task, unsigned state, unsigned kind, unsigned progress,
                                        unsigned last) {
  refresh_task();
  if (kind > 1) return;
  player_doc* d = doc();
  // With the tracked slot cleared, the update_mission() at the end picks a new one.
  if (kind == 1 && state == kDone) {
    d->tracked_task_slot = -1;
    d->data.current_task_slot = 0;
  }
  if (state == kOffered || state == kRunning) {
    for (int slot = 0; slot <= kLastTrackedSlot; ++slot) {
      if (d->data.tasks[slot].task_id != task) continue;
      const task_data_t* record = task_of(slot);
      // An offered task is followed automatically in slot 0 alone, a running one in whichever
      // tracked slot holds it. A locked task is left where it is.
      if (record && unlocked(*record) && (state == kRunning || slot == 0)) {
        update_mission(slot);
        do_task_action(slot, false);
      }
      break;
    }
  }
  if (kind == 0 && state == kDone) {
    const task_data_t* main = task_of(0);
    if (main && main->m_guide != 0) {
      // Set before update_mission() below, because a guide step other than 0 makes
      // show_mission_indicate leave the finger alone.
      d->guide_step = main->m_guide;
      d->guide_counter = 0;
    }
  }
  if (task_effect_) {
    // Both counters must be 0, so a later progress notice for a running task does not replay the
    // accept effect.
    if (state == kRunning && progress == 0 && last == 0) {
      task_effect_->setVisible(true);
      task_effect_->play("jieshourenwu");
      singleton_t<sound_manager_t>::instance()->play_effect(512, false);
    } else if (state == kDone) {
      task_effect_->setVisible(true);
      task_effect_->play("wanchengrenwu");
      singleton_t<sound_manager_t>::instance()->play_effect(27, false);
    }
  }
  update_mission();
}

void gameuilayer2::refresh_role_info(unsigned uid, long mask) {
  player_doc* d = doc();
  if (uid != d->quick.m_uid) return;
  if (role_head_) role_head_->refresh();
  refresh_all_cd();
  if (mask & 0x120) relayout_menu();
  if (mask & 0x80) {
    // A tracked task that is offered but above the player's level gives way to the one
    // get_valid_task picks. A negative result is stored as it is, and update_mission() then
    // chooses again.
    const int slot = d->tracked_task_slot;
    const task_data_t* task = task_of(slot);
    if (task && d->data.tasks[slot].state == kOffered && !unlocked(*task)) {
      d->tracked_task_slot = d->get_valid_task();
      d->data.current_task_slot = -1;
    }
  }
}

void gameuilayer2::show_mission_indicate() {
  player_doc* d = doc();
  if (d->guide_step != 0) return;
  if (is_covered()) {
    // The capture is released only if this HUD owns it, so one held by another window survives.
    if (overlay()->indicate_owner() == GetHandle()) overlay()->release_indicate_capture(GetHandle());
    return;
  }
  CCtask_item2UILayer* row = nullptr;
  // Takes the lowest slot whose task is unlocked and has a row, which need not be the tracked
  // slot.
  for (int slot = 0; slot <= kLastTrackedSlot && !row; ++slot) {
    const task_data_t* task = task_of(slot);
    if (task && unlocked(*task) && tracker_) row = tracker_->get_task(slot);
  }
  if (!row) return;
  if (d->scene_limit != 0) {
    overlay()->show_indicate(false);
    return;
  }
  if (chat_panel_) {
    if (chat_panel_->getPosition().y > -chat_panel_->getContentSize().height) overlay()->show_indicate(false);
    return;
  }
  engine::Node* area = row->getChildByTag(CCtask_item2UILayer::kTagArea);
  CCListLayer* rows = tracker_->list();
  if (!area || !rows) return;
  const engine::Size size = area->getContentSize();
  const engine::Point point = area->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
  const engine::Point local = rows->convertToNodeSpace(point);
  const engine::Size bounds = rows->getContentSize();
  // The row's centre is tested in the list's own coordinates: in a list 200 high, a row whose
  // centre is scrolled to y -10 gets no finger.
  if (local.x >= 0 && local.y >= 0 && local.x <= bounds.width && local.y <= bounds.height) {
    overlay()->show_indicate(point, GetHandle(), 0, false);
  } else {
    overlay()->show_indicate(false);
  }
}
