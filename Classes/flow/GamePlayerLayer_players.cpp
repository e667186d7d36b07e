// The other players in the town, and the own role's titles, looks and name
// colour. Every value of another player comes from the document's record of the
// players in view, read after the document applied the notice. In that record
// A is the role configuration id, D and E the position, I, J and K the weapon
// look, the glow look and the wing, M the four shown titles.
#include <cmath>

#include "Classes/data/player_doc.h"
#include "Classes/flow/GamePlayerLayer.h"
#include "Classes/protocol/messages_social.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "Classes/ui/displays/roleSimpleDisplay.h"
#include "message_queue/singleton.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }

// The pointer leads into the document's own map, so use it at once and don't keep it across a
// change of players_in_view. Null means the player isn't in view.
const player_kernel_simple* in_view(unsigned uid) {
  const auto& view = doc()->players_in_view;
  auto it = view.find(uid);
  return it == view.end() ? nullptr : &it->second;
}

// 0xRRGGBB with red in the low byte.
engine::Color3B name_colour(unsigned uid) {
  // The low byte becomes the first colour field: 0x0080FF gives red 255, green 128 and blue 0.
  const unsigned c = doc()->get_player_name_color(uid);
  return engine::Color3B(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

constexpr float kOtherWalkSpeed = 300;  // points a second
constexpr int kOtherWalkTag = 0;
enum : unsigned short {
  kAppeared = 0,
  kLeft = 1,
  kNameChanged = 2,
  kNameChangedToo = 3,
  kLookChanged = 4,
  kNameSet = 5,
  kMoved = 7,
  kTitlesChanged = 10,
  kNameColour = 11,
};

}  // namespace

roleSimpleDisplay* GamePlayerLayer::shown(unsigned uid) const {
  auto it = shown_.find(uid);
  return it == shown_.end() ? nullptr : it->second;
}

// The own role comes through here too, by way of refresh_own_titles, so own and other titles are
// read by the same document call.
void GamePlayerLayer::set_player_titles(roleSimpleDisplay* role, unsigned uid) {
  unsigned titles[4];
  doc()->get_chenghao_show(uid, titles);
  int ids[4];
  for (int i = 0; i < 4; ++i) ids[i] = int(titles[i]);
  role->set_title_2(ids, 4);
}

void GamePlayerLayer::refresh_own_titles() {
  if (own_) set_player_titles(own_, doc()->quick.m_uid);
}

void GamePlayerLayer::refresh_own_name_colour() {
  if (own_) own_->set_name_color(name_colour(doc()->quick.m_uid));
}

// The uid goes to the back, where showOtherPlayerStep takes from, so a newcomer is handled before
// those already waiting. A uid queued twice does no harm: the step skips one that is shown by
// then.
void GamePlayerLayer::queue_player(unsigned uid) {
  pending_.push_back(uid);
  SetTimer(kTimerPlayers, kPlayerStepMs);
}

// Fills only an empty queue, so a call while players are still waiting changes nothing. The set is
// ascending and the step takes from the back: {3, 8, 12} is handled as 12, 8, 3.
void GamePlayerLayer::showOtherPlayer() {
  const std::set<unsigned>& chosen = doc()->shown_players;
  if (!pending_.empty() || chosen.empty()) return;
  pending_.assign(chosen.begin(), chosen.end());
  SetTimer(kTimerPlayers, kPlayerStepMs);
}

// Builds at most one display per timer tick, so a crowd doesn't load in a single frame. At the
// limit the queue stays untouched, and a waiting player can take the place of one who leaves.
void GamePlayerLayer::showOtherPlayerStep() {
  if (int(shown_.size()) >= doc()->shown_player_limit()) return;
  if (pending_.empty()) {
    KillTimer(kTimerPlayers);
    return;
  }
  const unsigned uid = pending_.back();
  // Taken off before the checks, so a uid that is already shown, no longer in view or without an
  // armature is dropped and can't block those behind it.
  pending_.pop_back();
  const player_kernel_simple* p = in_view(uid);
  if (shown(uid) || !p) return;
  const int armature = int(p->A) + kRoleArmatureBase;
  auto* role = dynamic_cast<roleSimpleDisplay*>(singleton_t<armature_display_factory>::instance()->createArmature(armature));
  if (!role) return;
  role->setVisible(true);
  addChild(role);
  role->setScale(1.0f);
  role->add_shadow(0);
  role->set_default_play(1, 0);
  set_looks(role, armature, p->I, p->J, p->K);
  role->setPosition(engine::Point(p->D, p->E));
  // Figures lower on the ground are drawn in front: y 100 gives order 200, y 250 gives 50.
  reorderChild(role, int(kGroundTop) - int(p->E));
  role->set_name(p->name);
  role->set_name_color(name_colour(uid));
  set_player_titles(role, uid);
  shown_[uid] = role;
}

void GamePlayerLayer::remove_all_show_player() {
  for (const auto& [uid, role] : shown_) removeChild(role, true);
  shown_.clear();
  pending_.clear();
}

// Walks at a fixed speed, so the time comes from the distance: 300 across and 400 up make 500
// points, about 1.67 seconds.
void GamePlayerLayer::walk_other(roleSimpleDisplay* role, const player_kernel_simple& record) {
  // A walk still under way must end first, or two moves would pull at one display and the older
  // callback would set it standing too early.
  role->stopActionByTag(kOtherWalkTag);
  const engine::Point from = role->getPosition(), to(record.D, record.E);
  const float duration = std::hypot(to.x - from.x, to.y - from.y) / kOtherWalkSpeed;
  engine::Action* walk = engine::Sequence::create(
      {engine::MoveTo::create(duration, to), engine::CallFunc::create([role] { role->set_default_play(1, 0); })});
  walk->setTag(kOtherWalkTag);
  role->runAction(walk);
  role->set_dir(to.x > from.x ? 1 : -1);
  role->set_default_play(2, 0);
}

void GamePlayerLayer::updatePlayer(const CPlayerActiveNotify& notice) {
  player_doc* d = doc();
  // The count comes with the notice, so the array's capacity bounds the loop as well.
  for (unsigned i = 0; i < notice.count && i < CPlayerActiveNotify::kChangeCapacity; ++i) {
    const player_active_info& change = notice.changes[i];
    const unsigned uid = change.player.uid;
    if (uid == d->quick.m_uid) {
      switch (change.change_type) {
        case kAppeared:
        case kTitlesChanged:
          refresh_own_titles();
          break;
        case kLookChanged:
          // The document keeps no record of its own role in view: the notice is the only source.
          d->quick.m_weapon_ani = change.player.I;
          d->quick.m_weapon_effect = change.player.J;
          if (own_) {
            set_looks(own_, int(d->quick.m_general_dict) + kRoleArmatureBase, d->quick.m_weapon_ani,
                      d->quick.m_weapon_effect, d->quick.m_display3);
          }
          break;
        case kNameColour:
          refresh_own_name_colour();
          break;
        default:
          break;
      }
      continue;
    }
    // Handled before the display look-up, since a player who has just appeared usually has no
    // display and would be skipped there. Only players in the document's chosen set are queued.
    if (change.change_type == kAppeared) {
      if (d->shown_players.count(uid)) queue_player(uid);
      continue;
    }
    roleSimpleDisplay* role = shown(uid);
    if (!role) continue;
    const player_kernel_simple* p = in_view(uid);
    switch (change.change_type) {
      case kLeft:
        removeChild(role, true);
        // The map entry must go with the child, or shown() would go on handing out a display the
        // layer has given up.
        shown_.erase(uid);
        break;
      case kNameChanged:
      case kNameChangedToo:
        if (p) role->set_name(p->name);
        break;
      case kLookChanged:
        if (p) set_looks(role, int(p->A) + kRoleArmatureBase, p->I, p->J, p->K);
        break;
      case kNameSet:
        if (p) role->set_name(p->name);
        role->set_name_color(name_colour(uid));
        break;
      case kMoved:
        if (p) walk_other(role, *p);
        break;
      case kTitlesChanged:
        set_player_titles(role, uid);
        break;
      case kNameColour:
        role->set_name_color(name_colour(uid));
        break;
      default:
        break;
    }
  }
}

void GamePlayerLayer::onComatChange() {
  if (!own_) return;
  const player_quick& q = doc()->quick;
  set_looks(own_, int(q.m_general_dict) + kRoleArmatureBase, q.m_weapon_ani, q.m_weapon_effect, q.m_display3);
  // Restarts play 1, the one walk_other ends a walk with. Another default play, such as the
  // walking play 2, goes on undisturbed.
  if (own_->get_default_play() == 1) own_->set_default_play(1, 0);
}
