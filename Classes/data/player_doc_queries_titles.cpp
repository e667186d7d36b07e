// Title and achievement lookups over the lists the server sent, the titles a
// player shows and the colour of a player's name.
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_tasks.h"

namespace {

constexpr unsigned kRewardTaken = 2;  // an achievement's state once its reward is taken
constexpr unsigned kWhite = 0xFFFFFF;

// The entry with the id among the first `count`, stopping at an entry of id 0.
template <class Entry, std::size_t N>
Entry* find_entry(Entry (&list)[N], unsigned count, unsigned id) {
  for (unsigned i = 0; i < count && i < N && list[i].id != 0; ++i) {
    if (list[i].id == id) return &list[i];
  }
  return nullptr;
}

template <class Entry, std::size_t N>
void refresh_entries(Entry (&list)[N], const Entry& element) {
  for (Entry& e : list) {
    if (e.id == element.id) e = element;
  }
}

}  // namespace

chenghaoElem* player_doc::get_chenghaoElem(unsigned id) { return find_entry(title_list.list, title_list.count, id); }

achievementEle* player_doc::get_chengjiuElem(unsigned id) {
  return find_entry(achievement_list.list, achievement_list.count, id);
}

bool player_doc::is_already_reward_achievement_id(unsigned id) {
  const achievementEle* e = get_chengjiuElem(id);
  return e && e->word1 == kRewardTaken;
}

unsigned player_doc::check_is_title(unsigned id) const {
  for (unsigned title : data.own.shown_titles) {
    if (title != 0 && title != id) return title;
  }
  return 0;
}

void player_doc::refresh_chenghao_item(const chenghaoElem& element) { refresh_entries(title_list.list, element); }

void player_doc::refresh_achievement_item(const achievementEle& element) {
  refresh_entries(achievement_list.list, element);
}

int player_doc::on_chenghao_notify(PHDR&, CMessageBody* body) {
  refresh_chenghao_item(static_cast<const CChengHaoNotify*>(body)->title);
  return 0;
}

int player_doc::on_achievement_notify(PHDR&, CMessageBody* body) {
  refresh_achievement_item(static_cast<const CAchievementNotify*>(body)->achievement);
  return 0;
}

const achievement_item* player_doc::get_achievement_item(int id) const {
  return singleton_t<global_config_t>::instance()->get_achievement_item(id);
}

bool player_doc::get_chenghao_show(unsigned uid, unsigned out[4]) {
  // A player in view carries its titles in its summary, which the activity
  // notices keep current; the cached data may be older or missing.
  if (auto view = players_in_view.find(uid); view != players_in_view.end()) {
    for (int i = 0; i < 4; ++i) out[i] = view->second.M[i];
    return true;
  }
  const player_cache_data* p = get_cache_player_info(uid);
  for (int i = 0; i < 4; ++i) out[i] = p ? p->shown_titles[i] : 0;
  return p != nullptr;
}

unsigned player_doc::get_player_name_color(unsigned) const { return kWhite; }
