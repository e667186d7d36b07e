// The other players of a world-boss battle, shown as extra figures: at most
// ten, listed by uid, hidden and shown again by the hide-other-players toggle.
#include <cstring>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/battleman2.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_battle.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/menu_item.h"

namespace {

constexpr int kRobotFlags = 0x65300;
constexpr int kRobotAiLevel = 10;
// Kept out of play: no AI step moves a figure in this state.
constexpr short kRobotIdle = 9;

unsigned own_uid() { return singleton_t<player_doc>::instance()->data.own.kernel.uid; }

}  // namespace

bool BattleUILayer2::list_robot(const role_uid_and_name& player) {
  if (robots.size() >= std::size_t(kRobotCapacity)) return false;
  for (const robot_record& r : robots) {
    if (r.uid == player.uid) return false;
  }
  robot_record r;
  r.figure = unsigned(robot_next_id);
  r.uid = player.uid;
  r.cfg = player.word1;
  std::memcpy(r.name, player.name, sizeof r.name);
  r.name[sizeof r.name - 1] = 0;
  r.appearance = player.word2;
  r.flags = 0;
  std::memcpy(r.look, player.list, sizeof r.look);
  robots.push_back(r);
  if (!hide_others) add_robot(r);
  ++robot_next_id;
  return true;
}

void BattleUILayer2::on_rand_players(const CGIGameGetRandPlayerResponse& answer) {
  // The figures of the old list go with it: its ids are given out again.
  show_other_roles(false);
  robots.clear();
  robot_next_id = kFirstRobotId;
  const unsigned me = own_uid();
  const unsigned count = std::min<unsigned>(answer.count, CGIGameGetRandPlayerResponse::kPlayerCapacity);
  for (unsigned i = 0; i < count && robots.size() < std::size_t(kRobotCapacity); ++i) {
    if (answer.players[i].uid != me) list_robot(answer.players[i]);
  }
}

void BattleUILayer2::add_robot(const robot_record& robot) {
  if (!bm_ || robot_count >= kRobotCapacity) return;
  const int id = int(robot.figure);
  // A figure hidden a moment ago may still be fading out under the same id.
  if (bm_->get_role(id)) bm_->erase_role(id);
  add_role_param p;
  p.id = id;
  p.uid = 0;
  p.general = 0;
  p.cfg = int(robot.cfg);
  p.side = 0;
  p.level = 30 + int(bm_->get_cache_rand(4) % 40);
  p.ai_level = kRobotAiLevel;
  p.x = float(80 + bm_->get_cache_rand(4) % 400);
  p.y = float(100 + bm_->get_cache_rand(4) % 80);
  p.weapon = short(robot.appearance & 0xF);
  p.glow = short((robot.appearance >> 4) & 0xF);
  p.flags = int(robot.flags) | kRobotFlags;
  p.name = robot.name;
  if (bm_->add_role(p) != 0) {
    LOG_WARN("battle HUD: robot %u of configuration %u not added", robot.figure, robot.cfg);
    return;
  }
  CCRole* role = bm_->get_role(id);
  bm_->init_role_comat(role);
  bm_->init_role_statistics(role);
  if (bm_->mode != 3 || activity_state == kActivityEnding) role->ai_state = kRobotIdle;
  ++robot_count;
}

void BattleUILayer2::show_other_roles(bool show) {
  if (!bm_) return;
  if (!show) {
    for (const robot_record& r : robots) bm_->remove_role(int(r.figure));
    robot_count = 0;
    return;
  }
  for (const robot_record& r : robots) {
    if (r.figure) add_robot(r);
  }
}

void BattleUILayer2::onToggleScreen(engine::MenuItem* toggle) {
  auto* t = dynamic_cast<engine::MenuItemToggle*>(toggle);
  hide_others = t && t->getSelectedIndex() != 0;
  show_other_roles(!hide_others);
}
