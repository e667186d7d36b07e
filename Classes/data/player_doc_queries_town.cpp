// The players the town shows, and the order of the friend list.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_social.h"

namespace {
// The players shown by the in-view density 0, 1, 2 (others: the first), and
// the share of them the town fills.
constexpr int kShownLimits[] = {30, 20, 0};
constexpr double kRoomShare = 0.9;
constexpr std::size_t kDistinguishedCapacity = 64;
constexpr long kOnlineListRefresh = 1800;  // seconds until the players in view are asked again
}  // namespace

int player_doc::shown_player_limit() const {
  const unsigned density = data.settings.settings[1];
  return density < std::size(kShownLimits) ? kShownLimits[density] : kShownLimits[0];
}

void player_doc::calc_show_player() {
  shown_players.clear();
  // The distinguished players, best first.
  std::vector<const player_kernel_simple*> distinguished;
  std::vector<unsigned> uids;
  for (const auto& [uid, p] : players_in_view) {
    if (p.L != 0 && distinguished.size() < kDistinguishedCapacity) distinguished.push_back(&p);
    uids.push_back(uid);
  }
  std::stable_sort(distinguished.begin(), distinguished.end(),
                   [](const player_kernel_simple* a, const player_kernel_simple* b) { return a->L > b->L; });
  // A uniform permutation (Fisher-Yates from the last place down).
  for (std::size_t i = uids.size(); i > 1; --i) std::swap(uids[i - 1], uids[std::size_t(lrand48()) % i]);

  const int limit = shown_player_limit();
  const std::size_t room = std::size_t(limit * kRoomShare);
  const std::size_t first = std::size_t(limit / 3);
  for (std::size_t i = 0; i < distinguished.size() && i < first && shown_players.size() < room; ++i) {
    shown_players.insert(distinguished[i]->uid);
  }
  for (unsigned uid : uids) {
    if (shown_players.size() >= room) break;
    shown_players.insert(uid);
  }
}

int player_doc::on_get_online_player(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGetOnlinePlayerResponse*>(body);
  if (msg->result != 0) return 0;
  if (msg->adds == 0) players_in_view.clear();
  for (unsigned i = 0; i < msg->count; ++i) {
    if (msg->players[i].uid != quick.m_uid) players_in_view[msg->players[i].uid] = msg->players[i];
  }
  next_in_view_refresh = now() + int(kOnlineListRefresh);
  calc_show_player();
  return 0;
}

bool player_doc::sort_friend_fun_t(const friend_kernel_simple* a, const friend_kernel_simple* b) {
  if (!a || !b) return a && !b;
  const bool a_online = (a->simple.A & 0x1) != 0, b_online = (b->simple.A & 0x1) != 0;
  if (a_online != b_online) return a_online;
  return a->level > b->level;
}
